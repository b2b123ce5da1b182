#include "features/common/documents/doc_status_display.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/text/key_labels.h"
#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_summary.h"

#include <array>

namespace pv {

namespace {

constexpr QRgb kGrey = 0xFF6B7280;

struct KeyInfo
{
    const char *key;
    const char *label;
    QRgb color; // 0: none of its own
};

constexpr std::array<KeyInfo, 12> kKeys = {{
    {"paid", PV_TR_NOOP("Payé"), 0xFF22C55E},
    {"overdue", PV_TR_NOOP("En retard"), 0xFFEF4444},
    {"sent", PV_TR_NOOP("Envoyé"), 0xFF3B82F6},
    {"created", PV_TR_NOOP("Créé"), 0xFF9CA3AF},
    {"draft", PV_TR_NOOP("Brouillon"), 0},
    {"partial_paid", PV_TR_NOOP("Partiellement payé"), 0xFFF59E0B},
    {"partially_paid", PV_TR_NOOP("Partiellement payé"), 0},
    {"cancelled", PV_TR_NOOP("Annulé"), kGrey},
    {"validated", PV_TR_NOOP("Validé"), 0},
    {"pending", PV_TR_NOOP("En attente"), 0},
    {"accepted", PV_TR_NOOP("Accepté"), 0},
    {"refused", PV_TR_NOOP("Refusé"), 0},
}};

const KeyInfo *infoOf(const QString &key)
{
    for (const KeyInfo &info : kKeys)
        if (key == QLatin1String(info.key))
            return &info;
    return nullptr;
}

} // namespace

QString docStatusKeyOf(const QString &serverStatus)
{
    static const std::pair<const char *, const char *> aliases[] = {
        {"payé", "paid"},         {"paye", "paid"},          {"paid", "paid"},
        {"en retard", "overdue"}, {"overdue", "overdue"},    {"envoyé", "sent"},
        {"envoye", "sent"},       {"sent", "sent"},          {"créé", "created"},
        {"cree", "created"},      {"brouillon", "created"},  {"created", "created"},
        {"draft", "created"},     {"partiellement payé", "partial_paid"},
        {"partial_paid", "partial_paid"},                    {"partially_paid", "partial_paid"},
        {"annulé", "cancelled"},  {"annule", "cancelled"},   {"cancelled", "cancelled"},
        {"canceled", "cancelled"}};
    const QString text = serverStatus.trimmed().toLower();
    for (const auto &[alias, key] : aliases)
        if (text == QString::fromUtf8(alias))
            return QString::fromLatin1(key);
    return text;
}

std::optional<QColor> hexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = text->trimmed();
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (const QChar c : hex)
            doubled += QString(2, c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("ff"));
    if (hex.isEmpty() || hex.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

bool isOverdue(const std::optional<QDateTime> &dueDate, double remaining)
{
    if (!dueDate || !dueDate->isValid() || remaining <= 0.009)
        return false;
    const QDate today = Clock::instance().now().toLocalTime().date();
    return dueDate->toLocalTime().date() < today;
}

DocStatus statusOfSummary(const DocumentSummary &row)
{
    const QString key = docStatusKeyOf(row.status);
    if (row.remaining <= 0 && row.total > 0 && key != QLatin1String("cancelled"))
        return {pv::tr(QStringLiteral("Payé")), 0xFF22C55E, QStringLiteral("paid")};

    const KeyInfo *info = infoOf(key);
    QString labelText = row.status;
    if (labelText.isEmpty())
        labelText = info ? QString::fromUtf8(info->label) : QStringLiteral("-");

    QRgb color = info ? info->color : 0;
    if (!color) {
        const auto background = hexColor(row.statusBackground);
        color = background ? background->rgba() : kGrey;
    }
    return {pv::tr(labelText), color, key};
}

DocStatus statusOfDetail(const DocumentDetail &detail)
{
    QString key = detail.status.trimmed().toLower();
    if (key.isEmpty())
        key = QStringLiteral("created");
    else if (key == QLatin1String("partially_paid"))
        key = QStringLiteral("partial_paid");

    if (detail.isPaid() && key != QLatin1String("cancelled"))
        key = QStringLiteral("paid");
    if (key != QLatin1String("paid") && key != QLatin1String("cancelled")
        && isOverdue(detail.dueDate, detail.totals.remaining))
        key = QStringLiteral("overdue");

    const KeyInfo *info = infoOf(key);
    const QString label = info ? pv::tr(QString::fromUtf8(info->label))
                               : pv::tr(pvUnknownKeyLabel(detail.status, QStringLiteral("doc_status")));
    const QRgb color = info && info->color ? info->color : kGrey;
    return {label, color, key};
}

} // namespace pv
