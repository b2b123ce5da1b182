#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace pv {

// A 1-pixel rule in the theme's divider colour (or a given one), horizontal
// or vertical.
class PvHairline : public QWidget
{
    Q_OBJECT
public:
    explicit PvHairline(Qt::Orientation orientation = Qt::Horizontal, std::optional<QColor> color = {},
                        QWidget *parent = nullptr);
    void setColor(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QColor> _color;
};

} // namespace pv
