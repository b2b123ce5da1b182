#pragma once

#include <QWidget>
#include <functional>

namespace pv {

// A row that runs `onTap` on a left click released inside it; without
// `onTap` it does not react and keeps the arrow cursor.
class TapRow : public QWidget
{
    Q_OBJECT
public:
    explicit TapRow(std::function<void()> onTap, QWidget *parent = nullptr);
    bool tappable() const { return bool(_onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
};

} // namespace pv
