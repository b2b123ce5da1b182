// Sending the selection to the accountant (a preflight, a confirmation, the
// submission) and the server's archive of every document of a period.
#include "features/documents/lists/documents_list_state.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "core/session/app_session.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/ops/date_field.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

qint64 countOf(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key))
        return 0;
    const Json &v = map[key];
    if (v.is_number())
        return v.get<qint64>();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>()).toLongLong();
    return 0;
}

QString textAt(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key) && map[key].is_string()
               ? QString::fromStdString(map[key].get<std::string>())
               : QString();
}

// "2025-06-30" read as "30-06-2025".
QString displayDate(const QString &iso)
{
    QStringList parts = iso.split(QLatin1Char('-'));
    std::reverse(parts.begin(), parts.end());
    return parts.join(QLatin1Char('-'));
}

QWidget *countLine(PvBadgeVariant tone, qint64 count, const QString &label, const QString &detail = {})
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(2);
    column->addWidget(new PvLabel(QString::number(count) + QLatin1Char(' ') + label, [tone](const PvTheme &t) {
        return PvText::s13(pvBadgeTone(tone, t.isDark).strong, 600);
    }));
    if (!detail.isEmpty())
        column->addWidget(new PvLabel(detail, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2));
    return box;
}

} // namespace

QCoro::Task<void> DocumentsListState::_bulkSubmit()
{
    QPointer<DocumentsListState> self(this);
    QStringList tokens;
    for (const DocumentSummary *row : _selectedRows()) {
        if (!row->submittedToFiduciary && row->token && !row->token->isEmpty())
            tokens << *row->token;
    }
    if (tokens.isEmpty()) {
        PvToast::show(_context, pv::tr(QStringLiteral("Les documents sélectionnés sont déjà transmis.")),
                      {.type = PvToastType::info});
        co_return;
    }
    Repositories *r = repos();
    if (!r)
        co_return;
    setBusy(true);
    Json answer;
    try {
        auto awaited1 = r->documents->bulkSubmitPreflightTokens(tokens);
        answer = co_await std::move(awaited1);
    } catch (...) {
        if (self && mounted()) {
            setBusy(false);
            PvToast::show(_context, pv::tr(QStringLiteral("Erreur lors de l'envoi")), {.type = PvToastType::error});
        }
        co_return;
    }
    if (!self || !mounted())
        co_return;
    setBusy(false);
    const Json counts = answer.is_object() && answer.contains("counts") && answer["counts"].is_object()
                            ? answer["counts"]
                            : Json::object();
    const qint64 eligible = countOf(counts, "eligible");
    const Json cutoff = answer.is_object() && answer.contains("vat_cutoff") && answer["vat_cutoff"].is_object()
                            ? answer["vat_cutoff"]
                            : Json();
    QStringList blocked;
    if (answer.is_object() && answer.contains("per_doc") && answer["per_doc"].is_array()) {
        for (const Json &entry : answer["per_doc"]) {
            if (textAt(entry, "status") == u"blocked_peppol" && !textAt(entry, "document_number").isEmpty())
                blocked << textAt(entry, "document_number");
        }
    }

    // The confirmation, with the cut-off choice right after a VAT period closed.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(countLine(PvBadgeVariant::success, eligible, pv::tr(QStringLiteral("prêt(s) à partir au comptable"))));
    if (countOf(counts, "blocked_peppol") > 0)
        column->addWidget(countLine(PvBadgeVariant::info, countOf(counts, "blocked_peppol"),
                                    pv::tr(QStringLiteral("bloqué(s) : à envoyer d'abord via Peppol")),
                                    blocked.mid(0, 8).join(QStringLiteral(", "))));
    if (countOf(counts, "already_sent") > 0)
        column->addWidget(countLine(PvBadgeVariant::neutral, countOf(counts, "already_sent"),
                                    pv::tr(QStringLiteral("déjà transmis au comptable"))));
    if (countOf(counts, "no_integration") > 0)
        column->addWidget(countLine(PvBadgeVariant::warning, countOf(counts, "no_integration"),
                                    pv::tr(QStringLiteral("sans intégration comptable configurée"))));
    const QString endDate = textAt(cutoff, "end_date");
    auto choice = std::make_shared<bool>(!endDate.isEmpty()); // true: only up to the cut-off
    if (!endDate.isEmpty()) {
        column->addWidget(new PvLabel(pv::tr(QStringLiteral("Une période TVA vient de se clôturer.")),
                                      [](const PvTheme &t) { return PvText::xs(pvBadgeTone(PvBadgeVariant::warning, t.isDark).strong, 600); }));
        auto *before = new QRadioButton(pv::tr(QStringLiteral("Uniquement les documents jusqu'au")) + QLatin1Char(' ') +
                                        displayDate(endDate) + QStringLiteral(" (") + pv::tr(QStringLiteral("clôture")) +
                                        QLatin1Char(' ') + textAt(cutoff, "label") + QStringLiteral(") : ") +
                                        QString::number(countOf(cutoff, "eligible_before")));
        before->setObjectName(QStringLiteral("cutoffBefore"));
        auto *all = new QRadioButton(pv::tr(QStringLiteral("Toute la sélection")) + QStringLiteral(" : ") +
                                     QString::number(eligible));
        all->setObjectName(QStringLiteral("cutoffAll"));
        before->setChecked(true);
        QObject::connect(before, &QRadioButton::toggled, body, [choice](bool on) { *choice = on; });
        column->addWidget(before);
        column->addWidget(all);
    }
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Envoyer au comptable"));
    options.size = PvModalSize::sm;
    QPointer<QWidget> holder(body);
    auto *cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [holder] {
        if (holder)
            PvOverlayEntry::popFrom(holder, std::nullopt);
    }, PvButtonOptions{.variant = PvButtonVariant::secondary});
    std::function<void()> onSend;
    if (eligible != 0)
        onSend = [holder, choice, endDate] {
            if (holder)
                PvOverlayEntry::popFrom(holder, QVariant(*choice && !endDate.isEmpty() ? endDate : QStringLiteral("all")));
        };
    auto *send = new PvButton(PV_TR_NOOP(QStringLiteral("Envoyer")), onSend);
    send->setObjectName(QStringLiteral("submitSend"));
    options.actions = {cancel, send};
    auto awaited2 = showPvModal(_context, body, options);
    const std::optional<QVariant> picked = co_await std::move(awaited2);
    if (!picked || !self || !mounted())
        co_return;
    const QString answerText = picked->toString();
    setBusy(true);
    try {
        Repositories *again = repos();
        if (!again)
            co_return;
        auto awaited3 = again->documents->bulkSubmitTokens(
            tokens, answerText == u"all" ? std::nullopt : std::optional<QString>(answerText));
        const Json done = co_await std::move(awaited3);
        if (!self || !mounted())
            co_return;
        const qint64 sent = countOf(done, "sent_count");
        const qint64 failed = countOf(done, "failed_count");
        const QString message = textAt(done, "message");
        PvToast::show(_context,
                      !message.isEmpty() ? message
                                         : pv::tr(QStringLiteral("{done} document(s) transmis au comptable"), {{"done", sent}}),
                      {.type = failed < 1 ? PvToastType::success : sent < 1 ? PvToastType::error : PvToastType::warning});
    } catch (...) {
        if (!self || !mounted())
            co_return;
        PvToast::show(_context, pv::tr(QStringLiteral("Erreur lors de l'envoi")), {.type = PvToastType::error});
    }
    _busy = false;
    _replaySelection({});
    notify();
    _refresh();
}

