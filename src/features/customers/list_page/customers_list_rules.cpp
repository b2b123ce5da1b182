#include "features/customers/list_page/customers_list_rules.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"

#include <QDate>
#include <map>

namespace pv::customers {

namespace customers_list_rules {

QString valueOf(const std::optional<QString> &text) { return text.value_or(QString()); }

bool emptyText(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

const QStringList *activeSet(const FilterValues &filters, const char *key)
{
    const QStringList *set = filters.find(QString::fromLatin1(key));
    return set && !set->isEmpty() ? set : nullptr;
}

FilterColor tint(QRgb background, QRgb text, QRgb border, QRgb accent)
{
    return {PvFixed::color(background), PvFixed::color(text), PvFixed::color(border), PvFixed::color(accent)};
}

FilterSection section(const char *key, const char *label, PvIconData icon, FilterSectionType type,
                      QList<std::pair<const char *, const char *>> options, FilterColor color)
{
    FilterSection s;
    s.key = QString::fromLatin1(key);
    s.label = QString::fromUtf8(label);
    s.icon = icon;
    s.type = type;
    for (const auto &[value, text] : options)
        s.options.append({QString::fromLatin1(value), QString::fromUtf8(text), std::nullopt, std::nullopt, std::nullopt});
    s.color = color;
    return s;
}

// "min:<date>" keeps customers created from that day on, "max:<date>" those
// created up to the end of that day (the next day's start, on calendar days).
bool createdPasses(const Customer &customer, const QStringList &values)
{
    if (!customer.createdAt)
        return true;
    const QDateTime created = customer.createdAt->toLocalTime();
    for (const QString &value : values) {
        const auto bound = rangeBound(value);
        if (!bound)
            continue;
        const QDate day = QDate::fromString(bound->second.trimmed(), Qt::ISODate);
        if (!day.isValid())
            continue;
        if (bound->first == QLatin1String("min") && created < day.startOfDay())
            return false;
        if (bound->first == QLatin1String("max") && created > day.addDays(1).startOfDay())
            return false;
    }
    return true;
}

} // namespace customers_list_rules

using namespace customers_list_rules;

bool customerHasPeppol(const Customer &customer)
{
    if (!emptyText(customer.peppolIdentifier))
        return true;
    if (!emptyText(customer.peppol.identifier))
        return true;
    return customer.peppolEnabled;
}

bool customerMatches(const Customer &c, const QString &query, const FilterValues &filters)
{
    if (!query.isEmpty()) {
        const QString haystack = QStringList{c.displayName, c.fullName(), valueOf(c.company), valueOf(c.email),
                                             valueOf(c.phone), valueOf(c.customerCode), valueOf(c.vatNumber),
                                             valueOf(c.city)}
                                     .join(QLatin1Char(' '))
                                     .toLower();
        if (!haystack.contains(query))
            return false;
    }
    if (const QStringList *status = activeSet(filters, "status"))
        if (!status->contains(c.isArchived ? QStringLiteral("archived") : QStringLiteral("active")))
            return false;
    if (const QStringList *type = activeSet(filters, "type"))
        if (!type->contains(c.isIndividual ? QStringLiteral("individual") : QStringLiteral("company")))
            return false;
    if (const QStringList *country = activeSet(filters, "country"))
        if (!c.countryId || !country->contains(QString::number(*c.countryId)))
            return false;
    if (const QStringList *vat = activeSet(filters, "vat")) {
        const bool has = !emptyText(c.vatNumber);
        if ((vat->contains(QStringLiteral("with")) && !has) || (vat->contains(QStringLiteral("without")) && has))
            return false;
    }
    if (const QStringList *peppol = activeSet(filters, "peppol")) {
        const bool has = customerHasPeppol(c);
        if ((peppol->contains(QStringLiteral("yes")) && !has) || (peppol->contains(QStringLiteral("no")) && has))
            return false;
    }
    if (const QStringList *created = activeSet(filters, "created"))
        if (!createdPasses(c, *created))
            return false;
    return true;
}

int compareCustomers(const Customer &a, const Customer &b, const PvSort &sort)
{
    int result = 0;
    const QString &key = sort.key;
    if (key == QLatin1String("company") || key == QLatin1String("name")) {
        result = QString::compare(a.displayName.toLower(), b.displayName.toLower());
    } else if (key == QLatin1String("code")) {
        result = QString::compare(valueOf(a.customerCode), valueOf(b.customerCode));
    } else if (key == QLatin1String("email")) {
        result = QString::compare(valueOf(a.email), valueOf(b.email));
    } else if (key == QLatin1String("phone")) {
        result = QString::compare(valueOf(a.phone), valueOf(b.phone));
    } else if (key == QLatin1String("created_at")) {
        const QDateTime fallback = QDate(2000, 1, 1).startOfDay();
        const QDateTime x = a.createdAt.value_or(fallback);
        const QDateTime y = b.createdAt.value_or(fallback);
        result = x < y ? -1 : (y < x ? 1 : 0);
    }
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return sort.ascending ? result : -result;
}

FilterValues customerDefaultFilters()
{
    FilterValues f;
    f.add(QStringLiteral("sort"), QStringLiteral("company_asc"));
    return f;
}

QList<FilterSection> customerFixedSections()
{
    QList<FilterSection> sections;
    sections << section("status", "Statut", PvIconData{0xE86C}, FilterSectionType::checkbox,
                        {{"active", "Actif"}, {"archived", "Archivés"}}, filterGreen());
    sections << section("type", "Type", PvIconData{0xE7FD}, FilterSectionType::checkbox,
                        {{"company", "Entreprise"}, {"individual", "Particulier"}},
                        tint(PvFixed::indigo50, PvFixed::indigo700, PvFixed::indigo200, PvFixed::indigo500));
    sections << section("country", "Pays", PvIconData{0xE80B}, FilterSectionType::checkbox, {},
                        tint(PvFixed::blue100, PvFixed::blue600, PvFixed::blue300, PvFixed::blue500));
    sections << section("vat", "Numéro de TVA", PvIconData{0xE873}, FilterSectionType::radio,
                        {{"with", "Avec numéro de TVA"}, {"without", "Sans numéro de TVA"}},
                        tint(PvFixed::amber100, PvFixed::amber700, PvFixed::amber200, PvFixed::amber500));
    sections << section("peppol", "Peppol", PvIconData{0xE0BE}, FilterSectionType::radio,
                        {{"yes", "Identifiant Peppol trouvé"}, {"no", "Sans identifiant Peppol"}},
                        tint(PvFixed::slate50, PvFixed::slate700, PvFixed::slate200, PvFixed::cyan500));
    FilterSection created = section("created", "Date de création", PvIconData{0xE916}, FilterSectionType::range, {},
                                    tint(PvFixed::slate50, PvFixed::slate700, PvFixed::slate200, PvFixed::pink500));
    created.unit = QString();
    created.minLabel = PV_TR_NOOP(QStringLiteral("Créé à partir du (AAAA-MM-JJ)"));
    created.maxLabel = PV_TR_NOOP(QStringLiteral("Créé jusqu'au (AAAA-MM-JJ)"));
    sections << created;
    sections << section("sort", "Trier par", PvIconData{0xE164}, FilterSectionType::radio,
                        {{"company_asc", "Entreprise (A-Z)"}, {"company_desc", "Entreprise (Z-A)"},
                         {"created_at_desc", "Plus récents"}, {"created_at_asc", "Plus anciens"}},
                        tint(PvFixed::slate100, PvFixed::slate700, PvFixed::slate300, PvFixed::slate500));
    return sections;
}

QList<FilterSection> customerSectionsWithCountries(const QList<Customer> &rows)
{
    std::map<qint64, Country> countries;
    QHash<qint64, int> counts;
    for (const Customer &c : rows) {
        if (c.countryId)
            ++counts[*c.countryId];
        if (c.country)
            countries[c.country->id] = *c.country;
    }
    QList<Country> ordered;
    for (const auto &[id, country] : countries)
        ordered.append(country);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Country &a, const Country &b) { return a.name < b.name; });
    QList<FilterSection> sections = customerFixedSections();
    for (FilterSection &s : sections) {
        if (s.key != QLatin1String("country"))
            continue;
        for (const Country &country : ordered)
            s.options.append({QString::number(country.id), country.name, std::nullopt, std::nullopt,
                              counts.value(country.id)});
    }
    return sections;
}

