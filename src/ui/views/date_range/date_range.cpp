#include "ui/views/date_range/date_range.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/views/calendar/range_calendar.h"
#include "ui/views/layout/view_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace pv {

// ---- Presets and formats ------------------------------------------------------

QString pvDatePresetName(PvDatePreset preset)
{
    static const char *names[] = {"today", "last7", "last30", "thisMonth", "lastMonth",
                                  "thisQuarter", "thisYear", "all", "custom"};
    return QStringLiteral("PvDatePreset.") + QLatin1String(names[int(preset)]);
}

PvOptionalRange PvDatePresetLabel::range(PvDatePreset preset, const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    switch (preset) {
    case PvDatePreset::today:
        return PvDateRange{today, today};
    case PvDatePreset::last7:
        return PvDateRange{today.addDays(-6), today};
    case PvDatePreset::last30:
        return PvDateRange{today.addDays(-29), today};
    case PvDatePreset::thisMonth:
        return PvDateRange{first, today};
    case PvDatePreset::lastMonth: {
        const QDate previous = first.addMonths(-1);
        return PvDateRange{previous, first.addDays(-1)};
    }
    case PvDatePreset::thisQuarter:
        return PvDateRange{QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1), today};
    case PvDatePreset::thisYear:
        return PvDateRange{QDate(today.year(), 1, 1), today};
    case PvDatePreset::all:
    case PvDatePreset::custom:
        return std::nullopt;
    }
    return std::nullopt;
}

PvOptionalRange PvDatePresetLabel::range(PvDatePreset preset) { return range(preset, pvToday()); }

QString PvDatePresetLabel::shortLabel(PvDatePreset preset)
{
    switch (preset) {
    case PvDatePreset::today:
        return pv::tr(QStringLiteral("Aujourd'hui"));
    case PvDatePreset::last7:
        return QStringLiteral("7J");
    case PvDatePreset::last30:
        return QStringLiteral("30J");
    case PvDatePreset::thisMonth:
        return pv::tr(QStringLiteral("Mois"));
    case PvDatePreset::lastMonth:
        return QStringLiteral("M-1");
    case PvDatePreset::thisQuarter:
        return pv::tr(QStringLiteral("Trim."));
    case PvDatePreset::thisYear:
        return pv::tr(QStringLiteral("Année"));
    case PvDatePreset::all:
        return pv::tr(QStringLiteral("Tout"));
    case PvDatePreset::custom:
        return pv::tr(QStringLiteral("Perso"));
    }
    return {};
}

PvIconData PvDatePresetLabel::icon(PvDatePreset preset)
{
    switch (preset) {
    case PvDatePreset::today:
        return PvIconData{0xE430}; // wb_sunny
    case PvDatePreset::last7:
        return PvIconData{0xE935}; // calendar_today
    case PvDatePreset::last30:
        return PvIconData{0xEBCC}; // calendar_month
    case PvDatePreset::thisMonth:
        return PvIconData{0xE616}; // event_note
    case PvDatePreset::lastMonth:
        return PvIconData{0xE889}; // history
    case PvDatePreset::thisQuarter:
        return PvIconData{0xE916}; // date_range
    case PvDatePreset::thisYear:
        return PvIconData{0xE878}; // event
    case PvDatePreset::all:
        return PvIconData{0xEB3D}; // all_inclusive
    case PvDatePreset::custom:
        return PvIconData{0xE429}; // tune
    }
    return {};
}

QList<PvDatePreset> pvDefaultPresets()
{
    return {PvDatePreset::today,     PvDatePreset::last7,    PvDatePreset::last30, PvDatePreset::thisMonth,
            PvDatePreset::lastMonth, PvDatePreset::thisYear, PvDatePreset::all};
}

namespace {
QString twoDigits(int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }
} // namespace

