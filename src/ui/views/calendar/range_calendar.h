#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

// The interface language as the calendar names know it: "fr", "nl", "en" or
// "de"; any other language reads English names.
QString pvCalendarLanguage();
// "Mars 2025": the full month name and the year.
QString pvMonthLabel(const QDate &date);
QString pvMonthName(int month, const QString &language);      // 1..12
QString pvShortMonthName(int month, const QString &language); // "Fév"
QStringList pvWeekdayNames(const QString &language);          // Monday first

// The 42 calendar days shown for the month of `month`: six weeks from the
// Monday on or before the 1st. Days are calendar dates, so a clock change in
// the month never repeats or skips a day.
QList<QDate> pvMonthGrid(const QDate &month);

// The look of one day of the grid.
struct PvCalendarCell
{
    QDate day;
    bool outside = false;  // another month
    bool disabled = false; // after the last selectable day
    bool isStart = false;
    bool isEnd = false;
    bool inRange = false;  // between the ends, ends excluded
    bool isToday = false;
    bool single() const { return isStart && isEnd; }
};

struct PvCalendarInput
{
    QDate month;
    std::optional<QDate> start;
    std::optional<QDate> end;
    std::optional<QDate> hover; // previews the range while only the start is set
    std::optional<QDate> maxDate;
    QDate today;
};
QList<PvCalendarCell> pvCalendarCells(const PvCalendarInput &in);

// Today on the application clock, as a local calendar date.
QDate pvToday();

// One month as six weeks, Monday first, with the chosen range, a preview of
// the range under the pointer, today and the days that may not be chosen.
// It keeps nothing: the picker owns the selection and the hovered day.
class PvRangeCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit PvRangeCalendar(PvCalendarInput input, QWidget *parent = nullptr);

    void setInput(PvCalendarInput input);
    const PvCalendarInput &input() const { return _in; }
    QList<PvCalendarCell> cells() const { return pvCalendarCells(_in); }
    // Where day cell `index` (0..41) is drawn.
    QRectF cellRect(int index) const;

    std::function<void(QDate)> onTap;
    std::function<void(std::optional<QDate>)> onHover;
    // Asked to show the month of a day the keyboard moved to; without it the
    // keyboard stays on the days shown.
    std::function<void(QDate)> onMonth;
    qreal cellHeight = 42;

    // The day the keyboard stands on: arrows move it by a day or a week,
    // PageUp/PageDown by a month, Home/End to the week's ends; Space or
    // Enter chooses it, as a click does.
    QDate keyDay() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int indexAt(QPointF pos) const;
    qreal gridTop() const;
    void moveKeyDay(QDate to);
    PvCalendarInput _in;
    int _hovered = -1;
    QDate _keyDay;
};

} // namespace pv
