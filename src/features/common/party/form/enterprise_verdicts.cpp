#include "features/common/party/form/enterprise_verdicts.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/common/party/contacts_format.h"

#include <QRegularExpression>

namespace pv::party {

namespace enterprise_verdicts {

QString textAt(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return {};
    return asText(map[key]);
}

std::optional<QDate> dayOf(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return std::nullopt;
    return at->toLocalTime().date();
}

} // namespace enterprise_verdicts

using namespace enterprise_verdicts;

bool showEnterpriseVerdict(const std::optional<QString> &vat, bool isIndividual, bool supplier)
{
    QString v = vat.value_or(QString()).toUpper();
    QString kept;
    for (const QChar c : v)
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/'))
            kept += c;
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{2}[A-Z0-9]{4,14}$"));
    if (!pattern.match(kept).hasMatch())
        return false;
    return supplier || !isIndividual;
}

QString formatDateTimeBe(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return {};
    return at->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString EnterpriseVerdictTexts::activity(const std::optional<EnterpriseStatus> &status)
{
    const QString label = status ? status->registryStatusLabel.value_or(QString()).trimmed() : QString();
    if (status && status->isActive()) {
        QString text = pv::tr(QStringLiteral("Entreprise active au registre"));
        if (!label.isEmpty() && label != QLatin1String("Actif"))
            text += QStringLiteral(" · ") + label;
        return text;
    }
    if (status && status->isInactive()) {
        QString text = pv::tr(QStringLiteral("Entreprise cessée au registre"));
        if (const auto day = dayOf(status->inactiveSince))
            text += QLatin1Char(' ') + pv::tr(QStringLiteral("depuis le {date}"), {{QStringLiteral("date"), formatDateBe(day)}});
        if (!label.isEmpty())
            text += QStringLiteral(" · ") + label;
        return text;
    }
    return pv::tr(QStringLiteral("Activité non vérifiée"));
}

QString EnterpriseVerdictTexts::vies(const std::optional<EnterpriseStatus> &status)
{
    if (status && status->viesValid == true)
        return pv::tr(QStringLiteral("Enregistrée pour la TVA intracommunautaire (VIES)"));
    if (status && status->viesValid == false)
        return pv::tr(QStringLiteral("Pas encore dans VIES : franchise, exemption ou activation TVA en cours (à vérifier)"));
    return pv::tr(QStringLiteral("TVA intracommunautaire (VIES) : non vérifiée"));
}

QString EnterpriseVerdictTexts::peppol(const std::optional<EnterpriseStatus> &status)
{
    if (status && status->peppolRegistered == true)
        return pv::tr(QStringLiteral("Enregistré sur Peppol"));
    if (status && status->peppolRegistered == false)
        return pv::tr(QStringLiteral("Non enregistré sur Peppol"));
    return pv::tr(QStringLiteral("Peppol : non vérifié"));
}

QString EnterpriseVerdictTexts::retainment(const EnterpriseStatus &status)
{
    const std::optional<RetainmentDetail> &r = status.retainment;
    if (r && r->hasObligation())
        return pv::tr(QStringLiteral("Obligation de retenue (art. 30bis) : retenue sociale {social} % · fiscale {fiscal} % à "
                                     "opérer sur les factures de ce fournisseur, à vérifier avant chaque paiement"),
                      {{QStringLiteral("social"), QString::number(r->socialPct.value_or(0))},
                       {QStringLiteral("fiscal"), QString::number(r->fiscalPct.value_or(0))}});
    if (r && r->isClear()) {
        QString text = pv::tr(QStringLiteral("Pas d'obligation de retenue (art. 30bis)"));
        if (const auto day = dayOf(r->expiresAt))
            text += QStringLiteral(" · ") +
                    pv::tr(QStringLiteral("valable jusqu'au {date}"), {{QStringLiteral("date"), formatDateBe(day)}});
        return text;
    }
    const bool outside = r && r->status == QStringLiteral("notInDomain");
    return pv::tr(QStringLiteral("Pas d'obligation de retenue signalée (art. 30bis)")) + QStringLiteral(" · ") +
           (outside ? pv::tr(QStringLiteral("hors champ")) : pv::tr(QStringLiteral("non vérifié")));
}

QString EnterpriseVerdictTexts::checkedLabel(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return pv::tr(QStringLiteral("Jamais vérifié"));
    return pv::tr(QStringLiteral("vérifié le {date}"), {{QStringLiteral("date"), formatDateTimeBe(at)}});
}

ViesResult ViesResult::fromJson(const Json &map)
{
    ViesResult r;
    if (map.is_object() && map.contains("valid")) {
        const Json &v = map["valid"];
        r.valid = (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1) ||
                  (v.is_string() && v.get<std::string>() == "true");
    }
    const QString name = textAt(map, "name").trimmed();
    if (!name.isEmpty())
        r.name = name;
    r.countryCode = textAt(map, "countryCode");
    if (r.countryCode.isEmpty())
        r.countryCode = textAt(map, "country_code");
    // The register answers its address in one of three forms: already split,
    // as lines (or comma-separated parts), or as one line "street postcode city".
    for (const char *key : {"address_parsed", "addressParsed"}) {
        if (!map.is_object() || !map.contains(key) || !map[key].is_object())
            continue;
        const Json &parsed = map[key];
        const QString street = textAt(parsed, "street").trimmed();
        QString postal = textAt(parsed, "postal_code").trimmed();
        if (postal.isEmpty())
            postal = textAt(parsed, "postalCode").trimmed();
        const QString city = textAt(parsed, "city").trimmed();
        if (street.isEmpty() && city.isEmpty())
            continue;
        if (!street.isEmpty())
            r.street = street;
        if (!postal.isEmpty())
            r.postalCode = postal;
        if (!city.isEmpty())
            r.city = city;
        return r;
    }
    static const QRegularExpression splitter(QStringLiteral("[\\n\\r,]"));
    static const QRegularExpression cityLine(QStringLiteral("^(\\d{4,5})\\s+(.+)$"));
    static const QRegularExpression oneLine(QStringLiteral("^(.+?)\\s+(\\d{4,5})\\s+(\\D.*)$"));
    QStringList parts;
    for (const QString &p : textAt(map, "address").split(splitter))
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    if (parts.size() == 1) {
        if (const auto m = oneLine.match(parts.first()); m.hasMatch()) {
            r.street = m.captured(1);
            r.postalCode = m.captured(2);
            r.city = m.captured(3);
            return r;
        }
    }
    if (!parts.isEmpty())
        r.street = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (const auto m = cityLine.match(parts[i]); m.hasMatch()) {
            r.postalCode = m.captured(1);
            r.city = m.captured(2);
            break;
        }
    return r;
}

} // namespace pv::party
