#pragma once

#include "core/json.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace pv {
class PvTextArea;
class PvTextField;
} // namespace pv

namespace pv::documents {

struct DocumentActionTarget;

// The signer's details of a signature request, made fresh for each request.
class SignatureRequestForm : public QWidget
{
    Q_OBJECT
public:
    SignatureRequestForm(const QString &email, bool phone, QWidget *parent = nullptr);
    // {"email"} always, "phone" and "message" only when not empty, all trimmed.
    Json body() const;
    PvTextField *email() const { return _email; }
    PvTextField *phone() const { return _phone; }
    PvTextArea *message() const { return _message; }

private:
    PvTextField *_email;
    PvTextField *_phone;
    PvTextArea *_message;
};

// Asks the customer to sign an estimate or an order; true when the server took it.
QCoro::Task<bool> requestSignature(QWidget *context, DocumentActionTarget target);
// Opens the signed document's certificate.
QCoro::Task<void> openSignatureCertificate(QWidget *context, DocumentActionTarget target);

} // namespace pv::documents