QString pvFormatDate(const QDate &date)
{
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

QString pvFormatDayMonth(const QDate &date)
{
    return twoDigits(date.day()) + QLatin1Char(' ') + pvShortMonthName(date.month(), pvCalendarLanguage());
}

QString pvFormatDayMonthYear(const QDate &date) { return pvFormatDayMonth(date) + QLatin1Char(' ') + QString::number(date.year()); }

QString pvFormatRange(const PvOptionalRange &range)
{
    if (!range)
        return pv::tr(QStringLiteral("Toutes les dates"));
    return pvFormatDayMonth(range->start) + QStringLiteral(" → ") + pvFormatDayMonthYear(range->end);
}

std::optional<PvDatePreset> pvDetectPreset(const std::optional<QDate> &start, const std::optional<QDate> &end,
                                           const QList<PvDatePreset> &presets, const QDate &today)
{
    if (!start || !end)
        return presets.contains(PvDatePreset::all) ? std::optional(PvDatePreset::all) : std::nullopt;
    for (PvDatePreset p : presets) {
        const auto r = PvDatePresetLabel::range(p, today);
        if (r && r->start == *start && r->end == *end)
            return p;
    }
    return std::nullopt;
}

// ---- Private pieces of the picker ---------------------------------------------

namespace {

QLinearGradient accentGradient(const QRectF &box)
{
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
    g.setColorAt(1, PvFixed::color(PvFixed::violet500));
    return g;
}

class PresetCard : public QWidget
{
public:
    PresetCard(PvDatePreset preset, bool selected, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent), _preset(preset), _selected(selected), _hover(new PvHover(this))
    {
        setMinimumHeight(56);
        setObjectName(pvDatePresetName(preset));
        _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    QSize sizeHint() const override { return QSize(64, 56); }
    bool selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = pvRoundedPath(box, 12);
        QColor ink, label;
        if (_selected) {
            pvPaintShadow(p, path, PvFixed::color(PvFixed::glow), QPointF(0, 4), 10);
            p.fillPath(path, accentGradient(box));
            ink = label = PvFixed::color(PvFixed::white);
        } else if (_hover->hovered()) {
            p.fillPath(path, t.isDark ? t.accentSoft : PvFixed::color(PvFixed::violet50));
            p.setPen(QPen(PvFixed::color(t.isDark ? PvFixed::indigo400 : PvFixed::indigo500), 1));
            p.drawPath(path);
            ink = label = PvFixed::color(t.isDark ? PvFixed::indigo300 : PvFixed::indigo500);
        } else {
            p.fillPath(path, t.surface);
            p.setPen(QPen(t.border, 1));
            p.drawPath(path);
            ink = t.isDark ? t.textMuted : PvFixed::color(PvFixed::slate400);
            label = t.isDark ? t.textSecondary : PvFixed::color(PvFixed::slate500);
        }
        pvPaintIcon(p, QRectF(0, 9, width(), 20), PvDatePresetLabel::icon(_preset), 18, ink);
        PvTextStyle style = PvText::sans(11, label, {.weight = 600});
        const QString text = PvDatePresetLabel::shortLabel(_preset);
        const qreal w = pvTextWidth(style, text);
        if (w > width() - 8 && w > 0)
            style.size = std::max<qreal>(7, 11 * (width() - 8) / w);
        pvDrawText(p, QRectF(4, 32, width() - 8, 16), style, text, Qt::AlignCenter);
    }

private:
    PvDatePreset _preset;
    bool _selected;
    PvHover *_hover;
};

class SquareButton : public QWidget
{
public:
    SquareButton(PvIconData icon, qreal size, bool filled, const QString &tooltip, std::function<void()> onTap,
                 QWidget *parent = nullptr)
        : QWidget(parent), _icon(icon), _size(size), _filled(filled), _hover(new PvHover(this))
    {
        setFixedSize(int(size), int(size));
        setToolTip(pv::tr(tooltip));
        setAccessibleName(pv::tr(tooltip));
        _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal scale = _hover->pressed() ? 0.95 : 1;
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.translate(-width() / 2.0, -height() / 2.0);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = pvRoundedPath(box, 10);
        const QColor soft = t.isDark ? t.hoverStrong : PvFixed::color(PvFixed::slate100);
        const QColor softer = t.isDark ? t.accentSoft : PvFixed::color(PvFixed::slate200);
        if (_filled) {
            p.fillPath(path, _hover->hovered() ? soft : t.surface);
            p.setPen(QPen(t.border, 1));
            p.drawPath(path);
        } else {
            p.fillPath(path, _hover->hovered() ? softer : soft);
        }
        const QColor ink = _hover->hovered() ? t.text : (t.isDark ? t.textSecondary : PvFixed::color(PvFixed::slate500));
        pvPaintIcon(p, rect(), _icon, _size * 0.55, ink);
    }

private:
    PvIconData _icon;
    qreal _size;
    bool _filled;
    PvHover *_hover;
};

class ApplyButton : public QWidget
{
public:
    ApplyButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent), _label(label), _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("apply"));
        setFixedHeight(40);
        _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    QSize sizeHint() const override
    {
        return QSize(int(pvTextWidth(PvText::sans(13, {}, {.weight = 600}), pv::tr(_label))) + 15 + 8 + 36, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool lift = _hover->hovered() && !_hover->pressed();
        const QRectF box = QRectF(rect()).adjusted(1, lift ? 1 : 2, -1, lift ? -3 : -2);
        const QPainterPath path = pvRoundedPath(box, 12);
        pvPaintShadow(p, path, PvFixed::color(PvFixed::glow), QPointF(0, lift ? 4 : 2), lift ? 10 : 6);
        p.fillPath(path, accentGradient(box));
        const QColor white = PvFixed::color(PvFixed::white);
        const PvTextStyle style = PvText::sans(13, white, {.weight = 600});
        const QString text = pv::tr(_label);
        const qreal w = 15 + 8 + pvTextWidth(style, text);
        const qreal x = box.center().x() - w / 2;
        pvPaintIcon(p, QRectF(x, box.top(), 15, box.height()), PvIconData{0xE5CA}, 15, white);
        pvDrawText(p, QRectF(x + 23, box.top(), w - 23 + 2, box.height()), style, text, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QString _label;
    PvHover *_hover;
};

class RangeBox : public QWidget
{
public:
    explicit RangeBox(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(40); }
    void setText(const QString &text)
    {
        _text = text;
        update();
    }
    const QString &text() const { return _text; }
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
        p.fillPath(path, t.surface);
        p.setPen(QPen(t.border, 1));
        p.drawPath(path);
        pvDrawText(p, rect(), PvText::sans(14, t.text, {.weight = 600}), pv::tr(_text), Qt::AlignCenter);
    }

private:
    QString _text;
};

// A band on the picker's muted background.
class Band : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.fillRect(rect(), t.isDark ? pvAlpha(t.surfaceAlt, 0.6) : PvFixed::color(PvFixed::pickerBand));
    }
};

} // namespace

