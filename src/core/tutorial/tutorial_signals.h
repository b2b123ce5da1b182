#pragma once

#include "core/json.h"

#include <QObject>

#include <functional>

namespace pv {

// Business actions announce milestones on this application-wide stream; the
// guided tutorial maps each one to a quest.
class TutorialSignals : public QObject
{
    Q_OBJECT
public:
    enum class TutorialSignal {
        invoiceCreated,
        estimateCreated,
        intelligenceAsked,
        integrationConnected,
        accountantShared,
        bankConnected,
        invoiceDesignSaved,
    };
    Q_ENUM(TutorialSignal)

    // Delivered to every current listener on a later turn of the event loop;
    // lost when nobody listens. Listener failures are ignored.
    static void emitSignal(TutorialSignal signal);
    // A created document's type id, of any JSON kind: 2 (invoice) and 6
    // (estimate) announce their milestone, anything else nothing.
    static void documentCreated(const Json &documentTypeId);

    // Calls `listener` for each signal while `context` lives.
    static QMetaObject::Connection listen(QObject *context, std::function<void(TutorialSignal)> listener);

    static TutorialSignals &stream();

signals:
    void signalled(pv::TutorialSignals::TutorialSignal signal);

private:
    using QObject::QObject;
};

using TutorialSignal = TutorialSignals::TutorialSignal;

} // namespace pv
