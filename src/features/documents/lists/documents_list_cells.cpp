#include "features/documents/lists/documents_list_cells.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_summary.h"
#include "data/repositories/tags_repository.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/tags/tag_chips.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::documents {

std::optional<QString> documentListMoney(const Json &value)
{
    if (value.is_number())
        return fmtWebMoney(value.get<double>());
    if (value.is_string()) {
        if (const std::optional<double> parsed = parseDecimalLiteral(value.get<std::string>()))
            return fmtWebMoney(*parsed);
    }
    return std::nullopt;
}

QString documentAmountSecondLine(const DocumentSummary &row)
{
    const QHash<qint64, double> &cache = DocumentsListState::_htCache();
    if (const auto it = cache.constFind(row.id); it != cache.constEnd())
        return pv::tr(QStringLiteral("{id} HT"), {{"id", fmtWebMoney(*it)}});
    if (row.remaining > 0.009 && row.remaining < row.total - 0.009)
        return pv::tr(QStringLiteral("Restant {remaining}"), {{"remaining", fmtWebMoney(row.remaining)}});
    return {};
}

double documentsTtcSum(const DocumentsListState &state)
{
    double sum = 0;
    for (const DocumentSummary *row : state._visible())
        sum += row->total;
    return sum;
}

std::optional<double> documentsHtSum(const DocumentsListState &state)
{
    const QHash<qint64, double> &cache = DocumentsListState::_htCache();
    double sum = 0;
    for (const DocumentSummary *row : state._visible()) {
        const auto it = cache.constFind(row->id);
        if (it == cache.constEnd())
            return std::nullopt;
        sum += *it;
    }
    return sum;
}

QString documentsFooterText(const DocumentsListState &state)
{
    const int total = state._total();
    if (total <= 0)
        return {};
    const int from = state._infinite() ? 1 : (state._page - 1) * state._perPage + 1;
    const int to = std::min(state._page * state._perPage, total);
    QString text = pv::tr(QStringLiteral("Affichage {from}-{to} sur {total} Documents"),
                          {{"from", from}, {"to", to}, {"total", total}}) +
                   QStringLiteral(" · ");
    if (const std::optional<double> ht = documentsHtSum(state))
        text += pv::tr(QStringLiteral("{id} HT"), {{"id", fmtWebMoney(*ht)}}) + QStringLiteral(" · ");
    return text + fmtWebMoney(documentsTtcSum(state));
}

bool documentsListFiltered(const DocumentsListState &state, bool phone)
{
    const DocumentListFilters &f = state._filters;
    if (!state._search.isEmpty() || f.activeCount() > 0)
        return true;
    return !phone && (f.source != u"all" || f.unsubmitted);
}

QString documentsEmptyMessage(const DocumentsListState &state, bool phone)
{
    if (documentsListFiltered(state, phone))
        return pv::tr(QStringLiteral("Aucun document ne correspond à vos critères."));
    const DocumentTypeMeta &type = state.type();
    if (!type.canCreate())
        return pv::tr(QStringLiteral("Un bon de livraison se crée depuis un bon de commande avec « Livrer »."));
    return pv::tr(QStringLiteral("Créez votre {premier} {toLowerCase} pour commencer."),
                  {{"premier", type.feminine() ? pv::tr(QStringLiteral("première")) : pv::tr(QStringLiteral("premier"))},
                   {"toLowerCase", type.singular().toLower()}});
}

QWidget *documentsEmptyView(const DocumentsListState &state, std::function<void(QString)> go, bool phone)
{
    const DocumentTypeMeta &type = state.type();
    const bool filtered = documentsListFiltered(state, phone);
    PvEmptyStateOptions o;
    o.message = documentsEmptyMessage(state, phone);
    if (type.canCreate() && !(phone && filtered)) {
        const QString path = type.createPath();
        o.action = new PvButton(PV_TR_NOOP(QStringLiteral("Créer")), [go, path] {
            if (go)
                go(path);
        }, PvButtonOptions{.icon = PvIconData{0xE145}});
        o.action->setObjectName(QStringLiteral("emptyCreate"));
    } else if (!type.canCreate()) {
        const QString path = DocumentTypeMeta::orders().listPath();
        o.action = new PvButton(PV_TR_NOOP(QStringLiteral("Bons de commande")), [go, path] {
            if (go)
                go(path);
        });
        o.action->setObjectName(QStringLiteral("emptyOrders"));
    }
    const QString title = phone && filtered ? PV_TR_NOOP(QStringLiteral("Aucun résultat"))
                                            : PV_TR_NOOP(QStringLiteral("Aucun document"));
    return new PvEmptyState(PvIconData{0xE873}, title, o);
}

DocumentNumberCell::DocumentNumberCell(const DocumentSummary &row, const DocumentTypeMeta &page,
                                       const DocumentRowHandlers &handlers, TagsRepository *tags, QWidget *paymentSlot,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("documentNumberCell"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto *number = new PvLabel(row.documentNumber, [](const PvTheme &t) { return PvText::s13(t.text, 600); });
    number->setToolTip(row.documentNumber.toHtmlEscaped());
    column->addWidget(number);

    const bool dark = PvTheme::of(this).isDark;
    QList<QWidget *> items;
    for (DocBadgeInfo &info : documentRowBadges(row, page, dark, handlers))
        items << new DocBadge(std::move(info));
    _badges = int(items.size());
    const QList<Tag> rowTags = tags ? tags->tagsOf(TaggableType::document, row.id, row.raw.get()) : QList<Tag>();
    // The rows are one fixed height: the tags share the badges' line.
    if (!rowTags.isEmpty())
        items << new tags::TagChips(rowTags, 2, true, 4);
    if (paymentSlot)
        items << paymentSlot;
    _showsId = _badges == 0 && rowTags.isEmpty();
    const QString leading = _showsId ? pv::tr(QStringLiteral("ID: {id}"), {{"id", row.id}}) : QString();
    column->addWidget(new DocBadgesRow(items, leading));
    column->addStretch(1);
}

} // namespace pv::documents
