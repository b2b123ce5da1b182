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
    for (DocBadgeSpec &spec : documentRowBadges(row, page, dark, handlers))
        items << new DocBadge(std::move(spec));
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