// ---- Picker -------------------------------------------------------------------

int PvDateRangePicker::cardsPerRow(qreal width, int count) { return width >= 420 ? std::max(1, count) : 4; }

PvDateRangePicker::PvDateRangePicker(PvDateRangePickerOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options))
{
    setFocusPolicy(Qt::StrongFocus);
    if (_o.range) {
        _start = _o.range->start;
        _end = _o.range->end;
    }
    _preset = pvDetectPreset(_start, _end, _o.presets, pvToday());
    const QDate anchor = _start ? *_start : _end ? *_end : pvToday();
    _month = QDate(anchor.year(), anchor.month(), 1);

    const bool phone = PvBreakpoint::of(parent) == PvBreakpoint::mobile;
    const int pad = phone ? 14 : 20;
    auto *lay = pvColumnLayout(this);

    // Header: icon, title, close.
    auto *header = new QWidget;
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(pad, PvSpace::s3_5, pad, PvSpace::s3);
    hh->setSpacing(PvSpace::s2_5);
    hh->addWidget(new PvIcon(PvIconData{0xE614}, 18,
                             PvFixed::color(PvTheme::of(this).isDark ? PvFixed::indigo400 : PvFixed::indigo500)));
    hh->addWidget(PvLabel::translated(_o.title, [](const PvTheme &t) { return PvText::sans(15, t.text, {.weight = 600}); }), 1);
    auto *close = new SquareButton(PvIconData{0xE5CD}, 32, true, PV_TR_NOOP(QStringLiteral("Fermer")), [this] { this->close(); });
    close->setObjectName(QStringLiteral("close"));
    hh->addWidget(close);
    lay->addWidget(header);

    auto *cardsBand = new Band;
    auto *cb = new QVBoxLayout(cardsBand);
    cb->setContentsMargins(pad, PvSpace::s3, pad, PvSpace::s3);
    _cards = new QWidget;
    new QGridLayout(_cards);
    _cards->layout()->setContentsMargins(QMargins());
    cb->addWidget(_cards);
    lay->addWidget(cardsBand);

    auto *monthBar = new QWidget;
    auto *mb = new QHBoxLayout(monthBar);
    mb->setContentsMargins(pad, PvSpace::s3, pad, PvSpace::s2);
    auto *prev = new SquareButton(PvIconData{0xE5CB}, 36, false, PV_TR_NOOP(QStringLiteral("Mois précédent")), [this] { shiftMonth(-1); });
    prev->setObjectName(QStringLiteral("previous-month"));
    mb->addWidget(prev);
    auto *monthLabel = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sans(15, t.text, {.weight = 600}); });
    monthLabel->setAlignment(Qt::AlignCenter);
    _monthLabel = monthLabel;
    mb->addWidget(monthLabel, 1);
    auto *next = new SquareButton(PvIconData{0xE5CC}, 36, false, PV_TR_NOOP(QStringLiteral("Mois suivant")), [this] { shiftMonth(1); });
    next->setObjectName(QStringLiteral("next-month"));
    mb->addWidget(next);
    lay->addWidget(monthBar);

    PvCalendarInput in;
    in.month = _month;
    in.today = pvToday();
    _calendar = new PvRangeCalendar(in);
    _calendar->onTap = [this](QDate d) { tapDay(d); };
    _calendar->onMonth = [this](QDate d) {
        shiftMonth((d.year() - _month.year()) * 12 + d.month() - _month.month());
    };
    _calendar->onHover = [this](std::optional<QDate> d) {
        // A day keeps the preview; leaving the calendar as a whole clears it.
        if (d)
            hoverDay(d);
        else if (!_calendar->underMouse())
            hoverDay(std::nullopt);
    };
    auto *calWrap = new QWidget;
    auto *cw = new QVBoxLayout(calWrap);
    cw->setContentsMargins(pad, PvSpace::none, pad, PvSpace::s3);
    cw->addWidget(_calendar);
    lay->addWidget(calWrap);

    auto *footer = new Band;
    auto *fv = new QVBoxLayout(footer);
    fv->setContentsMargins(pad, PvSpace::s3, pad, PvSpace::s3_5);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(PvSpace::s2);
    auto *startBox = new RangeBox;
    startBox->setObjectName(QStringLiteral("start-box"));
    auto *endBox = new RangeBox;
    endBox->setObjectName(QStringLiteral("end-box"));
    _startBox = startBox;
    _endBox = endBox;
    boxes->addWidget(startBox, 1);
    boxes->addWidget(new PvIcon(PvIconData{0xE5C8}, 16, PvTheme::of(this).textFaint));
    boxes->addWidget(endBox, 1);
    auto *applyButton = new ApplyButton(_o.applyLabel, [this] { apply(); });
    if (phone) {
        fv->addLayout(boxes);
        fv->addSpacing(PvSpace::s2_5);
        fv->addWidget(applyButton);
    } else {
        boxes->addStretch();
        boxes->addWidget(applyButton);
        fv->addLayout(boxes);
    }
    lay->addWidget(footer);
    refresh();
}

void PvDateRangePicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void PvDateRangePicker::refresh()
{
    auto *grid = static_cast<QGridLayout *>(_cards->layout());
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const int count = int(_o.presets.size());
    const qreal width = std::max(_cards->width(), 480);
    const int perRow = cardsPerRow(width, count);
    grid->setHorizontalSpacing(perRow == count && width >= 420 ? PvSpace::s1_5 : PvSpace::s2);
    grid->setVerticalSpacing(PvSpace::s2);
    for (int i = 0; i < count; ++i) {
        const PvDatePreset p = _o.presets.at(i);
        grid->addWidget(new PresetCard(p, _preset == p, [this, p] { pickPreset(p); }), i / perRow, i % perRow);
    }
    for (int c = 0; c < perRow; ++c)
        grid->setColumnStretch(c, 1);

    static_cast<PvLabel *>(_monthLabel)->setText(pvMonthLabel(_month));
    PvCalendarInput in;
    in.month = _month;
    in.start = _start;
    in.end = _end;
    in.hover = _end ? std::nullopt : _hover;
    in.maxDate = _o.maxDate;
    in.today = pvToday();
    _calendar->setInput(in);
    static_cast<RangeBox *>(_startBox)->setText(_start ? pvFormatDate(*_start) : QStringLiteral("-"));
    static_cast<RangeBox *>(_endBox)->setText(_end ? pvFormatDate(*_end) : QStringLiteral("-"));
}

void PvDateRangePicker::pickPreset(PvDatePreset preset)
{
    _preset = preset;
    const auto r = PvDatePresetLabel::range(preset);
    _start = r ? std::optional(r->start) : std::nullopt;
    _end = r ? std::optional(r->end) : std::nullopt;
    _hover.reset();
    if (r)
        _month = QDate(r->start.year(), r->start.month(), 1);
    refresh();
}

