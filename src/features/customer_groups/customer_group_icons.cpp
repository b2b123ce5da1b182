#include "features/customer_groups/customer_group_icons.h"

#include "ui/components/fa_icons.h"

#include <QHash>
#include <QRegularExpression>

namespace pv::customer_groups {

namespace {

struct IconRow
{
    const char *name;
    bool regular; // drawn from the regular style of the font
};

// The icons offered to groups, in picker order.
constexpr IconRow kIconRows[] = {
    {"bars", false}, {"grip", false}, {"gauge", false}, {"gauge-high", false}, {"chart-line", false},
    {"chart-bar", true}, {"chart-pie", false}, {"chart-area", false}, {"arrow-trend-up", false}, {"user", true},
    {"users", false}, {"user-gear", false}, {"user-shield", false}, {"user-tie", false}, {"user-plus", false},
    {"user-minus", false}, {"user-group", false}, {"user-tag", false}, {"user-check", false},
    {"people-group", false}, {"handshake", true}, {"building", true}, {"building-columns", false}, {"shop", false},
    {"store", false}, {"warehouse", false}, {"house", true}, {"house-chimney", false}, {"cart-shopping", false},
    {"cart-plus", false}, {"bag-shopping", false}, {"basket-shopping", false}, {"box", false}, {"box-open", false},
    {"boxes-stacked", false}, {"truck", true}, {"truck-fast", false}, {"file", true}, {"file-lines", true},
    {"file-invoice", false}, {"file-invoice-dollar", false}, {"file-signature", false}, {"file-contract", false},
    {"file-circle-check", false}, {"file-pdf", true}, {"file-excel", true}, {"folder", true},
    {"folder-open", true}, {"receipt", false}, {"clipboard", true}, {"clipboard-list", false},
    {"clipboard-check", false}, {"money-bill", false}, {"money-bill-wave", false}, {"money-check", false},
    {"credit-card", true}, {"cash-register", false}, {"coins", false}, {"wallet", false}, {"piggy-bank", false},
    {"dollar-sign", false}, {"euro-sign", false}, {"percent", false}, {"calculator", false},
    {"sack-dollar", false}, {"hand-holding-dollar", false}, {"calendar", true}, {"calendar-days", true},
    {"calendar-check", true}, {"clock", true}, {"hourglass", true}, {"stopwatch", false}, {"bell", true},
    {"envelope", true}, {"paper-plane", true}, {"message", true}, {"comment", true}, {"comments", true},
    {"phone", false}, {"mobile", false}, {"headset", false}, {"bullhorn", false}, {"globe", false},
    {"cloud", true}, {"server", false}, {"database", false}, {"wifi", false}, {"signal", false}, {"gear", false},
    {"gears", false}, {"wrench", false}, {"screwdriver-wrench", false}, {"hammer", false}, {"toolbox", false},
    {"sliders", false}, {"key", false}, {"lock", false}, {"lock-open", false}, {"tag", false}, {"tags", false},
    {"bookmark", true}, {"flag", true}, {"circle-info", false}, {"circle-check", true}, {"circle-xmark", true},
    {"triangle-exclamation", false}, {"pen", false}, {"pen-to-square", true}, {"pencil", false}, {"trash", false},
    {"trash-can", true}, {"eraser", false}, {"star", true}, {"crown", false}, {"trophy", false}, {"medal", false},
    {"award", false}, {"certificate", false}, {"ranking-star", false}, {"graduation-cap", false}, {"book", false},
    {"book-open", false}, {"school", false}, {"heart", true}, {"heart-pulse", false}, {"shield", false},
    {"shield-halved", false}, {"bolt", false}, {"fire", false}, {"rocket", false}, {"robot", false},
    {"microchip", false}, {"laptop", false}, {"code", false}, {"bug", false}, {"id-card", true},
    {"fingerprint", false}, {"gift", false}, {"cake-candles", false}, {"face-smile", true}, {"thumbs-up", true},
    {"utensils", false}, {"pizza-slice", false}, {"burger", false}, {"mug-hot", false}, {"wine-glass", false},
    {"ice-cream", false}, {"sun", true}, {"moon", true}, {"leaf", false}, {"tree", false}, {"seedling", false},
    {"mountain", false}, {"droplet", false}, {"puzzle-piece", false}, {"cubes", false}, {"link", false},
    {"download", false}, {"upload", false}, {"print", false}, {"magnifying-glass", false}, {"filter", false},
    {"car", false}, {"plane", false}, {"bicycle", false}, {"map", true}, {"location-dot", false},
    {"compass", true}, {"industry", false}, {"briefcase", false}, {"gavel", false}, {"scale-balanced", false},
    {"table", false}, {"list", false}, {"list-check", false}, {"layer-group", false}, {"camera", true},
    {"image", true}, {"video", false}, {"music", false}, {"newspaper", true}, {"stethoscope", false},
    {"pills", false}, {"syringe", false}, {"eye", true}, {"tooth", false}, {"paint-roller", false},
    {"paintbrush", false}, {"palette", false}, {"scissors", false}, {"landmark", false}, {"vault", false},
    {"recycle", false}, {"restroom", false}};

const QHash<QString, PvIconData> &iconsByName()
{
    static const QHash<QString, PvIconData> byName = [] {
        QHash<QString, PvIconData> map;
        for (const CustomerGroupIconEntry &entry : customerGroupIconTable())
            map.insert(entry.name, entry.glyph);
        return map;
    }();
    return byName;
}

} // namespace

const QList<CustomerGroupIconEntry> &customerGroupIconTable()
{
    static const QList<CustomerGroupIconEntry> table = [] {
        QList<CustomerGroupIconEntry> entries;
        for (const IconRow &row : kIconRows) {
            const QString name = QString::fromLatin1(row.name);
            const QString style = row.regular ? QStringLiteral("regular") : QStringLiteral("solid");
            entries.append({name, FaIcons::byName(name, style).value_or(FaIcons::kDefault)});
        }
        return entries;
    }();
    return table;
}

std::optional<PvIconData> customerGroupIconGlyph(const QString &name)
{
    const auto found = iconsByName().constFind(name);
    if (found == iconsByName().constEnd())
        return std::nullopt;
    return *found;
}

QString customerGroupIconName(const std::optional<QString> &stored)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList pieces = stored.value_or(QString()).trimmed().split(blanks, Qt::SkipEmptyParts);
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        QString piece = *it;
        if (piece.startsWith(QLatin1String("fa-")))
            piece = piece.mid(3);
        if (piece.isEmpty() || piece == QLatin1String("solid") || piece == QLatin1String("regular")
            || piece == QLatin1String("fas") || piece == QLatin1String("far"))
            continue;
        return piece;
    }
    return QStringLiteral("users");
}

PvIconData customerGroupIcon(const std::optional<QString> &stored)
{
    if (const auto glyph = customerGroupIconGlyph(customerGroupIconName(stored)))
        return *glyph;
    return *customerGroupIconGlyph(QStringLiteral("users"));
}

PvIconData groupGlyph(const char *name, const char *style)
{
    return FaIcons::byName(QString::fromLatin1(name), QString::fromLatin1(style)).value_or(FaIcons::kDefault);
}

QString customerGroupIconClass(const QString &name)
{
    return QStringLiteral("fa-solid fa-") + name;
}

QList<CustomerGroupIconEntry> customerGroupIconsMatching(const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return customerGroupIconTable();
    QList<CustomerGroupIconEntry> shown;
    for (const CustomerGroupIconEntry &entry : customerGroupIconTable()) {
        if (entry.name.contains(needle))
            shown.append(entry);
    }
    return shown;
}

} // namespace pv::customer_groups
