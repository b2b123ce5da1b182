#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace pv {

// Keeps `widget` at an edge of `host` (top-right, or top-centre), above the
// host's other children and at its preferred size; follows the host's
// resizes. `shown` (optional, given the host's width) hides it where it does
// not belong; call place() when what it reads changes.
class CornerPin : public QObject
{
public:
    CornerPin(QWidget *widget, QWidget *host, int margin, Qt::Alignment alignment = Qt::AlignTop | Qt::AlignRight,
              std::function<bool(int hostWidth)> shown = {});
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _widget;
    QPointer<QWidget> _host;
    int _margin;
    Qt::Alignment _alignment;
    std::function<bool(int)> _shown;
};

} // namespace pv