void PvDateRangePicker::tapDay(const QDate &day)
{
    if (!_start || _end) {
        _start = day;
        _end.reset();
    } else if (day < *_start) {
        _start = day;
    } else {
        _end = day;
    }
    if (!_end) {
        _preset.reset();
    } else {
        _preset = pvDetectPreset(_start, _end, _o.presets, pvToday());
        if (_preset == PvDatePreset::all)
            _preset.reset();
    }
    refresh();
}

void PvDateRangePicker::hoverDay(const std::optional<QDate> &day)
{
    if (day == _hover)
        return;
    _hover = day;
    refresh();
}

void PvDateRangePicker::shiftMonth(int months)
{
    _month = _month.addMonths(months);
    refresh();
}

PvDateRangeResult PvDateRangePicker::result() const
{
    PvDateRangeResult r;
    if (_start && _end)
        r.range = PvDateRange{*_start, *_end};
    else if (_start)
        r.range = PvDateRange{*_start, *_start};
    r.preset = _preset ? *_preset : (r.range ? PvDatePreset::custom : PvDatePreset::all);
    return r;
}

void PvDateRangePicker::apply()
{
    const PvDateRangeResult r = result();
    if (_o.onApply) {
        auto fn = _o.onApply;
        fn(r);
        return;
    }
    PvOverlayEntry::popFrom(this, QVariant::fromValue(r));
}

void PvDateRangePicker::close()
{
    if (auto *entry = PvOverlayEntry::of(this))
        entry->pop(std::nullopt);
}

void PvDateRangePicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        shiftMonth(-1);
        break;
    case Qt::Key_Right:
        shiftMonth(1);
        break;
    case Qt::Key_Up:
        shiftMonth(-12);
        break;
    case Qt::Key_Down:
        shiftMonth(12);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        apply();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---- Button -------------------------------------------------------------------

