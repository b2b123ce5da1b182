#include "features/documents/payments/bulk_paid.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace pv::documents {

namespace {

constexpr PvIconData kBulkCheckCircle{0xF058, PvIconData::Font::faSolid};

bool payIsCount(const Json &v) { return v.is_null() || v.is_number(); }

QString paySubtitleText(qint64 marked, qint64 ignored)
{
    return pv::tr(QStringLiteral("{marked} document(s) à marquer payé(s), {ignored} ignoré(s)"),
                  {{"marked", QString::number(marked)}, {"ignored", QString::number(ignored)}});
}

QString payUndoText(qint64 undone, qint64 kept)
{
    if (kept > 0)
        return pv::tr(QStringLiteral("{n} paiement(s) annulé(s), {kept} conservé(s) (Peppol, TVA ou modifié depuis)."),
                      {{"n", QString::number(undone)}, {"kept", QString::number(kept)}});
    return pv::tr(QStringLiteral("{n} paiement(s) annulé(s)."), {{"n", QString::number(undone)}});
}

QString payPeppolText(qint64 n)
{
    return pv::trN(n, QStringLiteral("{n} document Peppol : le statut payé sera transmis au réseau et ne pourra pas être "
                                     "annulé d'ici."),
                   QStringLiteral("{n} documents Peppol : le statut payé sera transmis au réseau et ne pourra pas être "
                                  "annulé d'ici."),
                   {{"n", QString::number(n)}});
}

void bulkFail(QWidget *context, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 404 || e.statusCode() == 405) {
            PvToast::show(context, pv::tr(QStringLiteral("Action indisponible pour le moment : le serveur n'a pas "
                                                         "encore reçu la mise à jour.")),
                          {.type = PvToastType::error});
            return;
        }
    } catch (...) {
    }
    reportError(context, error);
}

QCoro::Task<std::optional<BulkPaidSummary>> payReadSummary(QCoro::Task<Json> request)
{
    const Json answer = co_await std::move(request);
    auto summary = BulkPaidSummary::fromJson(answer);
    if (!summary)
        throw ApiException(0, pv::tr(QStringLiteral("Réponse du serveur illisible.")));
    co_return summary;
}

QCoro::Task<void> payUndoBatch(QPointer<QWidget> root, Repositories *repos, QString batch, QList<qint64> ids,
                            std::function<void()> onDone)
{
    try {
        auto undoing = repos->documents->bulkPaidUndo(batch, ids);
        const Json answer = co_await std::move(undoing);
        const Json &data = field(answer, "data");
        const qint64 undone = qint64(asList(field(data, "undone")).size());
        const qint64 kept = qint64(asList(field(data, "kept")).size());
        if (onDone)
            onDone();
        if (!root)
            co_return;
        PvToast::show(root, payUndoText(undone, kept),
                      {.type = kept > 0 ? PvToastType::warning : PvToastType::success, .durationMs = 5000});
    } catch (...) {
        if (!root)
            co_return;
        QString message;
        try {
            throw;
        } catch (const ApiException &e) {
            message = e.message();
        } catch (...) {
        }
        PvToast::show(root, message.isEmpty() ? pv::tr(QStringLiteral("L'annulation a échoué.")) : message,
                      {.type = PvToastType::error});
    }
}

} // namespace

std::optional<BulkPaidSummary> BulkPaidSummary::fromJson(const Json &answer)
{
    const Json data = answer.is_object() && answer.contains("data") ? answer["data"] : Json::object();
    if (!data.is_object())
        return std::nullopt;
    for (const char *key : {"payable_count", "ignored_count", "peppol_count", "undoable"})
        if (!payIsCount(field(data, key)))
            return std::nullopt;
    const Json &ignored = field(data, "ignored");
    const Json &payable = field(data, "payable");
    if (!(ignored.is_null() || ignored.is_array()) || !(payable.is_null() || payable.is_array()))
        return std::nullopt;
    BulkPaidSummary s;
    s.payableCount = asInt(field(data, "payable_count"));
    s.ignoredCount = asInt(field(data, "ignored_count"));
    s.total = asDouble(field(data, "total"));
    s.peppolCount = asInt(field(data, "peppol_count"));
    s.undoable = asInt(field(data, "undoable"));
    s.batch = asTextOrNull(field(data, "batch"));
    if (ignored.is_array())
        for (const Json &entry : ignored) {
            if (!entry.is_object())
                return std::nullopt;
            const Json &r = field(entry, "reason");
            const QString reason = r.is_null() ? QStringLiteral("other") : asText(r);
            auto it = std::find_if(s.reasons.begin(), s.reasons.end(), [&](const auto &p) { return p.first == reason; });
            if (it == s.reasons.end())
                s.reasons.emplace_back(reason, 1);
            else
                ++it->second;
        }
    if (payable.is_array())
        for (const Json &entry : payable) {
            if (!entry.is_object() || !field(entry, "id").is_number())
                return std::nullopt;
            s.payableIds.append(asInt(field(entry, "id")));
        }
    return s;
}

QString bulkPaidReasonLabel(const QString &reason)
{
    static const std::vector<std::pair<const char *, const char *>> labels = {
        {"already_paid", PV_TR_NOOP("déjà payé")},
        {"draft", PV_TR_NOOP("brouillon, jamais émis")},
        {"cancelled", PV_TR_NOOP("annulé")},
        {"payment_plan", PV_TR_NOOP("réglé par un plan de paiement")},
        {"type", PV_TR_NOOP("type de document non réglable")},
        {"status", PV_TR_NOOP("statut non réglable")},
        {"not_found", PV_TR_NOOP("introuvable")},
    };
    for (const auto &[key, label] : labels)
        if (reason == QLatin1String(key))
            return pv::tr(QString::fromUtf8(label));
    return pv::tr(QStringLiteral("erreur"));
}

