#pragma once

#include "ui/views/date_range/date_range.h"
#include "ui/views/table/pv_column.h"
#include "ui/views/table/row_keys.h"

#include <QPointer>
#include <qcoro/qcorotask.h>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace pv {

class PvThemeController;
class PvFloatingNotice;
class PvSwitch;

// What the showcase page remembers while it is open; nothing is stored.
struct PvGalleryState
{
    int sourceTab = 0;
    int compactTab = 0;
    int pillTab = 0;
    int underlineTab = 0;
    bool emailNotifications = true;
    bool simplifiedMode = true;
    QString radio = QStringLiteral("a");
    int documentCard = 0;
    QString country = QStringLiteral("be");
    std::optional<QString> legalForm;
    int tablePage = 1;
    int tablePageSize = 25;
    PvKeySet selectedRows;
    std::optional<PvSort> tableSort;
    QString settingsEntry = QStringLiteral("general");
    PvOptionalRange dateRange;
    bool noticeShown = true;
};

// The design-system showcase: one long page of the design system's
// components side by side on fixed sample data, in the current theme, with
// a switch that flips the whole application between light and dark. It
// reads and writes no data; its state lives as long as the page.
class PvGallery : public QWidget
{
    Q_OBJECT
public:
    explicit PvGallery(PvThemeController &theme, QWidget *parent = nullptr);
    ~PvGallery() override;

    static const QStringList &sectionTitles();
    const PvGalleryState &state() const { return _state; }
    // The content of section `index` (0-based, in page order) as built now.
    QWidget *sectionContent(int index) const;
    QScrollArea *scrollArea() const { return _scroll; }
    PvFloatingNotice *notice() const;
    PvSwitch *darkSwitch() const { return _darkSwitch; }
    // The side padding of the list for the current width.
    int sidePadding() const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    // Applies `change` to the state, then rebuilds the listed sections after
    // the current event (never under the control that reported the change).
    void update(const std::function<void(PvGalleryState &)> &change, QList<int> sections);
    void rebuild(int index);
    void placeNotice();
    QWidget *header();
    QWidget *build(int index);

    QWidget *buttons();
    QWidget *iconsAndBadges();
    QWidget *fields();
    QWidget *toggles();
    QWidget *headerAndSearch();
    QWidget *banners();
    QWidget *kpis();
    QWidget *bankCards();
    QWidget *dashboardLists();
    QWidget *cards();
    QWidget *tabs();
    QWidget *table();
    QWidget *menus();
    QWidget *modals();
    QWidget *states();
    QWidget *dates();
    QWidget *settings();
    QWidget *auth();
    QCoro::Task<void> confirmDanger();

    PvThemeController &_theme;
    PvGalleryState _state;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_list = nullptr;
    QList<QWidget *> _holders;
    QList<QPointer<QWidget>> _contents;
    QSet<int> _dirty;
    QPointer<PvFloatingNotice> _notice;
    PvSwitch *_darkSwitch = nullptr;
};

} // namespace pv
