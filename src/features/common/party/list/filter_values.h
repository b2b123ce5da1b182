#pragma once

// The values of a list's advanced filters: filter key → set of texts, both in
// insertion order; the key "sort" holds the page's sort choice.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "ui/components/icon.h"

namespace pv::party {

class FilterValues
{
public:
    using Entry = std::pair<QString, QStringList>;

    bool contains(const QString &key) const { return find(key) != nullptr; }
    // The set under `key`, or none when the key is absent.
    const QStringList *find(const QString &key) const;
    // The set under `key`, created empty (at the end) when absent.
    QStringList &set(const QString &key);
    // Adds `value` to the set under `key` unless present.
    void add(const QString &key, const QString &value);
    void remove(const QString &key, const QString &value);
    const QList<Entry> &entries() const { return _entries; }
    bool operator==(const FilterValues &) const = default;

private:
    QList<Entry> _entries;
};

// A new map with new sets holding the same values (one level deep).
FilterValues copyFilters(const FilterValues &values);

enum class FilterSectionType { checkbox, radio, range };

struct FilterColor
{
    QColor background;
    QColor text;
    QColor border;
    QColor accent;
};

struct FilterOption
{
    QString value;
    QString label; // French source text
    std::optional<QColor> color;
    std::optional<PvIconData> icon;
    std::optional<int> count;
};

struct FilterSection
{
    QString key;
    QString label; // French source text
    PvIconData icon{0xE152};
    FilterSectionType type = FilterSectionType::checkbox;
    QList<FilterOption> options;
    FilterColor color;
    QString unit = QStringLiteral("€");
    QString minLabel = QStringLiteral("Prix minimum"); // French source text
    QString maxLabel = QStringLiteral("Prix maximum"); // French source text
    std::optional<QString> note;                      // French source text
};

// One active-filter chip.
struct FilterTag
{
    QString key;
    QString sectionLabel;
    QString value; // as stored
    QString label; // shown text (an option's French label, or the raw value)
    FilterColor color;
};

// The bound of a range value "min:<text>" / "max:<text>": (prefix, text), or
// none unless it has exactly two parts and a non-empty second one.
std::optional<std::pair<QString, QString>> rangeBound(const QString &value);

// Number of active values of a section (the dialog's navigation badge).
int activeFilterCount(const FilterSection &section, const FilterValues &values);

// The chips of the active filters, sections in order; "sort" never shows.
QList<FilterTag> filterTags(const QList<FilterSection> &sections, const FilterValues &values);

// Number of chips: the count shown on the filter button.
int activeFilterTotal(const QList<FilterSection> &sections, const FilterValues &values);

// A green hue for status sections.
FilterColor filterGreen();

} // namespace pv::party