QString bulkPaidRecap(qint64 marked, qint64 ignored)
{
    return pv::tr(QStringLiteral("{marked} document(s) marqué(s) payé(s), {ignored} ignoré(s)"),
                  {{"marked", QString::number(marked)}, {"ignored", QString::number(ignored)}});
}

BulkPaidRecap::BulkPaidRecap(const BulkPaidSummary &s, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bulkPaidRecap"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s2);
    auto line = [col](const QString &label, const QString &value) {
        auto *row = new QHBoxLayout;
        row->addWidget(new PvLabel(label, [](const PvTheme &t) { return PvText::sans(13.5, t.textSecondary); }), 1);
        row->addWidget(new PvLabel(value, [](const PvTheme &t) { return PvText::sans(13.5, t.text, {.weight = 600}); }));
        col->addLayout(row);
    };
    if (s.payableCount > 0) {
        line(pv::tr(QStringLiteral("Total réglé")), fmtMoney(s.total));
        line(pv::tr(QStringLiteral("Mode de paiement")), pv::tr(QStringLiteral("Paiement non précisé")));
        line(pv::tr(QStringLiteral("Date du paiement")), pv::tr(QStringLiteral("Date de chaque document")));
        col->addWidget(new PvLabel(pv::tr(QStringLiteral("Aucune transaction bancaire créée. Vous pourrez préciser le "
                                                         "mode plus tard sur chaque document.")),
                                   [](const PvTheme &t) { return PvText::sans(12, t.textMuted); }, 3));
    }
    if (s.peppolCount > 0)
        col->addWidget(new PvLabel(payPeppolText(s.peppolCount),
                                   [](const PvTheme &t) { return PvText::sans(12.5, payments_style::peppolWarning(t), {.weight = 600}); },
                                   3));
    if (!s.reasons.empty()) {
        col->addSpacing(PvSpace::s2);
        col->addWidget(new PvLabel(pv::tr(QStringLiteral("Ignorés")),
                                   [](const PvTheme &t) { return PvText::sans(13, t.text, {.weight = 700}); }));
        for (const auto &[reason, count] : s.reasons)
            line(bulkPaidReasonLabel(reason), QString::number(count));
    }
}

QCoro::Task<bool> bulkMarkPaid(QWidget *context, QList<qint64> ids, std::function<void()> onDone)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = reposOf(context);
    if (!repos || !context)
        co_return false;
    // The toasts after the marking go to the window: the reload may rebuild the page.
    QPointer<QWidget> root(context->window());
    std::optional<BulkPaidSummary> preview;
    try {
        auto previewing = payReadSummary(repos->documents->bulkPaidPreview(ids));
        preview = co_await std::move(previewing);
    } catch (...) {
        if (alive)
            bulkFail(alive, std::current_exception());
        co_return false;
    }
    if (!alive)
        co_return false;

    auto *recap = new BulkPaidRecap(*preview);
    // The wrapped lines need their height at the panel's width, not at the hint's.
    const int panelWidth = int(std::min<qreal>(pvModalWidth(PvModalSize::md), context->window()->width() - 32));
    if (QLayout *l = recap->layout(); l && l->hasHeightForWidth())
        recap->setMinimumHeight(l->totalHeightForWidth(panelWidth - 2 * 24 - PvSpace::s4));
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Marquer comme payé"));
    options.subtitle = paySubtitleText(preview->payableCount, preview->ignoredCount);
    options.icon = kBulkCheckCircle;
    auto *cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [recap] { PvOverlayEntry::popFrom(recap, QVariant(false)); },
                                {.variant = PvButtonVariant::outline});
    std::function<void()> confirmTap;
    if (preview->payableCount != 0)
        confirmTap = [recap] { PvOverlayEntry::popFrom(recap, QVariant(true)); };
    auto *confirm = new PvButton(PV_TR_NOOP(QStringLiteral("Confirmer")), confirmTap, {.icon = kBulkCheckCircle});
    confirm->setObjectName(QStringLiteral("bulk-paid-confirm"));
    options.actions = {cancel, confirm};
    auto asking = showPvModal(context, recap, options);
    const std::optional<QVariant> answer = co_await std::move(asking);
    if (!answer || !answer->toBool() || !alive)
        co_return false;

    std::optional<BulkPaidSummary> applied;
    try {
        auto applying = payReadSummary(repos->documents->bulkPaidApply(ids));
        applied = co_await std::move(applying);
    } catch (...) {
        if (alive)
            bulkFail(alive, std::current_exception());
        co_return false;
    }
    if (onDone)
        onDone();
    if (applied->payableCount == 0) {
        if (root)
            PvToast::show(root, bulkPaidRecap(0, applied->ignoredCount), {.type = PvToastType::warning});
        co_return false;
    }
    if (root) {
        PvToastOptions toast{.type = PvToastType::success, .durationMs = 12000};
        if (applied->batch && applied->undoable > 0) {
            toast.actionLabel = pv::tr(QStringLiteral("Annuler"));
            const QString batch = *applied->batch;
            const QList<qint64> payable = applied->payableIds;
            toast.onAction = [root, repos, batch, payable, onDone] {
                detach(payUndoBatch(root, repos, batch, payable, onDone), QStringLiteral("bulk paid undo"));
            };
        }
        PvToast::show(root, bulkPaidRecap(applied->payableCount, applied->ignoredCount), toast);
    }
    co_return true;
}

} // namespace pv::documents
