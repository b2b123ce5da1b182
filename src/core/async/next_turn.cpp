#include "core/async/next_turn.h"

#include <QCoreApplication>
#include <QObject>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {
class TurnSignal : public QObject
{
    Q_OBJECT
signals:
    void reached();
};
} // namespace

QCoro::Task<void> nextEventLoopTurn()
{
    TurnSignal turn;
    QMetaObject::invokeMethod(&turn, &TurnSignal::reached, Qt::QueuedConnection);
    co_await qCoro(&turn, &TurnSignal::reached);
}

} // namespace pv

#include "next_turn.moc"
