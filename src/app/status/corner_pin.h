#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pv {

// Keeps `widget` at the top-right corner of `host`, above its other children,
// at its preferred size; follows the host's resizes.
class CornerPin : public QObject
{
public:
    CornerPin(QWidget *widget, QWidget *host, int margin);
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _widget;
    QPointer<QWidget> _host;
    int _margin;
};

} // namespace pv
