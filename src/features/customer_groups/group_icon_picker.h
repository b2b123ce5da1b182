#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;

namespace pv {
class PvSearchBar;
}

namespace pv::customer_groups {

class GroupIconGrid;

// The icon picker's body: a search field over the grid of icons whose names
// contain the search. A tap closes the modal with the icon's class text.
class GroupIconPicker : public QWidget
{
    Q_OBJECT
public:
    explicit GroupIconPicker(const QString &current, QWidget *parent = nullptr);

    void setSearch(const QString &text);
    const QString &search() const { return _search; }
    GroupIconGrid *grid() const { return _grid; }
    PvSearchBar *searchBar() const { return _bar; }
    // Whether "Aucune icône trouvée" shows.
    bool showsEmpty() const;

protected:
    void showEvent(QShowEvent *) override;

private:
    void fitBox();
    QString _current;
    QString _search;
    PvSearchBar *_bar;
    GroupIconGrid *_grid;
    QScrollArea *_scroll;
    QLabel *_empty;
};

// Opens the picker; completes with the chosen class text, or none when it
// was dismissed.
QCoro::Task<std::optional<QString>> showCustomerGroupIconPicker(QWidget *context, QString current);

} // namespace pv::customer_groups
