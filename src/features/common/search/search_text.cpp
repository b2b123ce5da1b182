#include "features/common/search/search_text.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/fa_icons.h"

#include <QHash>
#include <QRegularExpression>

namespace pv {

namespace {

char16_t searchFoldOf(char16_t c)
{
    switch (c) {
    case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å':
        return u'a';
    case u'ç':
        return u'c';
    case u'è': case u'é': case u'ê': case u'ë':
        return u'e';
    case u'ì': case u'í': case u'î': case u'ï':
        return u'i';
    case u'ñ':
        return u'n';
    case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': case u'ø':
        return u'o';
    case u'ù': case u'ú': case u'û': case u'ü':
        return u'u';
    case u'ý': case u'ÿ':
        return u'y';
    default:
        return c;
    }
}

} // namespace

QString searchFold(const QString &text)
{
    // Every letter of the table is one UTF-16 unit, so surrogate pairs pass
    // through untouched and the length stays that of the lower-cased text.
    QString out = text.toLower();
    for (QChar &c : out)
        c = QChar(searchFoldOf(c.unicode()));
    return out;
}

QStringList searchTokens(const QString &query)
{
    const QString rest = query.startsWith(QLatin1Char('#')) ? query.mid(1) : query;
    return searchFold(rest).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QList<SearchSpan> highlightSpans(const QString &text, const QStringList &words)
{
    if (text.isEmpty())
        return {};
    const QString folded = searchFold(text);
    if (words.isEmpty() || folded.size() != text.size())
        return {SearchSpan{text, false}};
    QList<bool> marks(text.size(), false);
    for (const QString &word : words) {
        if (word.isEmpty())
            continue;
        qsizetype from = 0;
        while (true) {
            const qsizetype at = folded.indexOf(word, from);
            if (at < 0)
                break;
            for (qsizetype i = at; i < at + word.size(); ++i)
                marks[i] = true;
            from = at + word.size();
        }
    }
    QList<SearchSpan> spans;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i == text.size() || marks[i] != marks[start]) {
            spans.append(SearchSpan{text.mid(start, i - start), marks[start]});
            start = i;
        }
    }
    return spans;
}

QRgb searchColor(const QString &name)
{
    static const QHash<QString, QRgb> colors{
        {QStringLiteral("purple"), 0xFFA855F7}, {QStringLiteral("green"), 0xFF22C55E},
        {QStringLiteral("orange"), 0xFFF97316}, {QStringLiteral("teal"), 0xFF0D9488},
        {QStringLiteral("blue"), 0xFF3B82F6},   {QStringLiteral("indigo"), 0xFF6366F1},
        {QStringLiteral("pink"), 0xFFEC4899},   {QStringLiteral("amber"), 0xFFF59E0B},
        {QStringLiteral("sky"), 0xFF0284C7},    {QStringLiteral("rose"), 0xFFF43F5E},
        {QStringLiteral("lime"), 0xFF65A30D},   {QStringLiteral("yellow"), 0xFFCA8A04},
        {QStringLiteral("slate"), 0xFF64748B},  {QStringLiteral("violet"), 0xFF8B5CF6},
        {QStringLiteral("cyan"), 0xFF06B6D4},
    };
    return colors.value(name, 0xFF6B7280);
}

