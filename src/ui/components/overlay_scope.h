#pragma once

#include <QWidget>

namespace pv {

// The surface every overlay's content sits in: draws nothing of its own (what
// lies behind an unfilled part stays visible) and gives its content the
// application's text style and palette, like a page.
class PvOverlayScope : public QWidget
{
    Q_OBJECT
public:
    explicit PvOverlayScope(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return _child; }

private:
    QWidget *_child;
};

} // namespace pv