PvDateRangeButton::PvDateRangeButton(PvOptionalRange range, std::function<void(PvOptionalRange, PvDatePreset)> onChanged,
                                     PvDateRangeButtonOptions options, QWidget *parent)
    : QWidget(parent), _range(std::move(range)), _onChanged(std::move(onChanged)), _o(std::move(options)),
      _hover(new PvHover(this)), _turn(new PvAnimation(200, this))
{
    _hover->setOnTap([this] { openPicker(); });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(_turn, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void PvDateRangeButton::setRange(PvOptionalRange range)
{
    _range = std::move(range);
    updateGeometry();
    update();
}

qreal PvDateRangeButton::buttonHeight() const
{
    if (const auto inherited = PvControlHeight::of(this))
        return *inherited;
    return _o.compact ? 40 : _o.height;
}

QSize PvDateRangeButton::sizeHint() const
{
    const qreal h = buttonHeight();
    if (_o.compact)
        return QSize(int(16 + 14 + 8 + pvTextWidth(PvText::button({}, 13), periodText()) + 8 + 16 + 16), int(h));
    const qreal icon = h >= 50 ? 38 : std::clamp<qreal>(h - 12, 24, 38);
    const qreal text = std::max(pvTextWidth(PvText::sans(14, {}, {.weight = 700}), periodText()),
                                pvTextWidth(PvText::sans(10, {}, {.weight = 600}), pv::tr(_o.label).toUpper()));
    return QSize(int((h >= 50 ? 10 : 6) + icon + 10 + text + 10 + 20 + 14), int(h));
}

void PvDateRangeButton::openPicker()
{
    if (_open)
        return;
    _open = true;
    _turn->forward();
    update();
    PvDateRangePickerOptions po;
    po.range = _range;
    po.presets = _o.presets;
    po.maxDate = _o.maxDate;
    const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    auto run = [](QPointer<PvDateRangeButton> self, PvDateRangePickerOptions options, bool sheet) -> QCoro::Task<void> {
        std::optional<QVariant> answer;
        if (sheet) {
            PvBottomSheetOptions so;
            so.padding = QMargins();
            auto *picker = new PvDateRangePicker(options, self);
            auto task = showPvBottomSheet(self, picker, so);
            answer = co_await std::move(task);
        } else {
            PvPopoverOptions o;
            o.alignRight = true;
            o.gap = 8;
            o.maxHeight = 760;
            o.width = std::min<qreal>(520, self->window()->width() - 32);
            QWidget *anchor = self;
            auto task = showPvPopover(
                anchor, [options, anchor] { return new PvDateRangePicker(options, anchor); }, o);
            answer = co_await std::move(task);
        }
        if (!self)
            co_return;
        self->_open = false;
        self->_turn->reverse();
        self->update();
        if (answer && answer->canConvert<PvDateRangeResult>()) {
            const auto r = answer->value<PvDateRangeResult>();
            if (self->_onChanged)
                self->_onChanged(r.range, r.preset);
        }
    };
    detach(run(QPointer<PvDateRangeButton>(this), po, phone), QStringLiteral("date range picker"));
}

void PvDateRangeButton::paintEvent(QPaintEvent *)
{
    paintFace();
    if (hasFocus()) {
        QPainter p(this);
        const PvTheme &t = PvTheme::of(this);
        pvPaintFocusRing(p, QRectF(rect()), 12, t.focusRing, t.surface);
    }
}

void PvDateRangeButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            openPicker();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PvDateRangeButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PvDateRangeButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PvDateRangeButton::paintFace()
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = _open || _hover->hovered();
    const qreal h = height();
    const QColor white = PvFixed::color(PvFixed::white);
    const QColor indigo = PvFixed::color(PvFixed::indigo500);
    if (_o.compact) {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = pvRoundedPath(box, 12);
        QLinearGradient g(box.topLeft(), active ? box.bottomRight() : box.topRight());
        g.setColorAt(0, PvFixed::color(active ? PvFixed::indigo500 : PvFixed::indigo600));
        g.setColorAt(1, PvFixed::color(active ? PvFixed::violet500 : PvFixed::indigo400));
        p.fillPath(path, g);
        qreal x = 16;
        pvPaintIcon(p, QRectF(x, 0, 14, h), PvIconData{0xEBCC}, 14, white);
        x += 14 + 8;
        const PvTextStyle style = PvText::button(white, 13);
        const qreal tw = std::min(pvTextWidth(style, periodText()), width() - x - 16 - 24);
        pvDrawText(p, QRectF(x, 0, tw + 1, h), style, periodText(), Qt::AlignLeft | Qt::AlignVCenter);
        p.save();
        p.translate(x + tw + 8 + 8, h / 2);
        p.rotate(180 * _turn->value());
        pvPaintIcon(p, QRectF(-8, -8, 16, 16), PvIconData{0xE5CF}, 16, white);
        p.restore();
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath path = pvRoundedPath(box, 14);
    if (active) {
        QColor glow = indigo;
        glow.setAlphaF(_open ? 0.15 : 0.10);
        p.fillPath(pvRoundedPath(box.adjusted(-4, -4, 4, 4).intersected(QRectF(rect())), 16), glow);
    }
    p.fillPath(path, t.surface);
    p.setPen(QPen(active ? indigo : (t.isDark ? t.borderStrong : PvFixed::color(PvFixed::slate200)), 2));
    p.drawPath(path);
    const bool large = h >= 50;
    const qreal icon = large ? 38 : std::clamp<qreal>(h - 12, 24, 38);
    qreal x = large ? 10 : 6;
    const QRectF iconBox(x, (h - icon) / 2, icon, icon);
    p.fillPath(pvRoundedPath(iconBox, large ? 10 : 8), [&] {
        QLinearGradient g(iconBox.topLeft(), iconBox.bottomRight());
        g.setColorAt(0, indigo);
        g.setColorAt(1, PvFixed::color(PvFixed::violet500));
        return g;
    }());
    pvPaintIcon(p, iconBox, PvIconData{0xEBCC}, large ? 17 : 14, white);
    x += icon + 10;
    const qreal textW = width() - x - 14 - 20 - 6;
    PvTextStyle caption = PvText::sans(10, t.isDark ? t.textMuted : PvFixed::color(PvFixed::gray500),
                                       {.weight = 600, .letterSpacing = 0.8});
    pvDrawText(p, QRectF(x, h / 2 - 16, textW, 13), caption, pv::tr(_o.label).toUpper(), Qt::AlignLeft | Qt::AlignVCenter);
    pvDrawText(p, QRectF(x, h / 2 - 2, textW, 19), PvText::sans(14, t.text, {.weight = 700}), periodText(),
               Qt::AlignLeft | Qt::AlignVCenter);
    p.save();
    p.translate(width() - 14 - 10, h / 2);
    p.rotate(180 * _turn->value());
    pvPaintIcon(p, QRectF(-10, -10, 20, 20), PvIconData{0xE5CF}, 20,
                t.isDark ? t.textMuted : PvFixed::color(PvFixed::slate400));
    p.restore();
}

} // namespace pv