QCoro::Task<void> DocumentsListState::_exportByPeriod()
{
    QPointer<DocumentsListState> self(this);
    struct Choice
    {
        std::optional<QDate> start;
        std::optional<QDate> end;
        QString delivery = QStringLiteral("download");
    };
    auto choice = std::make_shared<Choice>();
    choice->start = _filters.from.value_or(QDate(QDate::currentDate().year(), 1, 1));
    choice->end = _filters.to.value_or(QDate::currentDate());
    QString email;
    if (AppSession *session = sessionOf(_context))
        email = textAt(session->user(), "email");

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *dates = new QHBoxLayout;
    dates->setSpacing(16);
    dates->addWidget(DateField(PV_TR_NOOP(QStringLiteral("Date de début")), choice->start,
                               [choice](QDate d) { choice->start = d; }));
    dates->addWidget(DateField(PV_TR_NOOP(QStringLiteral("Date de fin")), choice->end,
                               [choice](QDate d) { choice->end = d; }));
    column->addLayout(dates);
    column->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("LIVRAISON")),
                                          [](const PvTheme &t) { return PvText::label(t.textMuted); }));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    auto *download = new QRadioButton(pv::tr(QStringLiteral("Télécharger")) + QStringLiteral(" · ") +
                                      pv::tr(QStringLiteral("Direct dans le navigateur")));
    download->setObjectName(QStringLiteral("deliveryDownload"));
    download->setChecked(true);
    auto *byMail = new QRadioButton(pv::tr(QStringLiteral("Par email")) + QStringLiteral(" · ") +
                                    (email.isEmpty() ? pv::tr(QStringLiteral("Adresse du compte")) : email));
    byMail->setObjectName(QStringLiteral("deliveryEmail"));
    QObject::connect(byMail, &QRadioButton::toggled, body, [choice](bool on) {
        choice->delivery = on ? QStringLiteral("email") : QStringLiteral("download");
    });
    tiles->addWidget(download, 1);
    tiles->addWidget(byMail, 1);
    column->addLayout(tiles);

    QPointer<QWidget> holder(body);
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Exporter par période"));
    options.subtitle = PV_TR_NOOP(QStringLiteral("Sélectionnez une période, choisissez la livraison, exportez."));
    options.icon = PvIconData{0xEB2C};
    auto *cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [holder] {
        if (holder)
            PvOverlayEntry::popFrom(holder, std::nullopt);
    }, PvButtonOptions{.variant = PvButtonVariant::secondary});
    auto *go = new PvButton(PV_TR_NOOP(QStringLiteral("Exporter le ZIP")), [holder] {
        if (holder)
            PvOverlayEntry::popFrom(holder, QVariant(true));
    }, PvButtonOptions{.icon = PvIconData{0xE2C4}});
    go->setObjectName(QStringLiteral("exportPeriodGo"));
    options.actions = {cancel, go};
    auto awaited4 = showPvModal(_context, body, options);
    const std::optional<QVariant> confirmed = co_await std::move(awaited4);
    if (!confirmed || !confirmed->toBool() || !self || !mounted())
        co_return;
    if (!choice->start || !choice->end) {
        PvToast::show(_context, pv::tr(QStringLiteral("Sélectionner une plage de dates")), {.type = PvToastType::warning});
        co_return;
    }
    if (*choice->start > *choice->end) {
        PvToast::show(_context, pv::tr(QStringLiteral("La date de début doit être antérieure à la date de fin.")),
                      {.type = PvToastType::warning});
        co_return;
    }
    Json request{{"start_date", apiDate(*choice->start).toStdString()},
                 {"end_date", apiDate(*choice->end).toStdString()},
                 {"document_type_id", _type->id()},
                 {"type", _type->slug().toStdString()},
                 {"delivery", choice->delivery.toStdString()}};
    if (choice->delivery == u"email" && !email.isEmpty())
        request["email"] = email.toStdString();
    Repositories *r = repos();
    if (!r)
        co_return;
    setBusy(true);
    try {
        auto awaited5 = r->documents->exportByPeriod(std::move(request));
        const ApiAck ack = co_await std::move(awaited5);
        if (!self || !mounted())
            co_return;
        QString link = textAt(ack.raw, "url");
        if (link.isEmpty())
            link = textAt(ack.raw, "download_url");
        if (link.isEmpty() && ack.raw.is_object() && ack.raw.contains("data"))
            link = textAt(ack.raw["data"], "url");
        // Only a web address from the answer is handed to the browser.
        const QUrl url(link);
        const bool web = url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http");
        if (web) {
            auto awaited6 = UrlLauncher::open(url);
            co_await std::move(awaited6);
        } else if (!link.isEmpty()) {
            PvToast::show(_context, pv::tr(QStringLiteral("Lien de téléchargement refusé.")),
                          {.type = PvToastType::error});
        } else {
            const QString fallback = choice->delivery == u"email" ? pv::tr(QStringLiteral("Archive envoyée par email."))
                                                                  : pv::tr(QStringLiteral("Export lancé."));
            if (self && mounted())
                PvToast::show(_context, ack.message.isEmpty() ? fallback : ack.message,
                              {.type = ack.success ? PvToastType::success : PvToastType::error});
        }
    } catch (...) {
        if (self && mounted())
            reportError(_context, std::current_exception());
    }
    if (self && mounted())
        setBusy(false);
}

} // namespace pv::documents
