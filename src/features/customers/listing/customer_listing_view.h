#pragma once

// The yearly VAT client listing in place of the customers table: header card
// with the year menu and exports, four key figures, and a searchable table
// whose rows unfold into their documents.

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace pv {
class Repositories;
class PvLabel;
class PvSearchBar;
}

namespace pv::customers {

class CustomerListingController;

class CustomerListingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 760;

    // `onSwitch` asks the owner for the other listing; `year` is the year shown first.
    CustomerListingView(Repositories &repositories, bool intracom, int year, std::function<void()> onSwitch,
                        QWidget *parent = nullptr);

    CustomerListingController *controller() const { return _controller; }
    // The texts of the table lines shown, one string per line (cells joined by " | ").
    QStringList shownLines() const;

private:
    void redraw();
    QWidget *buildHeader();
    QWidget *buildTable();

    CustomerListingController *_controller;
    std::function<void()> _onSwitch;
    QVBoxLayout *_headerSlot = nullptr;
    QVBoxLayout *_figuresSlot = nullptr;
    QVBoxLayout *_bodySlot = nullptr;
    PvSearchBar *_search = nullptr;
    QStringList _lines;
};

} // namespace pv::customers
