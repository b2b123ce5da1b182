#include "features/common/documents/doc_status_display.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/text/key_labels.h"
#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_summary.h"
#include "theme/pv_tone_colors.h"

#include <array>

namespace pv {

namespace {

struct KeyInfo
{
    const char *key;
    const char *label;
    std::optional<DocStatusTone> tone; // none: the server's colour, else neutral
};

constexpr std::array<KeyInfo, 12> kKeys = {{
    {"paid", PV_TR_NOOP("Payé"), DocStatusTone::paid},
    {"overdue", PV_TR_NOOP("En retard"), DocStatusTone::overdue},
    {"sent", PV_TR_NOOP("Envoyé"), DocStatusTone::sent},
    {"created", PV_TR_NOOP("Créé"), DocStatusTone::created},
    {"draft", PV_TR_NOOP("Brouillon"), std::nullopt},
    {"partial_paid", PV_TR_NOOP("Partiellement payé"), DocStatusTone::partial},
    {"partially_paid", PV_TR_NOOP("Partiellement payé"), std::nullopt},
    {"cancelled", PV_TR_NOOP("Annulé"), DocStatusTone::neutral},
    {"validated", PV_TR_NOOP("Validé"), std::nullopt},
    {"pending", PV_TR_NOOP("En attente"), std::nullopt},
    {"accepted", PV_TR_NOOP("Accepté"), std::nullopt},
    {"refused", PV_TR_NOOP("Refusé"), std::nullopt},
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
        return {pv::tr(QStringLiteral("Payé")), DocStatusTone::paid, QStringLiteral("paid"), std::nullopt};

    const KeyInfo *info = infoOf(key);
    QString labelText = row.status;
    if (labelText.isEmpty())
        labelText = info ? QString::fromUtf8(info->label) : QStringLiteral("-");

    if (info && info->tone)
        return {pv::tr(labelText), *info->tone, key, std::nullopt};
    const auto background = hexColor(row.statusBackground);
    return {pv::tr(labelText), DocStatusTone::neutral, key,
            background ? std::optional<QRgb>(background->rgba()) : std::nullopt};
}

QColor docStatusColor(const DocStatus &status, const PvTheme &theme)
{
    if (status.serverColor)
        return QColor::fromRgba(*status.serverColor);
    return pvDocStatusColor(status.tone, theme);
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
    return {label, info && info->tone ? *info->tone : DocStatusTone::neutral, key, std::nullopt};
}

} // namespace pv
