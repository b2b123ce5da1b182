#pragma once

#include <QScrollArea>

namespace pv {

// A vertical scroll view that asks for the whole height of its content, so
// that an overlay grows with it up to its own limit and scrolls beyond.
class PvFitScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit PvFitScroll(QWidget *content, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace pv
