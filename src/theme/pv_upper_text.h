#pragma once

#include "theme/pv_text.h"

#include <QWidget>

namespace pv {

// An upper-case label: PvText::upper with its size, weight, colour and
// tracking, on at most maxLines lines, cut with an ellipsis.
class PvUpperText : public QWidget
{
    Q_OBJECT
public:
    explicit PvUpperText(const QString &text, qreal size = 11, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setColor(const QColor &color);  // invalid: the theme's muted text
    void setWeight(int weight);
    void setTracking(qreal tracking);
    void setMaxLines(int lines);

    PvTextStyle style() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    qreal _size;
    int _weight = 600;
    QColor _color;
    qreal _tracking = 0.05;
    int _maxLines = 1;
};

} // namespace pv
