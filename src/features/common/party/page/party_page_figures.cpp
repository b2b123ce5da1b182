#include "features/common/party/page/party_page_figures.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/list/list_chrome.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/views/cards/summary_cards.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pv::party {

namespace party_page_figures {

// The glyph in its rounded tile.
class GlyphTile : public QWidget
{
public:
    explicit GlyphTile(PvIconData icon) : _icon(icon) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &t = PvTheme::of(this);
        p.setPen(Qt::NoPen);
        p.setBrush(t.surfaceAlt);
        p.drawRoundedRect(rect(), 8, 8);
        pvPaintIcon(p, QRectF(rect()), _icon, 16, t.textSecondary);
    }

private:
    PvIconData _icon;
};

Transaction transactionOf(const QVariant &row) { return row.value<Transaction>(); }

} // namespace party_page_figures

using namespace party_page_figures;

InfoRow::InfoRow(const QString &label, QWidget *value, std::optional<PvIconData> icon, QWidget *parent)
    : QWidget(parent)
    , _value(value)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, PvSpace::s1, 0, PvSpace::s1);
    row->setSpacing(PvSpace::s3);
    const Qt::Alignment align = icon ? Qt::AlignVCenter : Qt::AlignTop;
    if (icon)
        row->addWidget(new GlyphTile(*icon), 0, align);
    auto *name = PvLabel::translated(label, [](const PvTheme &t) { return PvText::sm(t.textSecondary); });
    name->setFixedWidth(kLabelWidth);
    name->setWordWrap(true);
    row->addWidget(name, 0, align);
    row->addWidget(value, 1, align | Qt::AlignLeft);
}

InfoRow *InfoRow::text(const QString &label, const QString &value, std::optional<PvIconData> icon)
{
    const QString shown = value.trimmed().isEmpty() ? QStringLiteral("-") : value;
    auto *text = new PvLabel(shown, [](const PvTheme &t) { return PvText::sm(t.text); });
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    return new InfoRow(label, text, icon);
}

QList<PartyStatsFigure> partyStatsFigures(const PartyStats &stats, int documents, const QString &firstLabel)
{
    const QString last = stats.lastPurchaseDate
                             ? pv::tr(QStringLiteral("Dernier achat {lastPurchaseDate}"),
                                      {{QStringLiteral("lastPurchaseDate"), formatDateBe(stats.lastPurchaseDate->toLocalTime().date())}})
                             : pv::tr(QStringLiteral("Aucun achat"));
    return {
        {pv::tr(firstLabel), formatMoneyBe(stats.totalSpent), pv::tr(QStringLiteral("Total TTC"))},
        {pv::tr(QStringLiteral("Impayés")), formatMoneyBe(stats.totalUnpaid), pv::tr(QStringLiteral("Montant restant dû"))},
        {pv::tr(QStringLiteral("Documents")), QString::number(documents),
         pv::tr(QStringLiteral("{purchasesCount} achat(s)"), {{QStringLiteral("purchasesCount"), QString::number(stats.purchasesCount)}})},
        {pv::tr(QStringLiteral("Panier moyen")), formatMoneyBe(stats.averageBasket), last},
    };
}

QWidget *partyStatsRow(const PartyStats &stats, int documents, const QString &firstLabel)
{
    static const QRgb tints[] = {PvFixed::indigo500, PvFixed::purple600, PvFixed::indigo600, PvFixed::violet600};
    static const PvIconData icons[] = {PvIconData{0xEA15}, PvIconData{0xE002}, PvIconData{0xE873}, PvIconData{0xE8CC}};
    QList<PvSummaryItem> items;
    const QList<PartyStatsFigure> figures = partyStatsFigures(stats, documents, firstLabel);
    for (int i = 0; i < figures.size(); ++i) {
        PvSummaryItem item;
        item.label = figures[i].label;
        item.value = figures[i].value;
        item.sub = figures[i].sub;
        item.icon = icons[i];
        item.tint = PvFixed::color(tints[i]);
        items << item;
    }
    return new PvSummaryCards(items, {.colored = true, .minTileWidth = 190});
}

QString partyTransactionDate(const Transaction &t)
{
    if (t.formattedDate && !t.formattedDate->trimmed().isEmpty())
        return *t.formattedDate;
    return formatDateBe(t.date ? std::optional<QDate>(t.date->date()) : std::nullopt);
}

QWidget *partyTransactionsTable(PartyTransactionsTableOptions options)
{
    if (options.error)
        return new ListErrorState(*options.error, QStringLiteral("Chargement impossible"), options.onRetry, {});
    PvDataTableOptions t;
    PvColumn date;
    date.label = PV_TR_NOOP(QStringLiteral("Date"));
    date.text = [](const QVariant &row) { return partyTransactionDate(transactionOf(row)); };
    PvColumn document;
    document.label = PV_TR_NOOP(QStringLiteral("Document"));
    document.widget = [](const QVariant &row) -> QWidget * {
        const QString number = transactionOf(row).documentNumber.value_or(QString()).trimmed();
        auto *label = new PvLabel(number.isEmpty() ? QStringLiteral("-") : number,
                                  [](const PvTheme &th) { return PvText::sm(th.text, 600); });
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    document.text = [](const QVariant &row) { return transactionOf(row).documentNumber.value_or(QStringLiteral("-")); };
    PvColumn mode;
    mode.label = PV_TR_NOOP(QStringLiteral("Mode de paiement"));
    mode.text = [](const QVariant &row) {
        const Transaction tx = transactionOf(row);
        return tx.paymentType && !tx.paymentType->name.isEmpty() ? tx.paymentType->name : QStringLiteral("-");
    };
    PvColumn amount;
    amount.label = PV_TR_NOOP(QStringLiteral("Montant"));
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    amount.numeric = true;
    amount.text = [](const QVariant &row) { return formatMoneyBe(transactionOf(row).amount); };
    amount.widget = [](const QVariant &row) -> QWidget * {
        auto *label = new PvLabel(formatMoneyBe(transactionOf(row).amount), [](const PvTheme &th) {
            return PvText::sm(th.ink(PvFixed::color(PvFixed::green600)), 600);
        });
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    t.columns = {date, document, mode, amount};
    for (const Transaction &tx : options.rows)
        t.rows.append(QVariant::fromValue(tx));
    t.rowKey = [](const QVariant &row) { return QVariant(transactionOf(row).id); };
    t.loading = options.loading;
    t.empty = [] {
        PvEmptyStateOptions o;
        o.message = PV_TR_NOOP(QStringLiteral("Aucun paiement enregistré pour ce contact."));
        o.compact = true;
        o.autoIllustration = false;
        return new PvEmptyState(PvIconData{0xE8A1}, QStringLiteral("Aucune transaction"), o);
    };
    return new PvDataTable(t);
}

} // namespace pv::party
