#include "features/documents/sending/signature_request.h"

#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/sending/document_send_outcome.h"
#include "features/documents/sending/document_send_sheet.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr PvIconData kSignatureIcon{0xF5B7, PvIconData::Font::faSolid};

QCoro::Task<DocumentSendOutcome> sendSignatureRequest(QPointer<QWidget> context, qint64 id, Json body)
{
    AppSession *session = context ? sessionOf(context) : nullptr;
    QPointer<AppSession> sessionAlive(session);
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("L'envoi a échoué.")), PvToastType::error};
    try {
        auto requestTask = repos->documents->requestSignature(id, body);
        const ApiAck ack = co_await std::move(requestTask);
        if (ack.success)
            co_return DocumentSendOutcome{
                true, ack.message.isEmpty() ? pv::tr(QString::fromUtf8("Demande de signature envoyée")) : ack.message,
                PvToastType::success};
        co_return DocumentSendOutcome{
            false, ack.message.isEmpty() ? pv::tr(QString::fromUtf8("L'envoi a échoué.")) : ack.message,
            PvToastType::error};
    } catch (...) {
        co_return DocumentSendOutcome::fromError(std::current_exception(), sessionAlive.data());
    }
}

} // namespace

SignatureRequestForm::SignatureRequestForm(const QString &email, bool phone, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signatureRequestForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(phone ? 16 : 14);
    PvTextFieldOptions mail;
    mail.label = QStringLiteral("E-mail du signataire");
    mail.required = true;
    mail.initialValue = email;
    mail.prefixIcon = PvIconData{0xF0E0, PvIconData::Font::faSolid};
    _email = new PvTextField(mail);
    _email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    PvTextFieldOptions tel;
    tel.label = QStringLiteral("Téléphone (code OTP par SMS)");
    tel.prefixIcon = PvIconData{0xF095, PvIconData::Font::faSolid};
    _phone = new PvTextField(tel);
    _phone->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    PvTextAreaOptions note;
    note.label = QStringLiteral("Message");
    note.minLines = phone ? 4 : 3;
    note.maxLines = phone ? 4 : 3;
    _message = new PvTextArea(note);
    QObject::connect(_email->input(), &QLineEdit::returnPressed, _phone->input(),
                     [this] { _phone->input()->setFocus(); });
    column->addWidget(_email);
    column->addWidget(_phone);
    column->addWidget(_message);
}

Json SignatureRequestForm::body() const
{
    Json body = Json::object();
    body["email"] = _email->text().trimmed().toStdString();
    const QString phone = _phone->text().trimmed();
    if (!phone.isEmpty())
        body["phone"] = phone.toStdString();
    const QString message = _message->text().trimmed();
    if (!message.isEmpty())
        body["message"] = message.toStdString();
    return body;
}

QCoro::Task<bool> requestSignature(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    if (!DocumentActions::networkOk(context, target))
        co_return false;
    const QString email = target.partyEmail.value_or(QString());
    const qint64 id = target.id;
    if (useDocumentSendSheet(context)) {
        // The sheet reads the fields when the user sends.
        auto form = std::make_shared<QPointer<SignatureRequestForm>>();
        DocumentSendSheetOptions sheet;
        sheet.title = QString::fromUtf8("Demander signature");
        sheet.subtitle = target.number;
        sheet.sendLabel = QString::fromUtf8("Envoyer la demande");
        sheet.icon = kSignatureIcon;
        sheet.form = [form, email]() -> QWidget * {
            auto *made = new SignatureRequestForm(email, true);
            *form = made;
            return made;
        };
        sheet.onSend = [alive, id, form]() -> QCoro::Task<DocumentSendOutcome> {
            const Json body = *form ? (*form)->body() : Json::object();
            return sendSignatureRequest(alive, id, body);
        };
        auto sheetTask = showDocumentSendSheet(context, sheet);
        co_return co_await std::move(sheetTask);
    }
    auto *form = new SignatureRequestForm(email, false);
    // The fields are read when the user confirms, while the dialog still holds them.
    auto confirmed = std::make_shared<std::optional<Json>>();
    PvModalOptions options;
    options.title = QString::fromUtf8("Demander signature");
    options.subtitle = target.number;
    options.icon = kSignatureIcon;
    options.size = PvModalSize::md;
    auto *cancel = PvButton::secondary(QString::fromUtf8("Annuler"),
                                       [form] { PvOverlayEntry::popFrom(form, QVariant(false)); });
    auto *send = new PvButton(
        QString::fromUtf8("Envoyer la demande"),
        [form, confirmed] {
            *confirmed = form->body();
            PvOverlayEntry::popFrom(form, QVariant(true));
        },
        {.icon = PvIconData{0xF1D8, PvIconData::Font::faSolid}});
    send->setObjectName(QStringLiteral("signatureSend"));
    options.actions = {cancel, send};
    auto modalTask = showPvModal(context, form, options);
    const std::optional<QVariant> closed = co_await std::move(modalTask);
    if (!closed || !closed->toBool() || !alive || !*confirmed)
        co_return false;
    const Json body = **confirmed;
    auto sendTask = sendSignatureRequest(alive, id, body);
    const DocumentSendOutcome outcome = co_await std::move(sendTask);
    if (!alive)
        co_return false;
    outcome.toast(alive);
    co_return outcome.success;
}

QCoro::Task<void> openSignatureCertificate(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return;
    try {
        auto pdfTask = repos->documents->signaturePdf(target.id);
        const QByteArray bytes = co_await std::move(pdfTask);
        const QString number = target.number.isEmpty() ? QStringLiteral("document") : target.number;
        openPdfBytes(bytes, safePdfFileName(number + QStringLiteral("-signature")));
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
}

} // namespace pv::documents
