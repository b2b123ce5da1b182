#pragma once

#include "features/common/party/list/filter_values.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace pv {
class PvTextField;
}

namespace pv::party {

// The body of the advanced-filters dialog: the sections' navigation, the pane
// of the selected section and the footer. Works on its own copy of the values.
class ListFiltersPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 640;
    static constexpr int kBodyHeight = 350;
    static constexpr int kNavWidth = 190;
    static constexpr int kSearchAbove = 5; // options before a search field shows

    ListFiltersPanel(FilterValues defaults, QList<FilterSection> sections, const FilterValues &current,
                     QWidget *parent = nullptr);

    const FilterValues &values() const { return _values; }
    int selectedSection() const { return _selected; }
    const QString &optionSearch() const { return _search; }
    // The options of the selected section that the search keeps.
    QList<FilterOption> visibleOptions() const;
    bool searchShown() const;

    void selectSection(int index);
    void setOptionSearch(const QString &text);
    // A click on an option row.
    void toggleOption(const QString &value);
    void setRangeText(const QString &bound, const QString &text); // bound: "min" or "max"
    QString rangeText(const QString &bound) const;
    void reset();

    std::function<void(std::optional<FilterValues>)> onAnswer;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildNav();
    QWidget *buildPane();
    QWidget *buildFooter();
    const FilterSection &section() const { return _sections[_selected]; }

    FilterValues _defaults;
    QList<FilterSection> _sections;
    FilterValues _values;
    int _selected = 0;
    QString _search;
    QHash<QString, QString> _ranges; // "key:min" → text
    bool _narrow = false;
    QVBoxLayout *_root = nullptr;
    QWidget *_body = nullptr;
};

// Opens the dialog over a copy of `current`: the edited values on "Appliquer",
// none when closed any other way.
QCoro::Task<std::optional<FilterValues>> showListFilters(QWidget *context, FilterValues defaults,
                                                         QList<FilterSection> sections, FilterValues current);

} // namespace pv::party

Q_DECLARE_METATYPE(pv::party::FilterValues)
