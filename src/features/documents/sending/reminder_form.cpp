#include "features/documents/sending/reminder_form.h"

#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/documents_style.h"
#include "features/documents/sending/document_send_outcome.h"
#include "features/documents/sending/document_send_sheet.h"
#include "features/documents/sending/iban_guard.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr PvIconData kBellIcon{0xF0F3, PvIconData::Font::faSolid};
constexpr PvIconData kEnvelopeIcon{0xF0E0, PvIconData::Font::faSolid};
constexpr PvIconData kSendIcon{0xF1D8, PvIconData::Font::faSolid};

QWidget *stat(const QString &caption, const QString &value, std::optional<QColor> color, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new PvLabel(pv::tr(caption).toUpper(),
                                  [](const PvTheme &t) { return PvText::xxs(t.textMuted, 600); }, 1, box));
    column->addWidget(new PvLabel(value,
                                  [color](const PvTheme &t) { return PvText::sm(color.value_or(t.text), 600); }, 1,
                                  box));
    return box;
}

QString subtitleOf(const DocumentReminderData &data)
{
    return data.documentNumber + QString::fromUtf8(" · ") + data.customerName.value_or(QString());
}

bool partial(const ApiAck &ack)
{
    return ack.raw.is_object() && ack.raw.contains("partial") && ack.raw["partial"].is_boolean() &&
           ack.raw["partial"].get<bool>();
}

QCoro::Task<DocumentSendOutcome> postFromSheet(QPointer<ReminderForm> form, QPointer<QWidget> context, qint64 id)
{
    if (!form)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("L'envoi a échoué.")), PvToastType::error};
    const std::optional<Json> payload = form->state().payload();
    if (!payload)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("Choisissez au moins un canal (e-mail ou SMS).")),
                                      PvToastType::warning};
    AppSession *session = context ? sessionOf(context) : nullptr;
    QPointer<AppSession> sessionAlive(session);
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return DocumentSendOutcome{false, pv::tr(QString::fromUtf8("L'envoi a échoué.")), PvToastType::error};
    try {
        auto sending = repos->documents->sendReminder(id, *payload);
        const ApiAck ack = co_await std::move(sending);
        const QString text = reminderToastMessage(ack, *payload);
        if (ack.success && !partial(ack))
            co_return DocumentSendOutcome{true, text, PvToastType::success};
        co_return DocumentSendOutcome{false, text, ack.success ? PvToastType::warning : PvToastType::error};
    } catch (...) {
        co_return DocumentSendOutcome::fromError(std::current_exception(), sessionAlive.data());
    }
}

} // namespace

