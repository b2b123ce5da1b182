#include "features/common/party/list/filter_values.h"

#include "theme/pv_fixed_colors.h"

namespace pv::party {

const QStringList *FilterValues::find(const QString &key) const
{
    for (const Entry &e : _entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

QStringList &FilterValues::set(const QString &key)
{
    for (Entry &e : _entries)
        if (e.first == key)
            return e.second;
    _entries.append({key, {}});
    return _entries.last().second;
}

void FilterValues::add(const QString &key, const QString &value)
{
    QStringList &s = set(key);
    if (!s.contains(value))
        s.append(value);
}

void FilterValues::remove(const QString &key, const QString &value)
{
    for (Entry &e : _entries)
        if (e.first == key)
            e.second.removeAll(value);
}

FilterValues copyFilters(const FilterValues &values)
{
    FilterValues out;
    for (const auto &[key, set] : values.entries())
        out.set(key) = QStringList(set);
    return out;
}

std::optional<std::pair<QString, QString>> rangeBound(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() != 2 || parts[1].isEmpty())
        return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

int activeFilterCount(const FilterSection &section, const FilterValues &values)
{
    const QStringList *set = values.find(section.key);
    if (!set)
        return 0;
    if (section.type != FilterSectionType::range)
        return int(set->size());
    int n = 0;
    for (const QString &v : *set)
        n += rangeBound(v) ? 1 : 0;
    return n;
}

QList<FilterTag> filterTags(const QList<FilterSection> &sections, const FilterValues &values)
{
    QList<FilterTag> tags;
    for (const FilterSection &section : sections) {
        const QStringList *set = values.find(section.key);
        if (section.key == QLatin1String("sort") || !set || set->isEmpty())
            continue;
        for (const QString &value : *set) {
            QString label;
            if (section.type == FilterSectionType::range) {
                const auto bound = rangeBound(value);
                if (!bound)
                    continue;
                label = (bound->first == QLatin1String("min") ? QStringLiteral("≥") : QStringLiteral("≤")) +
                        QLatin1Char(' ') + bound->second + QLatin1Char(' ') + section.unit;
            } else {
                label = value;
                for (const FilterOption &o : section.options)
                    if (o.value == value) {
                        label = o.label;
                        break;
                    }
            }
            tags.append({section.key, section.label, value, label, section.color});
        }
    }
    return tags;
}

int activeFilterTotal(const QList<FilterSection> &sections, const FilterValues &values)
{
    return int(filterTags(sections, values).size());
}

FilterColor filterGreen()
{
    return {PvFixed::color(PvFixed::green100), PvFixed::color(PvFixed::green800), PvFixed::color(PvFixed::green200),
            PvFixed::color(PvFixed::green500)};
}

} // namespace pv::party
