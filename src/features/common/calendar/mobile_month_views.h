#pragma once

#include "data/models/agenda/agenda_event.h"
#include "features/common/agenda/agenda_day_map.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

namespace pv {

class PvHover;
class PvIconButton;
class PvLabel;
class MobileMonthDays;

// How many event chips a month-grid cell of the given height shows for a
// day with `events` events, and how many it leaves to a "+N" line.
struct MonthCellChips
{
    int shown = 0;
    int hidden = 0;
};
MonthCellChips monthCellChips(qreal cellHeight, int events);

// The one-letter weekday initials, Monday first, in the current language.
QStringList mobileWeekdayInitials();

// The small month calendar above the phone agenda's day list.
class MobileMiniMonth : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void(QDateTime)> onDayTap;
        std::function<void()> onPrevious;
        std::function<void()> onNext;
    };

    MobileMiniMonth(const QDateTime &month, const QDateTime &selected, const QList<AgendaEvent> &events,
                    Callbacks callbacks, QWidget *parent = nullptr);

    int rowCount() const;
    QDateTime firstDay() const; // the Monday the first row starts on
    // The cell of a day in this widget's coordinates (empty when not shown).
    QRect cellRect(const QDateTime &day) const;
    // Dots under a day: one per event, at most three.
    int dotCount(const QDateTime &day) const;
    QString title() const;
    PvIconButton *previousButton() const { return _previous; }
    PvIconButton *nextButton() const { return _next; }

private:
    PvIconButton *_previous = nullptr;
    PvIconButton *_next = nullptr;
    PvLabel *_title = nullptr;
    MobileMonthDays *_days = nullptr;
};

// The full month grid of the phone agenda: six weeks from the Monday of the
// week of the month's first day.
class MobileMonthGrid : public QWidget
{
    Q_OBJECT
public:
    MobileMonthGrid(const QDateTime &month, const QList<AgendaEvent> &events,
                    std::function<void(QDateTime)> onDayTap, QWidget *parent = nullptr);

    QDateTime firstDay() const;
    QRect cellRect(const QDateTime &day) const;
    MonthCellChips chipsOf(const QDateTime &day) const;

private:
    MobileMonthDays *_days = nullptr;
};

// The chip of an all-day (or multi-day) event in the phone time grid.
class AgendaAllDayChip : public QWidget
{
    Q_OBJECT
public:
    AgendaAllDayChip(const AgendaEvent &event, bool compact, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    QString shownTitle() const;
    QColor background() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AgendaEvent _event;
    bool _compact = false;
    PvHover *_hover = nullptr;
};

} // namespace pv
