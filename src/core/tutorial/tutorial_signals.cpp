#include "core/tutorial/tutorial_signals.h"

#include "core/json/json_helpers.h"

#include <QtDebug>

#include <exception>

namespace pv {

TutorialSignals &TutorialSignals::stream()
{
    static TutorialSignals *const shared = new TutorialSignals(); // never closed
    return *shared;
}

void TutorialSignals::emitSignal(TutorialSignal signal)
{
    emit stream().signalled(signal);
}

void TutorialSignals::documentCreated(const Json &documentTypeId)
{
    std::optional<qint64> id;
    if (documentTypeId.is_number()) {
        id = asIntOrNull(documentTypeId); // a decimal is truncated
    } else if (!documentTypeId.is_null()) {
        bool ok = false;
        const qint64 parsed = asText(documentTypeId).toLongLong(&ok);
        if (ok)
            id = parsed;
    }
    if (id == 2)
        emitSignal(TutorialSignal::invoiceCreated);
    else if (id == 6)
        emitSignal(TutorialSignal::estimateCreated);
}

QMetaObject::Connection TutorialSignals::listen(QObject *context,
                                                std::function<void(TutorialSignal)> listener)
{
    // Queued: the emitting action goes on first, and a failing listener cannot
    // break it.
    return connect(
        &stream(), &TutorialSignals::signalled, context,
        [listener = std::move(listener)](TutorialSignal signal) {
            try {
                listener(signal);
            } catch (const std::exception &error) {
                qDebug().noquote() << QStringLiteral("tutorial signal listener failed: ")
                                          + QString::fromUtf8(error.what());
            } catch (...) {
                qDebug().noquote() << QStringLiteral("tutorial signal listener failed");
            }
        },
        Qt::QueuedConnection);
}

} // namespace pv
