#include "features/common/calendar/mobile_month_views.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/calendar/calendar_helpers.h"
#include "features/common/calendar/calendar_style.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/phone/mobile_form_style.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

constexpr int kDaysTop = calendar_style::daysTop;
constexpr int kMiniRowHeight = calendar_style::miniRowHeight;
constexpr int kGridRows = 6;

QDate firstOfMonth(const QDateTime &month)
{
    const QDate date = month.date();
    return QDate(date.year(), date.month(), 1);
}

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QString untitled(const QString &title)
{
    return title.isEmpty() ? pv::tr("(Sans titre)") : title;
}

} // namespace

MonthCellChips monthCellChips(qreal cellHeight, int events)
{
    const int fit = std::max(0, static_cast<int>(std::floor((cellHeight - 26) / 15)));
    if (events > std::min(fit, 3)) {
        const int shown = std::max(std::min(fit - 1, 3), 0);
        return {shown, events - shown};
    }
    return {events, 0};
}

QStringList mobileWeekdayInitials()
{
    QStringList initials;
    for (QString name : agendaNames(QStringLiteral("E"))) {
        name.remove(QLatin1Char('.'));
        initials << name.left(1).toUpper();
    }
    return initials;
}

// The weekday initials and the day cells of both month views: painted in one
// widget so that a month costs one paint, not 42 child widgets.
class MobileMonthDays : public QWidget
{
public:
    enum class Mode { mini, grid };

    MobileMonthDays(Mode mode, const QDateTime &month, std::optional<QDate> selected,
                    const QList<AgendaEvent> &events, std::function<void(QDateTime)> onDayTap, QWidget *parent)
        : QWidget(parent), _mode(mode), _month(firstOfMonth(month)), _selected(selected),
          _map(agendaByDay(events)), _onDayTap(std::move(onDayTap)), _initials(mobileWeekdayInitials())
    {
        _first = weekStart(midnight(_month)).date();
        const QDate nextMonth = _month.addMonths(1);
        _rows = mode == Mode::grid ? kGridRows : static_cast<int>((_first.daysTo(nextMonth) + 6) / 7);
        if (mode == Mode::mini)
            setFixedHeight(kDaysTop + _rows * kMiniRowHeight);
        else
            setMinimumHeight(kDaysTop + kGridRows * calendar_style::gridRowMinHeight);
        setCursor(Qt::PointingHandCursor);
    }

    int rows() const { return _rows; }
    QDate first() const { return _first; }
    const AgendaDayMap &map() const { return _map; }

    qreal rowHeight() const
    {
        return _mode == Mode::mini ? kMiniRowHeight : (height() - kDaysTop) / qreal(kGridRows);
    }

    QRectF cell(int index) const
    {
        const qreal w = width() / 7.0;
        const qreal h = rowHeight();
        return QRectF((index % 7) * w, kDaysTop + (index / 7) * h, w, h);
    }

    int indexOf(const QDate &day) const
    {
        const qint64 index = _first.daysTo(day);
        return index >= 0 && index < _rows * 7 ? static_cast<int>(index) : -1;
    }

    int indexAt(const QPointF &point) const
    {
        if (point.y() < kDaysTop || width() <= 0)
            return -1;
        const int col = std::clamp(static_cast<int>(point.x() / (width() / 7.0)), 0, 6);
        const int row = static_cast<int>((point.y() - kDaysTop) / rowHeight());
        return row >= 0 && row < _rows ? row * 7 + col : -1;
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        _pressed = event->button() == Qt::LeftButton ? indexAt(event->position()) : -1;
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = indexAt(event->position());
        const bool tapped = _pressed >= 0 && index == _pressed && event->button() == Qt::LeftButton;
        _pressed = -1;
        if (tapped && _onDayTap)
            _onDayTap(midnight(_first.addDays(index)));
    }

    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintInitials(p, t);
        const QDate today = Clock::instance().now().toLocalTime().date();
        for (int i = 0; i < _rows * 7; ++i) {
            const QDate day = _first.addDays(i);
            if (_mode == Mode::mini)
                paintMiniCell(p, t, cell(i), day, today);
            else
                paintGridCell(p, t, cell(i), i % 7 == 0, day, today);
        }
    }

