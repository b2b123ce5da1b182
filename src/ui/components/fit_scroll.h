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
    // Measured at the width it is given, not at the viewport's last width, so
    // wrapped content is not cut (and does not scroll) after a resize.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // A change inside reaches the layouts above: the overlay around grows or
    // shrinks with its content (the scroll area would otherwise keep it).
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
};

} // namespace pv
