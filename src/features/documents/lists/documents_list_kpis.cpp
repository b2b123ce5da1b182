#include "features/documents/lists/documents_list_kpis.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/dashboard/dashboard.h"
#include "data/models/peppol/peppol_box.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"

#include <QDate>
#include <QPointer>

namespace pv::documents {

DocumentListFigures DocumentListFigures::of(const DocumentsListState &state)
{
    DocumentListFigures f;
    const QList<const DocumentSummary *> rows = state._visible();
    f.visibleCount = int(rows.size());
    double ht = 0;
    bool htKnown = true;
    const auto &cache = DocumentsListState::_htCache();
    for (const DocumentSummary *row : rows) {
        f.ttc += row->total;
        const auto it = cache.constFind(row->id);
        if (it == cache.constEnd())
            htKnown = false;
        else
            ht += *it;
        const DocStatus status = statusOfSummary(*row);
        if (status.key == u"cancelled")
            continue;
        const double remaining = std::max(0.0, row->remaining);
        f.paid += std::max(0.0, row->total - remaining);
        f.paidCount += status.key == u"paid";
        if (remaining <= 0.009)
            continue;
        if (status.key == u"overdue" || isOverdue(row->dueDate, remaining)) {
            ++f.overdueCount;
            f.overdue += remaining;
        } else {
            ++f.pendingCount;
            f.pending += remaining;
        }
    }
    if (htKnown)
        f.ht = ht;
    if (f.ttc > 0)
        f.paidRatio = f.paid / f.ttc;
    return f;
}

double documentListHtYear(const DocumentsListState &state)
{
    if (!state._stats)
        return 0;
    const DashboardStats &s = state._stats->stats;
    const qint64 id = state.type().id();
    return id == 7 ? s.totalPurchasesHt : id == 5 ? s.totalCreditsHt : s.totalSalesHt;
}

int documentListKpiCount(const DocumentsListState &state) { return state.type().id() == 12 ? 3 : 5; }

QList<PvSummaryItem> documentListKpiItems(const DocumentsListState &state, const QWidget *themed)
{
    const PvTheme &theme = PvTheme::of(themed);
    const bool dark = theme.isDark;
    const DocumentListFigures f = DocumentListFigures::of(state);
    const double htYear = documentListHtYear(state);
    const bool delivery = state.type().id() == 12;
    QList<PvSummaryItem> items;

    PvSummaryItem revenue;
    revenue.label = state.type().revenueLabel();
    revenue.icon = PvIconData{0xEA15};
    revenue.value = fmtMoney(f.ttc);
    revenue.numericValue = f.ttc;
    revenue.formatter = [](double v) { return fmtMoney(v); };
    const auto htLine = [](double ht, double tva) {
        return pv::tr(QStringLiteral("{ht} HT · TVA {tva}"),
                      {{"ht", fmtWebMoney(ht)}, {"tva", fmtWebMoney(std::max(0.0, tva))}});
    };
    if (f.ht)
        revenue.sub = htLine(*f.ht, f.ttc - *f.ht);
    else if (f.visibleCount > DocumentsListState::kHtMaxRows)
        revenue.sub = htLine(htYear, f.ttc - htYear);
    else
        revenue.sub = pv::tr(QStringLiteral("{n} documents · {ht} HT"),
                             {{"n", state._total()}, {"ht", fmtWebMoney(htYear)}});
    items.append(revenue);

    if (!delivery) {
        const bool onlyPaid = state._filters.statuses == QSet<QString>{QStringLiteral("paid")};
        const bool onlyOverdue = state._filters.statuses == QSet<QString>{QStringLiteral("overdue")};
        QPointer<DocumentsListState> self(const_cast<DocumentsListState *>(&state));

        PvSummaryItem paid;
        paid.label = pv::tr(QStringLiteral("Payé"));
        paid.icon = PvIconData{0xE86C};
        paid.value = fmtMoney(f.paid);
        paid.numericValue = f.paid;
        paid.formatter = [](double v) { return fmtMoney(v); };
        paid.progress = f.paidRatio;
        paid.sub = pv::tr(QStringLiteral("{n} documents payés"), {{"n", f.paidCount}});
        paid.tint = pvBadgeTone(PvBadgeVariant::success, dark).strong;
        paid.valueColor = paid.tint;
        paid.selected = onlyPaid;
        paid.onTap = [self] {
            if (self)
                self->_toggleStatusFilter(QStringLiteral("paid"));
        };
        items.append(paid);

        PvSummaryItem pending;
        pending.label = pv::tr(QStringLiteral("En attente"));
        pending.icon = PvIconData{0xE8B5};
        pending.value = fmtMoney(f.pending);
        pending.numericValue = f.pending;
        pending.formatter = [](double v) { return fmtMoney(v); };
        pending.sub = pv::tr(QStringLiteral("{n} documents à échoir"), {{"n", f.pendingCount}});
        pending.tint = pvBadgeTone(PvBadgeVariant::warning, dark).strong;
        items.append(pending);

        PvSummaryItem late;
        late.label = pv::tr(QStringLiteral("En retard"));
        late.icon = PvIconData{0xE002};
        late.value = fmtMoney(f.overdue);
        late.numericValue = f.overdue;
        late.formatter = [](double v) { return fmtMoney(v); };
        late.sub = pv::tr(QStringLiteral("{n} documents échus"), {{"n", f.overdueCount}});
        late.tint = pvBadgeTone(PvBadgeVariant::danger, dark).strong;
        if (f.overdue > 0)
            late.valueColor = late.tint;
        late.selected = onlyOverdue;
        late.onTap = [self] {
            if (self)
                self->_toggleStatusFilter(QStringLiteral("overdue"));
        };
        items.append(late);
    } else {
        PvSummaryItem count;
        count.label = pv::tr(QStringLiteral("Documents"));
        count.icon = PvIconData{0xE873};
        count.value = QString::number(state._total());
        count.numericValue = state._total();
        count.formatter = [](double v) { return QString::number(qint64(v)); };
        count.sub = pv::tr(QStringLiteral("Documents filtrés"));
        items.append(count);
    }

    const bool outgoing = state.type().flow() == u"exit";
    PvSummaryItem peppol;
    peppol.label = QStringLiteral("PEPPOL");
    peppol.icon = PvIconData{0xE9F4};
    const qint64 peppolCount = state._peppolStats ? (outgoing ? state._peppolStats->outgoingThisMonth
                                                              : state._peppolStats->incomingThisMonth)
                                                  : 0;
    peppol.value = QString::number(peppolCount);
    const qint64 year = state._peppolStats && state._peppolStats->year > 0 ? state._peppolStats->year
                                                                           : QDate::currentDate().year();
    peppol.sub = pv::tr(QStringLiteral("{dir} en {year}"),
                        {{"dir", outgoing ? pv::tr(QStringLiteral("Sortants")) : pv::tr(QStringLiteral("Entrants"))},
                         {"year", QString::number(year)}});
    items.append(peppol);
    return items;
}

} // namespace pv::documents