ReminderForm::ReminderForm(DocumentReminderData data, bool ownButtons, QWidget *parent)
    : QWidget(parent)
    , _state(std::move(data))
{
    const DocumentReminderData &d = _state.data();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);

    auto *summary = new QWidget(this);
    summary->setObjectName(QStringLiteral("reminder-summary"));
    auto *grid = new QGridLayout(summary);
    grid->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    grid->setHorizontalSpacing(PvSpace::s4);
    grid->setVerticalSpacing(PvSpace::s2);
    const QColor red = style::negative(this);
    const std::vector<QWidget *> figures{
        stat(QStringLiteral("Montant total"), fmtMoney(d.total), std::nullopt, summary),
        stat(QString::fromUtf8("Restant dû"), fmtMoney(d.remaining), red, summary),
        stat(QString::fromUtf8("Échéance"), fmtDate(d.dueDate), std::nullopt, summary),
        stat(QStringLiteral("Retard"), QString::number(d.daysOverdue) + pv::tr(QStringLiteral(" jour(s)")),
             std::nullopt, summary),
        stat(QString::fromUtf8("Rappels envoyés"), QString::number(d.reminderCount), std::nullopt, summary)};
    for (int i = 0; i < int(figures.size()); ++i)
        grid->addWidget(figures[std::size_t(i)], i / 3, i % 3);
    summary->setAutoFillBackground(true);
    QPalette palette = summary->palette();
    palette.setColor(QPalette::Window, style::theme(this).surfaceAlt);
    summary->setPalette(palette);
    column->addWidget(summary);

    _tabs = new PvTabs({{QStringLiteral("Rappel courtois")}, {QStringLiteral("Rappel ferme")},
                        {QStringLiteral("Mise en demeure")}},
                       0, [this](int tone) { selectTone(tone); },
                       // Inside the phone's sheet the three tones share the width.
                       {.compact = !ownButtons, .stretch = !ownButtons,
                        .size = ownButtons ? PvTabsSize::md : PvTabsSize::sm},
                       this);
    column->addWidget(_tabs);
    column->addWidget(new PvTextField({.label = QStringLiteral("Destinataire"),
                                       .initialValue = d.customerEmail.value_or(QString()),
                                       .prefixIcon = kEnvelopeIcon,
                                       .readOnly = true},
                                      this));
    _subject = new PvTextField({.label = QStringLiteral("Objet"),
                                .onChanged = [this](const QString &t) {
                                    if (!_filling)
                                        _state.subject = t;
                                }},
                               this);
    column->addWidget(_subject);
    _message = new PvTextArea({.label = QStringLiteral("Message"),
                               .onChanged = [this](const QString &t) {
                                   if (!_filling)
                                       _state.message = t;
                               },
                               .minLines = 6,
                               .maxLines = 14},
                              this);
    column->addWidget(_message);
    if (d.smsEnabled) {
        _emailBox = new PvCheckbox(true, [this](std::optional<bool> v) { setEmailChecked(v.value_or(false)); },
                                   {.label = pv::tr(QStringLiteral("Envoyer l'e-mail"))}, this);
        const QString phone =
            d.customerPhone && !d.customerPhone->isEmpty() ? QStringLiteral(" (") + *d.customerPhone + QLatin1Char(')')
                                                           : QString();
        _smsBox = new PvCheckbox(false, [this](std::optional<bool> v) { setSmsChecked(v.value_or(false)); },
                                 {.label = pv::tr(QStringLiteral("Envoyer le SMS{customerPhone}"),
                                                  {{QStringLiteral("customerPhone"), phone}})},
                                 this);
        _smsBox->setEnabled(_state.smsAllowed());
        column->addWidget(_emailBox);
        column->addWidget(_smsBox);
        if (!_state.smsAllowed() && d.smsBlockReason && !d.smsBlockReason->isEmpty()) {
            column->addWidget(new PvLabel(*d.smsBlockReason,
                                          [](const PvTheme &t) { return PvText::xs(t.negative); }, 0, this));
        }
        _sms = new PvTextArea({.label = QStringLiteral("Message SMS"),
                               .onChanged = [this](const QString &t) {
                                   if (_filling)
                                       return;
                                   _state.sms = t;
                                   _state.smsEdited = true;
                                   refreshCounter();
                               },
                               .minLines = 2,
                               .maxLines = 5},
                              this);
        column->addWidget(_sms);
        _counter = new QLabel(this);
        _counter->setTextFormat(Qt::PlainText);
        _counter->setObjectName(QStringLiteral("reminder-sms-counter"));
        column->addWidget(_counter);
    }
    if (ownButtons) {
        auto *row = new QHBoxLayout();
        row->addStretch(1);
        row->addWidget(new PvButton(QStringLiteral("Annuler"), [this] { PvOverlayEntry::popFrom(this, std::nullopt); },
                                    {.variant = PvButtonVariant::ghost}, this));
        _send = new PvButton(QStringLiteral("Envoyer le rappel"), [this] {
            if (const auto payload = _state.payload())
                PvOverlayEntry::popFrom(this, QVariant(QString::fromStdString(payload->dump())));
        }, {.icon = kSendIcon}, this);
        _send->setObjectName(QStringLiteral("reminder-send"));
        row->addWidget(_send);
        column->addLayout(row);
    }
    fillTexts();
    refreshChannel();
}

void ReminderForm::fillTexts()
{
    _filling = true;
    _subject->setText(_state.subject);
    _message->setText(_state.message);
    if (_sms)
        _sms->setText(_state.sms);
    _filling = false;
    refreshCounter();
}

