#pragma once

// The frame of the desktop list pages: header card with its toolbar strip,
// search row with the filter button, active-filter chips and the error state.

#include "features/common/party/list/filter_values.h"

#include <QWidget>
#include <functional>

namespace pv {
class PvFilterButton;
class PvSearchBar;
} // namespace pv

namespace pv::party {

struct ListHeaderCardOptions
{
    PvIconData icon{0xE7EF};
    QString title;    // French source text
    QString subtitle; // French source text
    QWidget *offlineNote = nullptr;
    QList<QWidget *> leading;
    QList<QWidget *> trailing;
    bool tinted = false;
    QWidget *trailingElement = nullptr;
    QWidget *customLeading = nullptr;
};

class ListHeaderCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripOneLineWidth = 760;
    explicit ListHeaderCard(ListHeaderCardOptions options, QWidget *parent = nullptr);
    bool hasToolbar() const { return _strip != nullptr; }
    // The trailing row sits beside the leading one (wide strip).
    bool toolbarOnOneLine() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void placeRows();
    ListHeaderCardOptions _o;
    QWidget *_strip = nullptr;
    QWidget *_leadingRow = nullptr;
    QWidget *_trailingRow = nullptr;
    bool _oneLine = true;
};

// The search bar (debounced 300 ms) and the filter button, whose width is two
// twelfths of the row less 12, between 120 and 200.
class SearchFilterRow : public QWidget
{
    Q_OBJECT
public:
    SearchFilterRow(const QString &hint, std::function<void(const QString &)> onSearch, std::function<void()> onFilters,
                    int activeCount, QWidget *parent = nullptr);
    static int filterWidthFor(int rowWidth);
    PvSearchBar *searchBar() const { return _search; }
    PvFilterButton *filterButton() const { return _filter; }
    void setActiveCount(int count);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    PvSearchBar *_search;
    PvFilterButton *_filter;
    std::function<void()> _onFilters;
};

// The chips of the active filters; nothing at all without chips.
class FilterTagsStrip : public QWidget
{
    Q_OBJECT
public:
    FilterTagsStrip(QList<FilterTag> tags, std::function<void(const FilterTag &)> onRemove, QWidget *parent = nullptr);
    void setTags(QList<FilterTag> tags);
    const QList<FilterTag> &tags() const { return _tags; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<FilterTag> _tags;
    std::function<void(const FilterTag &)> _onRemove;
    QWidget *_panel = nullptr;
};

// A failed load: a card with the message, "Réessayer" and, when the network
// is the cause, the way back to the dashboard.
class ListErrorState : public QWidget
{
    Q_OBJECT
public:
    // `onHome` (none: no home button) goes to the dashboard.
    ListErrorState(const QString &message, const QString &title, std::function<void()> onRetry,
                   std::function<void()> onHome, QWidget *parent = nullptr);
    // Whether the home button belongs beside "Réessayer": never on the
    // dashboard, always while the server cannot be reached, else only for the
    // lost-connection message.
    static bool homeRelevant(const QString &currentPath, bool serverReachable, const QString &message);

protected:
    void paintEvent(QPaintEvent *) override;
};

// Side margin of the list scaffold: 24 from 1024 px, 16 from 768, else 8.
int listPagePadding(int windowWidth);

} // namespace pv::party
