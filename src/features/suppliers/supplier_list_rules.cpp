#include "features/suppliers/supplier_list_rules.h"

#include <QDate>
#include <QTimeZone>
#include <algorithm>

namespace pv::suppliers {

namespace {

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// An ISO date or date-time; local midnight for a plain date.
std::optional<QDateTime> boundOf(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date.startOfDay();
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid())
        return moment;
    return std::nullopt;
}

int compareTexts(const QString &a, const QString &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

SupplierFilters SupplierListRules::defaultFilters()
{
    return {{QStringLiteral("sort"), {QStringLiteral("company_asc")}}};
}

bool SupplierListRules::matches(const Supplier &supplier, const QString &view, const QString &query,
                                const SupplierFilters &filters)
{
    if (view == QLatin1String("active") && supplier.isArchived)
        return false;
    if (view == QLatin1String("archived") && !supplier.isArchived)
        return false;
    if (!query.isEmpty()) {
        const QString haystack = QStringList{supplier.displayName,
                                             supplier.company,
                                             textOf(supplier.email),
                                             textOf(supplier.phone),
                                             textOf(supplier.supplierCode),
                                             textOf(supplier.vatNumber),
                                             textOf(supplier.contactPerson),
                                             textOf(supplier.city)}
                                     .join(QLatin1Char(' '))
                                     .toLower();
        if (!haystack.contains(query))
            return false;
    }
    const QStringList status = filters.value(QStringLiteral("status"));
    if (!status.isEmpty()
        && !status.contains(supplier.isArchived ? QStringLiteral("archived") : QStringLiteral("active")))
        return false;
    const QStringList country = filters.value(QStringLiteral("country"));
    if (!country.isEmpty()
        && !country.contains(supplier.countryId ? QString::number(*supplier.countryId) : QStringLiteral("null")))
        return false;
    const QStringList vat = filters.value(QStringLiteral("vat"));
    const bool hasVat = !textOf(supplier.vatNumber).trimmed().isEmpty();
    if (vat.contains(QStringLiteral("with")) && !hasVat)
        return false;
    if (vat.contains(QStringLiteral("without")) && hasVat)
        return false;
    const QStringList peppol = filters.value(QStringLiteral("peppol"));
    const bool hasPeppol = !textOf(supplier.peppolIdentifier).isEmpty();
    if (peppol.contains(QStringLiteral("yes")) && !hasPeppol)
        return false;
    if (peppol.contains(QStringLiteral("no")) && hasPeppol)
        return false;
    for (const QString &entry : filters.value(QStringLiteral("created"))) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() != 2 || !supplier.createdAt)
            continue;
        const std::optional<QDateTime> bound = boundOf(parts[1]);
        if (!bound)
            continue;
        if (parts[0] == QLatin1String("min") && *supplier.createdAt < *bound)
            return false;
        // The whole day of the upper bound is kept.
        if (parts[0] == QLatin1String("max") && *supplier.createdAt > bound->addMSecs(86'400'000))
            return false;
    }
    return true;
}

int SupplierListRules::compare(const Supplier &a, const Supplier &b, const SupplierSort &sort)
{
    int order = 0;
    if (sort.key == QLatin1String("company")) {
        order = compareTexts(a.displayName.toLower(), b.displayName.toLower());
    } else if (sort.key == QLatin1String("code")) {
        order = compareTexts(textOf(a.supplierCode), textOf(b.supplierCode));
    } else if (sort.key == QLatin1String("email")) {
        order = compareTexts(textOf(a.email), textOf(b.email));
    } else if (sort.key == QLatin1String("phone")) {
        order = compareTexts(textOf(a.phone), textOf(b.phone));
    } else if (sort.key == QLatin1String("created_at")) {
        const QDateTime floor = QDate(2000, 1, 1).startOfDay();
        const QDateTime left = a.createdAt.value_or(floor);
        const QDateTime right = b.createdAt.value_or(floor);
        order = left < right ? -1 : (right < left ? 1 : 0);
    }
    return sort.ascending ? order : -order;
}

std::optional<SupplierSort> SupplierListRules::sortOf(const SupplierFilters &filters)
{
    const QStringList values = filters.value(QStringLiteral("sort"));
    if (values.isEmpty())
        return std::nullopt;
    const QString value = values.first();
    const qsizetype cut = value.lastIndexOf(QLatin1Char('_'));
    if (cut <= 0)
        return SupplierSort{value, true};
    return SupplierSort{value.left(cut), value.mid(cut + 1) != QLatin1String("desc")};
}

QList<Supplier> SupplierListRules::visible(const QList<Supplier> &rows, const QString &view, const QString &search,
                                           const SupplierFilters &filters)
{
    const QString query = search.trimmed().toLower();
    QList<Supplier> kept;
    for (const Supplier &row : rows) {
        if (matches(row, view, query, filters))
            kept.append(row);
    }
    if (const std::optional<SupplierSort> sort = sortOf(filters)) {
        std::stable_sort(kept.begin(), kept.end(),
                         [&sort](const Supplier &a, const Supplier &b) { return compare(a, b, *sort) < 0; });
    }
    return kept;
}

} // namespace pv::suppliers
