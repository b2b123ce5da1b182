#pragma once

#include "core/i18n/pv_i18n.h"
#include "ui/components/icon.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvAnimation;
class PvHover;
class PvRangeCalendar;

// A period of whole calendar days, both ends included. A screen keeps an
// optional range: none means all dates.
struct PvDateRange
{
    QDate start;
    QDate end;
    bool operator==(const PvDateRange &) const = default;
};
using PvOptionalRange = std::optional<PvDateRange>;

// The period presets, in the order screens rely on.
enum class PvDatePreset { today, last7, last30, thisMonth, lastMonth, thisQuarter, thisYear, all, custom };
QString pvDatePresetName(PvDatePreset preset); // "PvDatePreset.last7"

struct PvDatePresetLabel
{
    // The preset's range counted in calendar days back from `today`; none for
    // all and custom.
    static PvOptionalRange range(PvDatePreset preset, const QDate &today);
    // The same from today on the application clock.
    static PvOptionalRange range(PvDatePreset preset);
    // "7J", "30J" and "M-1" as they stand, the others translated.
    static QString shortLabel(PvDatePreset preset);
    static PvIconData icon(PvDatePreset preset);
};

// The default presets of the date-range button (this quarter is not one).
QList<PvDatePreset> pvDefaultPresets();

// Date texts of the whole application.
QString pvFormatDate(const QDate &date);         // "05/03/2025"
QString pvFormatDayMonth(const QDate &date);     // "05 Mar"
QString pvFormatDayMonthYear(const QDate &date); // "05 Mar 2025"
QString pvFormatRange(const PvOptionalRange &range); // "05 Jan → 30 Juin 2025", "Toutes les dates"

// What the picker answers.
struct PvDateRangeResult
{
    PvOptionalRange range;
    PvDatePreset preset = PvDatePreset::all;
};

// The first offered preset whose range is exactly start–end; with an end
// missing, all when it is offered.
std::optional<PvDatePreset> pvDetectPreset(const std::optional<QDate> &start, const std::optional<QDate> &end,
                                           const QList<PvDatePreset> &presets, const QDate &today);

struct PvDateRangePickerOptions
{
    PvOptionalRange range;
    QList<PvDatePreset> presets = pvDefaultPresets();
    std::optional<QDate> maxDate;
    std::function<void(const PvDateRangeResult &)> onApply; // none: close the overlay with the result
    QString title = PV_TR_NOOP(QStringLiteral("Période"));       // French source texts
    QString applyLabel = PV_TR_NOOP(QStringLiteral("Appliquer"));
};

// Preset cards, a month of days and the Apply button. Two taps make a range:
// the first sets the start, the second (the start or later) the end; an
// earlier day moves the open start.
class PvDateRangePicker : public QWidget
{
    Q_OBJECT
public:
    explicit PvDateRangePicker(PvDateRangePickerOptions options, QWidget *parent = nullptr);

    const std::optional<QDate> &start() const { return _start; }
    const std::optional<QDate> &end() const { return _end; }
    const std::optional<QDate> &hover() const { return _hover; }
    const std::optional<PvDatePreset> &preset() const { return _preset; }
    QDate month() const { return _month; }
    PvRangeCalendar *calendar() const { return _calendar; }

    void pickPreset(PvDatePreset preset);
    void tapDay(const QDate &day);
    void hoverDay(const std::optional<QDate> &day);
    void shiftMonth(int months);
    // The result Apply gives now.
    PvDateRangeResult result() const;
    void apply();
    void close();
    // The preset cards per row for an available width.
    static int cardsPerRow(qreal width, int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    PvDateRangePickerOptions _o;
    std::optional<QDate> _start, _end, _hover;
    std::optional<PvDatePreset> _preset;
    QDate _month;
    PvRangeCalendar *_calendar;
    QWidget *_cards;
    QWidget *_monthLabel;
    QWidget *_startBox;
    QWidget *_endBox;
};

struct PvDateRangeButtonOptions
{
    QString label = PV_TR_NOOP(QStringLiteral("Période")); // French source text
    QList<PvDatePreset> presets = pvDefaultPresets();
    bool compact = false;
    qreal height = 58;
    std::optional<QDate> maxDate;
};

// Shows the chosen period and opens the picker (a popover, a sheet on
// phones); only an applied choice reaches onChanged.
class PvDateRangeButton : public QWidget
{
    Q_OBJECT
public:
    PvDateRangeButton(PvOptionalRange range, std::function<void(PvOptionalRange, PvDatePreset)> onChanged,
                      PvDateRangeButtonOptions options = {}, QWidget *parent = nullptr);

    void setRange(PvOptionalRange range);
    const PvOptionalRange &range() const { return _range; }
    const PvDateRangeButtonOptions &options() const { return _o; }
    bool isOpen() const { return _open; }
    QString periodText() const { return pvFormatRange(_range); }
    void openPicker();
    qreal buttonHeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintFace();
    PvOptionalRange _range;
    std::function<void(PvOptionalRange, PvDatePreset)> _onChanged;
    PvDateRangeButtonOptions _o;
    PvHover *_hover;
    PvAnimation *_turn;
    bool _open = false;
};

} // namespace pv

Q_DECLARE_METATYPE(pv::PvDateRangeResult)