PvIconData searchIcon(const QString &names, std::optional<PvIconData> fallback)
{
    using F = PvIconData::Font;
    static const QHash<QString, PvIconData> table{
        {QStringLiteral("compass-3-line"), {0xF14E, F::faRegular}},
        {QStringLiteral("file-text-line"), {0xF15C, F::faRegular}},
        {QStringLiteral("user-line"), {0xF007, F::faRegular}},
        {QStringLiteral("truck-line"), {0xF0D1, F::faRegular}},
        {QStringLiteral("bank-line"), {0xF19C, F::faSolid}},
        {QStringLiteral("shopping-bag-line"), {0xF290, F::faSolid}},
        {QStringLiteral("shopping-cart-2-line"), {0xF07A, F::faSolid}},
        {QStringLiteral("folder-2-line"), {0xF07B, F::faRegular}},
        {QStringLiteral("folder-open-line"), {0xF07C, F::faRegular}},
        {QStringLiteral("price-tag-3-line"), {0xF02B, F::faSolid}},
        {QStringLiteral("calculator-line"), {0xF1EC, F::faSolid}},
        {QStringLiteral("cloud-line"), {0xF0C2, F::faRegular}},
        {QStringLiteral("calendar-event-line"), {0xF073, F::faRegular}},
        {QStringLiteral("checkbox-circle-line"), {0xF058, F::faRegular}},
        {QStringLiteral("sticky-note-line"), {0xF249, F::faRegular}},
        {QStringLiteral("car-line"), {0xF1B9, F::faSolid}},
        {QStringLiteral("refresh-line"), {0xF021, F::faSolid}},
        {QStringLiteral("send-plane-line"), {0xF1D8, F::faRegular}},
        {QStringLiteral("vip-crown-line"), {0xF521, F::faSolid}},
        {QStringLiteral("puzzle-line"), {0xF12E, F::faSolid}},
        {QStringLiteral("arrow-right-line"), {0xF061, F::faSolid}},
        {QStringLiteral("route-line"), {0xF4D7, F::faSolid}},
        {QStringLiteral("bill-line"), {0xF570, F::faSolid}},
        {QStringLiteral("user-settings-line"), {0xF4FE, F::faSolid}},
        {QStringLiteral("user-add-line"), {0xF234, F::faSolid}},
        {QStringLiteral("shield-keyhole-line"), {0xF3ED, F::faSolid}},
        {QStringLiteral("shield-user-line"), {0xF505, F::faSolid}},
        {QStringLiteral("percent-line"), {0x0025, F::faSolid}},
        {QStringLiteral("building-4-line"), {0xF1AD, F::faRegular}},
        {QStringLiteral("building-2-line"), {0xF494, F::faSolid}},
        {QStringLiteral("palette-line"), {0xF53F, F::faSolid}},
        {QStringLiteral("contacts-book-line"), {0xF2B9, F::faRegular}},
        {QStringLiteral("time-line"), {0xF017, F::faRegular}},
        {QStringLiteral("share-line"), {0xF1E0, F::faSolid}},
        {QStringLiteral("file-shield-line"), {0xE4F0, F::faSolid}},
        {QStringLiteral("wallet-3-line"), {0xF555, F::faSolid}},
        {QStringLiteral("map-pin-line"), {0xF3C5, F::faSolid}},
        {QStringLiteral("file-pdf-2-line"), {0xF1C1, F::faRegular}},
        {QStringLiteral("file-search-line"), {0xF15C, F::faRegular}},
        {QStringLiteral("file-excel-2-line"), {0xF1C3, F::faRegular}},
        {QStringLiteral("file-word-2-line"), {0xF1C2, F::faRegular}},
        {QStringLiteral("file-reduce-line"), {0xF1C6, F::faRegular}},
        {QStringLiteral("file-3-line"), {0xF15B, F::faRegular}},
        {QStringLiteral("file-list-3-line"), {0xF15C, F::faRegular}},
        {QStringLiteral("draft-line"), {0xF5AD, F::faSolid}},
        {QStringLiteral("image-line"), {0xF03E, F::faRegular}},
        {QStringLiteral("money-euro-circle-line"), {0xF153, F::faSolid}},
        {QStringLiteral("dashboard-line"), {0xF624, F::faSolid}},
        {QStringLiteral("mail-settings-line"), {0xF0E0, F::faRegular}},
        {QStringLiteral("chat-3-line"), {0xF086, F::faRegular}},
        {QStringLiteral("customer-service-2-line"), {0xF590, F::faSolid}},
        {QStringLiteral("key-2-line"), {0xF084, F::faSolid}},
        {QStringLiteral("plug-line"), {0xF1E6, F::faSolid}},
        {QStringLiteral("add-circle-line"), {0xF055, F::faSolid}},
        {QStringLiteral("store-2-line"), {0xF54E, F::faSolid}},
        {QStringLiteral("inbox-archive-line"), {0xF01C, F::faSolid}},
        {QStringLiteral("government-line"), {0xF19C, F::faSolid}},
        {QStringLiteral("heart-pulse-line"), {0xF21E, F::faSolid}},
        {QStringLiteral("layout-line"), {0xF00A, F::faSolid}},
        {QStringLiteral("search-line"), {0xF002, F::faSolid}},
    };
    const PvIconData otherwise = fallback.value_or(kSearchIconFallback);
    const QString trimmed = names.trimmed();
    if (trimmed.isEmpty())
        return otherwise;
    const QStringList words = trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        const QString word = it->startsWith(QLatin1String("ri-")) ? it->mid(3) : *it;
        if (const auto found = table.find(word); found != table.end())
            return *found;
    }
    const PvIconData glyph = FaIcons::resolve(names);
    return glyph == FaIcons::kDefault ? otherwise : glyph;
}

QString searchTypeLabel(const QString &type, const QString &serverLabel)
{
    static const QHash<QString, const char *> labels{
        {QStringLiteral("pages"), PV_TR_NOOP("Pages et paramètres")},
        {QStringLiteral("documents"), PV_TR_NOOP("Documents")},
        {QStringLiteral("customers"), PV_TR_NOOP("Clients")},
        {QStringLiteral("suppliers"), PV_TR_NOOP("Fournisseurs")},
        {QStringLiteral("transactions"), PV_TR_NOOP("Transactions")},
        {QStringLiteral("products"), PV_TR_NOOP("Produits")},
        {QStringLiteral("categories"), PV_TR_NOOP("Catégories")},
        {QStringLiteral("tags"), PV_TR_NOOP("Tags")},
        {QStringLiteral("tax_estimation"), PV_TR_NOOP("Estimation fiscale")},
        {QStringLiteral("files"), PV_TR_NOOP("Fichiers")},
        {QStringLiteral("cloud_content"), PV_TR_NOOP("Contenu des documents")},
        {QStringLiteral("agenda"), PV_TR_NOOP("Agenda")},
        {QStringLiteral("tasks"), PV_TR_NOOP("Tâches")},
        {QStringLiteral("notes"), PV_TR_NOOP("Notes")},
        {QStringLiteral("messages"), PV_TR_NOOP("Messages")},
        {QStringLiteral("vehicles"), PV_TR_NOOP("Véhicules")},
        {QStringLiteral("peppol"), PV_TR_NOOP("Peppol")},
    };
    if (const auto it = labels.find(type); it != labels.end())
        return pv::tr(QString::fromUtf8(*it));
    return serverLabel.isEmpty() ? type : serverLabel;
}

} // namespace pv
