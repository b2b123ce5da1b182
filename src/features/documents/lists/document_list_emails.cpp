// E-mailing a selection: the server's preview of what will go, a
// confirmation, then one request per document and one summary.
#include "features/documents/lists/document_list_actions.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/sending/iban_guard.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/cards/card.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QString previewText(const Json &entry, const char *key)
{
    return entry.contains(key) && entry[key].is_string() ? QString::fromStdString(entry[key].get<std::string>()).trimmed()
                                                         : QString();
}

std::optional<qint64> previewId(const Json &entry)
{
    if (!entry.contains("id"))
        return std::nullopt;
    const Json &id = entry["id"];
    if (id.is_number_integer())
        return id.get<qint64>();
    if (id.is_string()) {
        bool ok = false;
        const qint64 value = QString::fromStdString(id.get<std::string>()).toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

bool canSend(const Json &entry) { return !entry.contains("can_send") || entry["can_send"] != false; }

// One card per previewed document: who receives it and what, or why not.
QWidget *emailPreviewList(const QList<Json> &entries)
{
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const Json &entry : entries) {
        auto *body = new QWidget;
        auto *lines = new QVBoxLayout(body);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(new PvLabel(previewText(entry, "number"), [](const PvTheme &t) { return PvText::s13(t.text, 600); }));
        if (canSend(entry)) {
            QStringList to;
            for (const char *key : {"recipient_name", "recipient_email"})
                if (!previewText(entry, key).isEmpty())
                    to << previewText(entry, key);
            lines->addWidget(new PvLabel(pv::tr(QStringLiteral("Destinataire : {to}"), {{"to", to.join(QStringLiteral(" · "))}}),
                                         [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
            if (!previewText(entry, "subject").isEmpty())
                lines->addWidget(new PvLabel(pv::tr(QStringLiteral("Objet : {subject}"), {{"subject", previewText(entry, "subject")}}),
                                             [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
            if (!previewText(entry, "message").isEmpty())
                lines->addWidget(new PvLabel(previewText(entry, "message"), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 6));
        } else {
            const QString reason = previewText(entry, "reason");
            auto *why = new PvLabel(reason.isEmpty() ? pv::tr(QStringLiteral("Ce document ne sera pas envoyé.")) : reason,
                                    [](const PvTheme &t) { return PvText::xs(pvBadgeTone(PvBadgeVariant::danger, t.isDark).strong); }, 2);
            why->setObjectName(QStringLiteral("emailRefusal"));
            lines->addWidget(why);
        }
        PvCardOptions look;
        look.radius = 20;
        look.shadow = false;
        column->addWidget(new PvCard(body, look));
    }
    return list;
}

} // namespace

QCoro::Task<bool> DocumentListActions::sendEmails(QWidget *context, QList<DocumentActionTarget> targets)
{
    QPointer<QWidget> alive(context);
    if (targets.isEmpty())
        co_return false;
    for (const DocumentActionTarget &target : targets) {
        if (IbanGuard::instance().blocks(target)) {
            auto awaited1 = IbanGuard::openAddModal(context);
            co_await std::move(awaited1);
            co_return false;
        }
    }
    if (_tooMany(context, targets.size(), kMaxEmails))
        co_return false;
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return false;
    QList<qint64> ids;
    for (const DocumentActionTarget &target : targets)
        ids << target.id;
    QList<Json> preview;
    try {
        auto awaited2 = repos->documents->emailPreview(ids);
        preview = co_await std::move(awaited2);
    } catch (...) {
        if (alive)
            fail(alive, std::current_exception());
        co_return false;
    }
    if (!alive)
        co_return false;
    QList<qint64> sendable;
    for (const Json &entry : preview) {
        if (canSend(entry))
            if (const auto id = previewId(entry))
                sendable << *id;
    }
    QWidget *body = emailPreviewList(preview);
    QPointer<QWidget> holder(body);
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Confirmer l'envoi par e-mail"));
    options.subtitle = pv::tr(QStringLiteral("{count} e-mail(s) seront envoyés immédiatement aux destinataires."),
                              {{"count", sendable.size()}});
    options.icon = PvIconData{0xE163};
    options.size = PvModalSize::lg;
    auto *cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [holder] {
        if (holder)
            PvOverlayEntry::popFrom(holder, QVariant(false));
    }, PvButtonOptions{.variant = PvButtonVariant::outline});
    std::function<void()> onSend;
    if (!sendable.isEmpty())
        onSend = [holder] {
            if (holder)
                PvOverlayEntry::popFrom(holder, QVariant(true));
        };
    auto *send = new PvButton(PV_TR_NOOP(QStringLiteral("Envoyer")), onSend, PvButtonOptions{.icon = PvIconData{0xE163}});
    send->setObjectName(QStringLiteral("emailsSend"));
    options.actions = {cancel, send};
    auto awaited3 = showPvModal(context, body, options);
    const std::optional<QVariant> answer = co_await std::move(awaited3);
    if (!alive || !answer || !answer->toBool())
        co_return false;

    qsizetype done = 0;
    QString firstFailure;
    bool haveFailure = false;
    for (qint64 id : sendable) {
        Repositories *r = alive ? reposOf(alive) : nullptr;
        if (!r)
            co_return false;
        try {
            QList<qint64> one;
            one << id;
            auto awaited4 = r->documents->sendEmails(std::move(one));
            const ApiAck ack = co_await std::move(awaited4);
            if (ack.success) {
                ++done;
            } else if (!haveFailure) {
                haveFailure = true;
                firstFailure = ack.message;
            }
        } catch (const ApiException &e) {
            const int status = e.statusCode();
            if (status == 404 || status == 405 || status == 429) {
                if (alive)
                    fail(alive, std::current_exception());
                co_return false;
            }
            if (!haveFailure) {
                haveFailure = true;
                firstFailure = e.message();
            }
        } catch (...) {
            if (alive)
                fail(alive, std::current_exception());
            co_return false;
        }
    }
    if (!alive)
        co_return done > 0;
    const QString sentText = pv::tr(QStringLiteral("{done} e-mail(s) envoyé(s)."), {{"done", done}});
    if (done == sendable.size()) {
        PvToast::show(alive, sentText);
    } else {
        PvToast::show(alive,
                      sentText + QLatin1Char(' ') +
                          pv::tr(QStringLiteral("{count} refusé(s). {first}"),
                                 {{"count", sendable.size() - done}, {"first", firstFailure}}),
                      {.type = done == 0 ? PvToastType::error : PvToastType::warning});
    }
    co_return done > 0;
}

} // namespace pv::documents