bool customerFixedFilterActive(const FilterValues &filters)
{
    for (const FilterSection &s : customerFixedSections())
        if (s.key != QLatin1String("sort") && activeSet(filters, s.key.toLatin1().constData()))
            return true;
    return false;
}

QString nextCustomersView(const QString &current, const QString &asked) { return asked == current ? kCustomersViewAll : asked; }

QString customersListSubtitle(const QString &view)
{
    if (view == kCustomersViewVat)
        return QStringLiteral("Listing TVA des clients : clients belges facturés plus de 250 € HT sur l'année");
    if (view == kCustomersViewIntracom)
        return QStringLiteral("Listing clients intracommunautaires : clients UE hors Belgique");
    return QStringLiteral("Gérez votre base de clients");
}

QString customersEmptyMessage(const QString &search, const FilterValues &filters, const QString &view)
{
    if (!search.trimmed().isEmpty() || customerFixedFilterActive(filters) || view != kCustomersViewAll)
        return QStringLiteral("Aucun client ne correspond à votre recherche.");
    return QStringLiteral("Créez votre premier client pour commencer à facturer.");
}

QString customerRowCsvName(const Customer &customer)
{
    const QString code = valueOf(customer.customerCode).trimmed();
    return QStringLiteral("client_") + (code.isEmpty() ? QString::number(customer.id) : code) + QStringLiteral(".csv");
}

QString exportSelectionLabel(int selected)
{
    const QString base = pv::tr(QStringLiteral("Exporter la sélection"));
    return selected > 0 ? base + QStringLiteral(" (%1)").arg(selected) : base;
}

QString partialDeletionText(int deleted, int selected)
{
    return QStringLiteral("%1/%2 clients supprimés.").arg(deleted).arg(selected);
}

} // namespace pv::customers
