#include "features/documents/review/duplicate_compare_rules.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/text/key_labels.h"
#include "features/common/documents/doc_formats.h"
#include "theme/pv_fixed_colors.h"

#include <cmath>

namespace pv::documents {

namespace {

QString textOr(const Json &value, const QString &none)
{
    const QString text = asText(value);
    return text.isEmpty() ? none : text;
}

bool locked(const Json &doc)
{
    return asBool(field(doc, "vat_locked")) || asBool(field(doc, "accountant_locked"));
}

const QString kNone = QStringLiteral("·");

// Equal below 0.011, counted in thousandths so that 0.011 itself is a
// difference whatever the binary rounding of the two amounts.
bool sameAmount(double a, double b)
{
    return std::llround(std::abs(a - b) * 1000) < 11;
}

} // namespace

QString duplicateReasonLabel(const QString &key)
{
    static const std::pair<const char *, const char *> labels[] = {
        {"same_file", PV_TR_NOOP("Même fichier joint")},
        {"same_number", PV_TR_NOOP("Même numéro")},
        {"same_counterparty", PV_TR_NOOP("Même tiers")},
        {"same_amount", PV_TR_NOOP("Même montant")},
        {"same_date", PV_TR_NOOP("Même date")},
        {"close_date", PV_TR_NOOP("Dates proches")},
        {"same_structured_communication", PV_TR_NOOP("Même communication structurée")},
        {"same_iban_and_amount", PV_TR_NOOP("Même IBAN et même montant")},
        {"recurring_period", PV_TR_NOOP("Échéance récurrente (abonnement)")},
    };
    for (const auto &[k, label] : labels)
        if (key == QLatin1String(k))
            return pv::tr(QString::fromUtf8(label));
    return pvUnknownKeyLabel(key, QStringLiteral("duplicate_reason"));
}

QString duplicateLevelLabel(const QString &level)
{
    if (level == u"exact")
        return pv::tr(QStringLiteral("Doublon certain"));
    if (level == u"probable")
        return pv::tr(QStringLiteral("Doublon probable"));
    return pv::tr(QStringLiteral("Doublon possible"));
}

QColor duplicateLevelColor(const QString &level)
{
    if (level == u"exact")
        return QColor::fromRgba(PvFixed::red600);
    if (level == u"probable")
        return QColor::fromRgba(PvFixed::amber600);
    return QColor::fromRgba(PvFixed::indigo500);
}

QString duplicateSourceLabel(const Json &doc)
{
    const QString source = asText(field(doc, "source"));
    if (source == u"peppol")
        return QStringLiteral("Peppol");
    if (source == u"ocr")
        return QStringLiteral("OCR");
    if (source == u"import")
        return pv::tr(QStringLiteral("Import auto"));
    return pv::tr(QStringLiteral("Manuel"));
}

QString duplicateStatusText(const Json &doc)
{
    static const std::pair<const char *, const char *> flags[] = {
        {"is_paid", PV_TR_NOOP("payé")},
        {"is_verified", PV_TR_NOOP("vérifié")},
        {"vat_locked", PV_TR_NOOP("TVA verrouillée")},
        {"accountant_locked", PV_TR_NOOP("verrouillé comptable")},
    };
    QStringList parts;
    for (const auto &[key, label] : flags)
        if (asBool(field(doc, key)))
            parts << pv::tr(QString::fromUtf8(label));
    return parts.isEmpty() ? pv::tr(QStringLiteral("ouvert")) : parts.join(QStringLiteral(" · "));
}

std::optional<qint64> duplicateDefaultKeep(const Json &self, const Json *other)
{
    if (!other)
        return asIntOrNull(field(self, "id"));
    const bool selfLocked = locked(self);
    const bool otherLocked = locked(*other);
    const Json *chosen = &self;
    if (otherLocked && !selfLocked) {
        chosen = other;
    } else if (!otherLocked && !selfLocked) {
        const auto selfCreated = asDateTime(field(self, "created_at"));
        const auto otherCreated = asDateTime(field(*other, "created_at"));
        if (selfCreated && otherCreated && *otherCreated < *selfCreated)
            chosen = other;
    }
    return asIntOrNull(field(*chosen, "id"));
}

std::vector<DuplicateCompareRow> duplicateCompareRows(const Json &doc, const Json &other)
{
    const auto text = [](const Json &d, std::initializer_list<const char *> path) {
        const Json *at = &d;
        for (const char *key : path)
            at = &field(*at, key);
        return asText(*at);
    };
    const auto sameText = [&](std::initializer_list<const char *> path) {
        return std::optional<bool>(text(doc, path) == text(other, path));
    };
    const auto money = [&](const char *key) {
        return DuplicateCompareRow{QString(), fmtMoney(asDouble(field(doc, key))),
                                   sameAmount(asDouble(field(doc, key)), asDouble(field(other, key)))};
    };
    const auto count = [&](const char *label, const char *key) {
        return DuplicateCompareRow{QString::fromUtf8(label), QString::number(asInt(field(doc, key))),
                                   asInt(field(doc, key)) == asInt(field(other, key))};
    };
    std::vector<DuplicateCompareRow> rows;
    rows.push_back({PV_TR_NOOP(QStringLiteral("Tiers")), textOr(field(field(doc, "party"), "name"), kNone), sameText({"party", "name"})});
    rows.push_back({PV_TR_NOOP(QStringLiteral("N° TVA")), textOr(field(field(doc, "party"), "vat"), kNone), sameText({"party", "vat"})});
    rows.push_back({PV_TR_NOOP(QStringLiteral("Date")), textOr(field(doc, "date_label"), kNone), sameText({"date"})});
    const std::pair<const char *, const char *> amounts[] = {
        {"Montant HT", "amount_ht"}, {PV_TR_NOOP("TVA"), "amount_tax"}, {"Montant TTC", "amount_ttc"}};
    for (const auto &[label, key] : amounts) {
        DuplicateCompareRow row = money(key);
        row.label = QString::fromUtf8(label);
        rows.push_back(row);
    }
    rows.push_back({PV_TR_NOOP(QStringLiteral("Communication")), textOr(field(doc, "communication"), kNone), sameText({"communication"})});
    rows.push_back(count(PV_TR_NOOP("Lignes"), "lines_count"));
    rows.push_back(count(PV_TR_NOOP("Fichiers joints"), "files_count"));
    rows.push_back(count(PV_TR_NOOP("Paiements"), "payments_count"));
    rows.push_back({PV_TR_NOOP(QStringLiteral("Statut")), duplicateStatusText(doc), duplicateStatusText(doc) == duplicateStatusText(other)});
    rows.push_back({PV_TR_NOOP(QStringLiteral("Origine")), duplicateSourceLabel(doc), sameText({"source"})});
    const auto created = asDateTime(field(doc, "created_at"));
    rows.push_back({PV_TR_NOOP(QStringLiteral("Créé le")), created ? fmtDateTime(created) : kNone, std::nullopt});
    return rows;
}

} // namespace pv::documents