private:
    void paintInitials(QPainter &p, const PvTheme &t)
    {
        p.setFont(PvText::sans(9, t.textMuted, {.weight = 700, .height = 1.25}).font());
        p.setPen(t.textMuted);
        const qreal w = width() / 7.0;
        for (int i = 0; i < 7 && i < _initials.size(); ++i)
            p.drawText(QRectF(i * w, 0, w, calendar_style::initialsHeight), Qt::AlignCenter, _initials.at(i));
    }

    void paintMiniCell(QPainter &p, const PvTheme &t, const QRectF &cell, const QDate &day, const QDate &today)
    {
        const QColor accent = pvMobileAccent(this);
        const bool inMonth = day.month() == _month.month() && day.year() == _month.year();
        const bool selected = _selected && *_selected == day;
        const bool isToday = day == today;
        const QRectF circle(cell.center().x() - 14, cell.top() + 4, 28, 28);
        QColor ink = inMonth ? t.text : t.textFaint;
        int weight = 500;
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(circle);
            ink = t.inkOnDeep;
            weight = 700;
        } else if (isToday) {
            p.setPen(QPen(accent, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
            ink = accent;
            weight = 700;
        }
        p.setFont(PvText::sm(ink, weight).font());
        p.setPen(ink);
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));

        const QList<AgendaEvent> &events = _map.on(midnight(day));
        const int dots = std::min<int>(events.size(), 3);
        if (dots == 0)
            return;
        constexpr qreal dot = 4, gap = 1;
        const qreal band = dots * dot + (dots - 1) * gap;
        qreal x = cell.center().x() - band / 2;
        const qreal y = circle.bottom() + 1; // centred in the 6-point band
        p.setPen(Qt::NoPen);
        for (int i = 0; i < dots; ++i, x += dot + gap) {
            p.setBrush(agendaColor(events.at(i).color));
            p.drawEllipse(QRectF(x, y, dot, dot));
        }
    }

    void paintGridCell(QPainter &p, const PvTheme &t, const QRectF &cell, bool firstOfRow, const QDate &day,
                       const QDate &today)
    {
        const QColor line = t.border;
        p.setPen(QPen(line, 1));
        p.drawLine(QPointF(cell.left(), cell.top() + 0.5), QPointF(cell.right(), cell.top() + 0.5));
        if (!firstOfRow) {
            p.setPen(QPen(pvAlpha(line, 0.6), 1));
            p.drawLine(QPointF(cell.left() + 0.5, cell.top()), QPointF(cell.left() + 0.5, cell.bottom()));
        }

        const bool inMonth = day.month() == _month.month() && day.year() == _month.year();
        const QRectF inner = cell.adjusted(2, 3, -2, -2);
        const QRectF circle(inner.center().x() - 11, inner.top(), 22, 22);
        QColor ink = inMonth ? t.text : t.textFaint;
        if (day == today) {
            p.setPen(Qt::NoPen);
            p.setBrush(pvMobileAccent(this));
            p.drawEllipse(circle);
            ink = t.inkOnDeep;
        }
        p.setFont(PvText::xs(ink, 600).font());
        p.setPen(ink);
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));

        const QList<AgendaEvent> &events = _map.on(midnight(day));
        const MonthCellChips chips = monthCellChips(cell.height(), events.size());
        const PvTextStyle chipText = PvText::sans(9, {}, {.weight = 600, .height = 1.3});
        const qreal chipHeight = chipText.lineHeightPx() + 2;
        qreal y = circle.bottom() + 2;
        for (int i = 0; i < chips.shown; ++i) {
            const QColor full = agendaColor(events.at(i).color);
            const QRectF chip(inner.left(), y, inner.width(), chipHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(pvAlpha(full, inMonth ? 1.0 : 0.45));
            p.drawRoundedRect(chip, 3, 3);
            p.save();
            p.setClipRect(chip.adjusted(3, 0, -3, 0));
            p.setFont(chipText.font());
            p.setPen(agendaOnColor(full));
            p.drawText(chip.adjusted(3, 1, 0, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       untitled(events.at(i).title));
            p.restore();
            y += chipHeight + 2;
        }
        if (chips.hidden > 0) {
            const PvTextStyle more = PvText::sans(9, t.textMuted, {.weight = 700});
            p.setFont(more.font());
            p.setPen(t.textMuted);
            p.drawText(QRectF(inner.left(), y, inner.width(), more.lineHeightPx()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QStringLiteral("+") + QString::number(chips.hidden));
        }
    }

    Mode _mode;
    QDate _month;
    std::optional<QDate> _selected;
    AgendaDayMap _map;
    std::function<void(QDateTime)> _onDayTap;
    QStringList _initials;
    QDate _first;
    int _rows = 0;
    int _pressed = -1;
};

MobileMiniMonth::MobileMiniMonth(const QDateTime &month, const QDateTime &selected, const QList<AgendaEvent> &events,
                                 Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
{
    const PvTheme &t = PvTheme::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(QMargins());
    column->setSpacing(PvSpace::none);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(QMargins());
    PvIconButtonOptions chevron;
    chevron.color = t.textSecondary;
    chevron.tooltip = QStringLiteral("Mois précédent");
    _previous = new PvIconButton(PvIconData{0xE5CB}, callbacks.onPrevious, chevron, this);
    chevron.tooltip = QStringLiteral("Mois suivant");
    _next = new PvIconButton(PvIconData{0xE5CC}, callbacks.onNext, chevron, this);
    _title = new PvLabel(mobileAgendaMonthTitle(month),
                         [](const PvTheme &theme) { return PvText::sans(15, theme.text, {.weight = 700}); }, 1, this);
    _title->setAlignment(Qt::AlignCenter);
    header->addWidget(_previous);
    header->addWidget(_title, 1);
    header->addWidget(_next);
    column->addLayout(header);
    _days = new MobileMonthDays(MobileMonthDays::Mode::mini, month, selected.date(), events,
                                std::move(callbacks.onDayTap), this);
    column->addWidget(_days);
}

int MobileMiniMonth::rowCount() const { return _days->rows(); }

QDateTime MobileMiniMonth::firstDay() const { return midnight(_days->first()); }

QRect MobileMiniMonth::cellRect(const QDateTime &day) const
{
    const int index = _days->indexOf(day.date());
    return index < 0 ? QRect() : _days->cell(index).toRect().translated(_days->pos());
}

int MobileMiniMonth::dotCount(const QDateTime &day) const
{
    return std::min<int>(_days->map().on(day).size(), 3);
}

QString MobileMiniMonth::title() const { return _title->text(); }

MobileMonthGrid::MobileMonthGrid(const QDateTime &month, const QList<AgendaEvent> &events,
                                 std::function<void(QDateTime)> onDayTap, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(QMargins());
    _days = new MobileMonthDays(MobileMonthDays::Mode::grid, month, std::nullopt, events, std::move(onDayTap), this);
    column->addWidget(_days);
}

QDateTime MobileMonthGrid::firstDay() const { return midnight(_days->first()); }

QRect MobileMonthGrid::cellRect(const QDateTime &day) const
{
    const int index = _days->indexOf(day.date());
    return index < 0 ? QRect() : _days->cell(index).toRect().translated(_days->pos());
}

MonthCellChips MobileMonthGrid::chipsOf(const QDateTime &day) const
{
    const int index = _days->indexOf(day.date());
    if (index < 0)
        return {};
    return monthCellChips(_days->cell(index).height(), _days->map().on(day).size());
}

namespace {

PvTextStyle chipStyle(bool compact, const QColor &ink)
{
    return PvText::sans(compact ? 10.5 : 12, ink, {.weight = 600});
}

} // namespace

AgendaAllDayChip::AgendaAllDayChip(const AgendaEvent &event, bool compact, std::function<void()> onTap,
                                   QWidget *parent)
    : QWidget(parent), _event(event), _compact(compact), _hover(new PvHover(this))
{
    _hover->setOnTap(std::move(onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString AgendaAllDayChip::shownTitle() const { return untitled(_event.title); }

QColor AgendaAllDayChip::background() const { return agendaColor(_event.color); }

QSize AgendaAllDayChip::sizeHint() const
{
    const PvTextStyle style = chipStyle(_compact, {});
    const QFontMetricsF metrics(style.font());
    const qreal padX = _compact ? 4 : 8;
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(shownTitle()) + 2 * padX + 4)),
                 static_cast<int>(std::ceil(metrics.height() + 6 + 2)));
}

void AgendaAllDayChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -1);
    const QColor fill = background();
    const QPainterPath path = pvRoundedPath(box, 5);
    p.fillPath(path, fill);
    if (_hover->pressed())
        p.fillPath(path, pvAlpha(agendaOnColor(fill), 0.12)); // tap feedback
    const QColor ink = agendaOnColor(fill);
    const PvTextStyle style = chipStyle(_compact, ink);
    p.setFont(style.font());
    p.setPen(ink);
    const QRectF text = box.adjusted(_compact ? 4 : 8, 3, _compact ? -4 : -8, -3);
    p.setClipPath(path);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(style.font()).elidedText(shownTitle(), Qt::ElideRight, text.width()));
}

} // namespace pv
