#include "ui/views/calendar/range_calendar.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/paint_utils.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace pv {

namespace {

const QStringList &months(const QString &lang)
{
    static const QStringList fr{QStringLiteral("Janvier"), QStringLiteral("Février"), QStringLiteral("Mars"),
                                QStringLiteral("Avril"), QStringLiteral("Mai"), QStringLiteral("Juin"),
                                QStringLiteral("Juillet"), QStringLiteral("Août"), QStringLiteral("Septembre"),
                                QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
    static const QStringList nl{QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                                QStringLiteral("April"), QStringLiteral("Mei"), QStringLiteral("Juni"),
                                QStringLiteral("Juli"), QStringLiteral("Augustus"), QStringLiteral("September"),
                                QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
    static const QStringList en{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
                                QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
                                QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    static const QStringList de{QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
                                QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
                                QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
                                QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    if (lang == QLatin1String("fr"))
        return fr;
    if (lang == QLatin1String("nl"))
        return nl;
    if (lang == QLatin1String("de"))
        return de;
    return en;
}

QString knownLanguage(const QString &lang)
{
    static const QStringList known{QStringLiteral("fr"), QStringLiteral("nl"), QStringLiteral("en"), QStringLiteral("de")};
    return known.contains(lang) ? lang : QStringLiteral("en");
}

} // namespace

QString pvCalendarLanguage()
{
    QString code = PvI18n::instance().language().toLower();
    const int cut = code.indexOf(QRegularExpression(QStringLiteral("[_-]")));
    if (cut >= 0)
        code = code.left(cut);
    return knownLanguage(code);
}

QString pvMonthName(int month, const QString &language) { return months(knownLanguage(language)).value(month - 1); }

QString pvShortMonthName(int month, const QString &language)
{
    static const QStringList fr{QStringLiteral("Jan"), QStringLiteral("Fév"), QStringLiteral("Mar"), QStringLiteral("Avr"),
                                QStringLiteral("Mai"), QStringLiteral("Juin"), QStringLiteral("Juil"), QStringLiteral("Août"),
                                QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Déc")};
    static const QStringList nl{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrt"), QStringLiteral("Apr"),
                                QStringLiteral("Mei"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                                QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    static const QStringList en{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                                QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                                QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    static const QStringList de{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("Apr"),
                                QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                                QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    const QString lang = knownLanguage(language);
    const QStringList &names = lang == QLatin1String("fr") ? fr : lang == QLatin1String("nl") ? nl
                               : lang == QLatin1String("de") ? de : en;
    return names.value(month - 1);
}

QStringList pvWeekdayNames(const QString &language)
{
    const QString lang = knownLanguage(language);
    if (lang == QLatin1String("fr"))
        return {QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"), QStringLiteral("Jeu"),
                QStringLiteral("Ven"), QStringLiteral("Sam"), QStringLiteral("Dim")};
    if (lang == QLatin1String("nl"))
        return {QStringLiteral("Ma"), QStringLiteral("Di"), QStringLiteral("Wo"), QStringLiteral("Do"),
                QStringLiteral("Vr"), QStringLiteral("Za"), QStringLiteral("Zo")};
    if (lang == QLatin1String("de"))
        return {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    return {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
            QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
}

QString pvMonthLabel(const QDate &date)
{
    return pvMonthName(date.month(), pvCalendarLanguage()) + QLatin1Char(' ') + QString::number(date.year());
}

QList<QDate> pvMonthGrid(const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    const QDate start = first.addDays(-(first.dayOfWeek() - 1));
    QList<QDate> days;
    days.reserve(42);
    for (int i = 0; i < 42; ++i)
        days << start.addDays(i);
    return days;
}

QDate pvToday() { return Clock::instance().now().toLocalTime().date(); }

QList<PvCalendarCell> pvCalendarCells(const PvCalendarInput &in)
{
    std::optional<QDate> lo = in.start, hi = in.end;
    if (in.start && !in.end && in.hover) {
        lo = std::min(*in.start, *in.hover);
        hi = std::max(*in.start, *in.hover);
    }
    QList<PvCalendarCell> out;
    for (const QDate &d : pvMonthGrid(in.month)) {
        PvCalendarCell c;
        c.day = d;
        c.outside = d.month() != in.month.month() || d.year() != in.month.year();
        c.disabled = in.maxDate && d > *in.maxDate;
        c.isStart = lo && d == *lo;
        c.isEnd = hi && d == *hi;
        c.inRange = lo && hi && d >= *lo && d <= *hi && !c.isStart && !c.isEnd;
        c.isToday = d == in.today;
        out << c;
    }
    return out;
}

PvRangeCalendar::PvRangeCalendar(PvCalendarInput input, QWidget *parent) : QWidget(parent), _in(std::move(input))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void PvRangeCalendar::setInput(PvCalendarInput input)
{
    _in = std::move(input);
    update();
}

qreal PvRangeCalendar::gridTop() const { return 16 + 8; }

QRectF PvRangeCalendar::cellRect(int index) const
{
    const qreal w = width() / 7.0;
    const int r = index / 7, c = index % 7;
    return QRectF(c * w, gridTop() + r * (cellHeight + 4) + 2, w, cellHeight);
}

QSize PvRangeCalendar::sizeHint() const { return QSize(7 * 44, int(gridTop() + 6 * (cellHeight + 4))); }
QSize PvRangeCalendar::minimumSizeHint() const { return QSize(7 * 32, sizeHint().height()); }

int PvRangeCalendar::indexAt(QPointF pos) const
{
    for (int i = 0; i < 42; ++i)
        if (cellRect(i).contains(pos))
            return i;
    return -1;
}

void PvRangeCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position());
    const auto cells = pvCalendarCells(_in);
    const int enabled = i >= 0 && !cells.at(i).disabled ? i : -1;
    if (enabled == _hovered)
        return;
    _hovered = enabled;
    update();
    if (onHover)
        onHover(enabled >= 0 ? std::optional<QDate>(cells.at(enabled).day) : std::nullopt);
}

void PvRangeCalendar::leaveEvent(QEvent *)
{
    if (_hovered < 0)
        return;
    _hovered = -1;
    update();
    if (onHover)
        onHover(std::nullopt);
}

void PvRangeCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int i = indexAt(event->position());
    if (i < 0)
        return;
    const auto cells = pvCalendarCells(_in);
    if (cells.at(i).disabled || !onTap)
        return;
    onTap(cells.at(i).day);
}

QDate PvRangeCalendar::keyDay() const
{
    const QList<QDate> grid = pvMonthGrid(_in.month);
    if (_keyDay.isValid() && grid.contains(_keyDay))
        return _keyDay;
    // Where a person would start: the chosen start, else today, else the 1st.
    for (const std::optional<QDate> &day : {_in.start, std::optional<QDate>(_in.today)})
        if (day && day->isValid() && day->year() == _in.month.year() && day->month() == _in.month.month())
            return *day;
    return QDate(_in.month.year(), _in.month.month(), 1);
}

void PvRangeCalendar::moveKeyDay(QDate to)
{
    if (!to.isValid())
        return;
    const bool sameMonth = to.year() == _in.month.year() && to.month() == _in.month.month();
    if (!sameMonth) {
        if (onMonth) {
            _keyDay = to;
            onMonth(to);
        } else if (pvMonthGrid(_in.month).contains(to)) {
            _keyDay = to;
        }
    } else {
        _keyDay = to;
    }
    update();
    if (onHover && (!_in.maxDate || keyDay() <= *_in.maxDate))
        onHover(keyDay());
}

void PvRangeCalendar::keyPressEvent(QKeyEvent *event)
{
    const QDate at = keyDay();
    QDate to;
    switch (event->key()) {
    case Qt::Key_Left: to = at.addDays(-1); break;
    case Qt::Key_Right: to = at.addDays(1); break;
    case Qt::Key_Up: to = at.addDays(-7); break;
    case Qt::Key_Down: to = at.addDays(7); break;
    case Qt::Key_PageUp: to = at.addMonths(-1); break;
    case Qt::Key_PageDown: to = at.addMonths(1); break;
    case Qt::Key_Home: to = at.addDays(1 - at.dayOfWeek()); break;
    case Qt::Key_End: to = at.addDays(7 - at.dayOfWeek()); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat() && onTap && (!_in.maxDate || at <= *_in.maxDate))
            onTap(at);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveKeyDay(to);
    event->accept();
}

void PvRangeCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PvRangeCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PvRangeCalendar::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const bool dark = t.isDark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString lang = pvCalendarLanguage();
    const QStringList names = pvWeekdayNames(lang);
    const qreal w = width() / 7.0;
    PvTextStyle head = PvText::sans(11, dark ? t.textMuted : PvFixed::color(PvFixed::slate400),
                                    {.weight = 600, .height = 1.3, .letterSpacing = 0.44});
    for (int c = 0; c < 7; ++c)
        pvDrawText(p, QRectF(c * w, 0, w, 16), head, names.at(c).toUpper(), Qt::AlignCenter);

    const auto cells = pvCalendarCells(_in);
    const QColor indigo = PvFixed::color(PvFixed::indigo500);
    for (int i = 0; i < cells.size(); ++i) {
        const PvCalendarCell &cell = cells.at(i);
        const QRectF box = cellRect(i);
        const bool end = cell.isStart || cell.isEnd;
        int weight = 500;
        QColor ink = dark ? t.text : PvFixed::color(PvFixed::slate700);
        if (end) {
            QPainterPath path;
            const qreal r = 12;
            if (cell.single()) {
                path = pvRoundedPath(box, r);
            } else {
                // Rounded on the outer side of the range only.
                path.addRoundedRect(box, r, r);
                const QRectF square = cell.isStart ? QRectF(box.center().x(), box.top(), box.width() / 2, box.height())
                                                   : QRectF(box.left(), box.top(), box.width() / 2, box.height());
                QPainterPath sq;
                sq.addRect(square);
                path = path.united(sq);
            }
            pvPaintShadow(p, path, PvFixed::color(PvFixed::rangeCapShadow), QPointF(0, 4), 12);
            QLinearGradient g(box.topLeft(), box.bottomRight());
            g.setColorAt(0, indigo);
            g.setColorAt(1, PvFixed::color(PvFixed::violet500));
            p.fillPath(path, g);
            ink = PvFixed::color(PvFixed::white);
            weight = 600;
        } else if (cell.inRange) {
            p.fillRect(box, PvFixed::color(dark ? PvFixed::rangeBandDark : PvFixed::rangeBandLight));
        } else if (i == _hovered && !cell.disabled) {
            p.fillPath(pvRoundedPath(box, 12), dark ? t.hoverStrong : PvFixed::color(PvFixed::slate100));
        } else {
            p.setPen(QPen(dark ? t.divider : PvFixed::color(PvFixed::gray100), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        if (cell.isToday && !end) {
            p.setPen(QPen(dark ? PvFixed::color(PvFixed::indigo400) : indigo, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(pvRoundedPath(box.adjusted(0.75, 0.75, -0.75, -0.75), 12));
            weight = 700;
        }
        if (!end) {
            if (cell.disabled)
                ink = cell.inRange ? (dark ? pvAlpha(t.textFaint, 0.95) : PvFixed::color(PvFixed::slate500))
                                   : (dark ? pvAlpha(t.textFaint, 0.95) : PvFixed::color(PvFixed::slate400));
            else if (cell.outside)
                ink = dark ? t.textFaint : PvFixed::color(PvFixed::slate400);
        }
        pvDrawText(p, box, PvText::sans(13, ink, {.weight = weight, .height = 1.0}), QString::number(cell.day.day()),
                   Qt::AlignCenter);
        if (hasFocus() && cell.day == keyDay())
            pvPaintFocusRing(p, box, 12, t.focusRing, t.surface);
    }
}

} // namespace pv
