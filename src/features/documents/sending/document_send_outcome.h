#pragma once

#include "ui/components/toast.h"

#include <QString>

#include <exception>

class QWidget;

namespace pv {
class AppSession;
}

namespace pv::documents {

// The result of one send attempt (e-mail, Peppol, signature, reminder).
struct DocumentSendOutcome
{
    bool success = false;
    QString message; // shown as given (already translated or the server's own)
    PvToastType type = PvToastType::error;
    bool sessionExpired = false;

    // A 401 asks the session to expire and is shown nowhere.
    static DocumentSendOutcome fromError(std::exception_ptr error, AppSession *session);
    // One toast for the outcome, unless the session expired or there is nothing to say.
    void toast(QWidget *context) const;
};

// Phones confirm sends in the send sheet; wider windows in a dialog.
bool useDocumentSendSheet(const QWidget *context);

} // namespace pv::documents