void ReminderForm::selectTone(int tone)
{
    _tabs->setSelected(tone);
    _state.apply(tone);
    fillTexts();
}

void ReminderForm::setSmsText(const QString &text)
{
    if (_sms)
        _sms->input()->setPlainText(text); // goes through onChanged, as typing does
}

void ReminderForm::setEmailChecked(bool checked)
{
    _state.emailChecked = checked;
    if (_emailBox)
        _emailBox->setValue(checked);
    refreshChannel();
}

void ReminderForm::setSmsChecked(bool checked)
{
    _state.smsChecked = checked && _state.smsAllowed();
    if (_smsBox)
        _smsBox->setValue(_state.smsChecked);
    refreshChannel();
}

QString ReminderForm::subjectText() const { return _subject->text(); }
QString ReminderForm::messageText() const { return _message->text(); }
QString ReminderForm::smsText() const { return _sms ? _sms->text() : QString(); }

void ReminderForm::refreshChannel()
{
    if (_send)
        _send->setOnPressed(_state.channel() ? std::function<void()>([this] {
            if (const auto payload = _state.payload())
                PvOverlayEntry::popFrom(this, QVariant(QString::fromStdString(payload->dump())));
        })
                                             : std::function<void()>());
}

void ReminderForm::refreshCounter()
{
    if (!_counter)
        return;
    _counter->setText(_state.counterLine());
    QPalette palette = _counter->palette();
    palette.setColor(QPalette::WindowText,
                     _state.counterAlarming() ? style::negative(this) : style::theme(this).textMuted);
    _counter->setPalette(palette);
}

QCoro::Task<bool> sendDocumentReminder(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    if (!DocumentActions::networkOk(context, target))
        co_return false;
    if (IbanGuard::instance().blocks(target)) {
        auto adding = IbanGuard::openAddModal(context);
        co_await std::move(adding);
        co_return false;
    }
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return false;
    std::optional<DocumentReminderData> data;
    try {
        auto loading = repos->documents->reminderData(target.id);
        data = co_await std::move(loading);
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
        co_return false;
    }
    if (!alive)
        co_return false;
    const QString subtitle = subtitleOf(*data);
    if (useDocumentSendSheet(alive)) {
        auto formHolder = std::make_shared<QPointer<ReminderForm>>();
        DocumentSendSheetOptions sheet;
        sheet.title = QStringLiteral("Envoyer un rappel");
        sheet.subtitle = subtitle;
        sheet.icon = kBellIcon;
        sheet.sendLabel = QStringLiteral("Envoyer le rappel");
        const DocumentReminderData copy = *data;
        sheet.form = [formHolder, copy]() -> QWidget * {
            auto *form = new ReminderForm(copy, false);
            *formHolder = form;
            return form;
        };
        const qint64 id = target.id;
        sheet.onSend = [formHolder, alive, id] { return postFromSheet(*formHolder, alive, id); };
        auto showing = showDocumentSendSheet(alive, sheet);
        co_return co_await std::move(showing);
    }
    PvModalOptions options;
    options.title = QStringLiteral("Envoyer un rappel");
    options.subtitle = subtitle;
    options.icon = kBellIcon;
    options.size = PvModalSize::lg;
    auto *form = new ReminderForm(*data, true);
    auto showing = showPvModal(alive, form, options);
    const std::optional<QVariant> answer = co_await std::move(showing);
    if (!answer || !answer->isValid() || !alive)
        co_return false;
    const Json payload = Json::parse(answer->toString().toStdString(), nullptr, false);
    try {
        auto sending = repos->documents->sendReminder(target.id, payload);
        const ApiAck ack = co_await std::move(sending);
        if (!alive)
            co_return false;
        const QString text = reminderToastMessage(ack, payload);
        PvToast::show(alive, text,
                      {.type = ack.success ? (partial(ack) ? PvToastType::warning : PvToastType::success)
                                           : PvToastType::error});
        co_return ack.success;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return false;
}

} // namespace pv::documents
