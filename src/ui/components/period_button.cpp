#include "ui/components/period_button.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/paint_utils.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

PvSquareIconButton::PvSquareIconButton(PvIconData icon, const QString &tooltip, std::function<void()> onTap, qreal size,
                                       QWidget *parent)
    : QAbstractButton(parent), _icon(icon), _onTap(std::move(onTap)), _size(size), _hover(new PvHover(this))
{
    setFixedSize(sizeHint());
    const auto retip = [this, tooltip] { setToolTip(pv::tr(tooltip)); };
    retip();
    connect(&PvI18n::instance(), &PvI18n::changed, this, retip);
    setFocusPolicy(_onTap ? Qt::StrongFocus : Qt::NoFocus);
    _hover->setEnabled(bool(_onTap));
    _hover->setTappable(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!_onTap)
            return;
        auto fn = _onTap;
        fn();
    });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
}

bool PvSquareIconButton::isActiveLook() const { return _onTap && (_hover->hovered() || hasFocus()); }

void PvSquareIconButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const bool active = isActiveLook();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const QPainterPath path = pvRoundedPath(box.adjusted(1, 1, -1, -1), radius());
    if (active)
        pvPaintShadow(p, path, PvFixed::withOpacity(PvFixed::indigo500, _hover->pressed() ? 0.15 : 0.10), {0, 0}, 0.1, 4);
    p.fillPath(path, t.surface);
    p.setPen(QPen(_look(0, active ? PvFixed::color(PvFixed::indigo500) : (t.isDark ? t.borderStrong : PvFixed::color(PvFixed::slate200))), 2));
    p.drawPath(path);
    const QColor ink = _look(1, active ? PvFixed::color(PvFixed::indigo500) : (t.isDark ? t.textMuted : PvFixed::color(PvFixed::slate500)));
    const qreal scale = _hover->pressed() ? 0.94 : 1.0;
    pvPaintIcon(p, box, _icon, iconSize() * scale, ink);
}

void PvSquareIconButton::keyPressEvent(QKeyEvent *event)
{
    if (_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PvSquareIconButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void PvSquareIconButton::focusInEvent(QFocusEvent *event)
{
    update();
    QAbstractButton::focusInEvent(event);
}

void PvSquareIconButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QAbstractButton::focusOutEvent(event);
}

QList<PvDatePreset> PvPeriodButton::presets()
{
    return {PvDatePreset::today,     PvDatePreset::last7,       PvDatePreset::last30,   PvDatePreset::thisMonth,
            PvDatePreset::lastMonth, PvDatePreset::thisQuarter, PvDatePreset::thisYear, PvDatePreset::all};
}

PvPeriodButton::PvPeriodButton(PvOptionalRange range, std::function<void(PvOptionalRange, PvDatePreset)> onChanged,
                               PvPeriodButtonOptions options, QWidget *parent)
    : QWidget(parent), _range(std::move(range)), _onChanged(std::move(onChanged)), _options(std::move(options))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(QMargins());
    rebuild();
}

bool PvPeriodButton::wantsCompact() const
{
    if (_options.compact)
        return *_options.compact;
    return PvBreakpoint::of(this) == PvBreakpoint::mobile;
}

void PvPeriodButton::setRange(PvOptionalRange range)
{
    _range = std::move(range);
    if (_button)
        _button->setRange(_range);
}

void PvPeriodButton::rebuild()
{
    _compact = wantsCompact();
    delete _button;
    PvDateRangeButtonOptions o;
    o.label = _options.label;
    o.presets = presets();
    o.compact = _compact;
    o.height = 58;
    o.maxDate = _options.maxDate;
    // The owner keeps the period; the button reports each applied choice.
    _button = new PvDateRangeButton(_range, [this](PvOptionalRange range, PvDatePreset preset) {
        _range = range;
        if (_onChanged) {
            auto onChanged = _onChanged;
            onChanged(std::move(range), preset);
        }
    }, o);
    layout()->addWidget(_button);
}

void PvPeriodButton::showEvent(QShowEvent *event)
{
    // The look follows the window width across the phone threshold.
    if (!_options.compact && window() != _window) {
        if (_window)
            _window->removeEventFilter(this);
        _window = window();
        _window->installEventFilter(this);
    }
    if (wantsCompact() != _compact)
        rebuild();
    QWidget::showEvent(event);
}

bool PvPeriodButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize && wantsCompact() != _compact && !_button->isOpen())
        rebuild();
    return false;
}

} // namespace pv
