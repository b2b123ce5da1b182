#include "features/offline/offline_indicators.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/offline/offline_status_modal.h"
#include "offline/controller/offline_controller.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace pv::offline {

namespace {

constexpr PvIconData kSyncProblem{0xE629, PvIconData::Font::material};
constexpr PvIconData kWifiOff{0xE648, PvIconData::Font::material};

QColor blendToWhite(const QColor &c, qreal amount)
{
    return QColor::fromRgbF(c.redF() + (1 - c.redF()) * amount, c.greenF() + (1 - c.greenF()) * amount,
                            c.blueF() + (1 - c.blueF()) * amount, c.alphaF());
}

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

bool isTap(const QMouseEvent *event, const QWidget *widget)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

} // namespace

// ---- Pill -----------------------------------------------------------------------

SyncStatusPill::SyncStatusPill(OfflineController *controller, GoFn go, Form form, bool onDark, QWidget *parent)
    : QWidget(parent), _controller(controller), _go(std::move(go)), _form(form), _onDark(onDark),
      _turn(new QVariantAnimation(this)), _press(new PvAnimation(150, this)), _resize(new PvAnimation(220, this))
{
    setObjectName(QStringLiteral("pv-sync-pill"));
    setCursor(Qt::PointingHandCursor);
    _turn->setStartValue(0.0);
    _turn->setEndValue(360.0);
    _turn->setDuration(1400);
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_press, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_resize, &PvAnimation::valueChanged, this, [this] {
        updateGeometry();
        update();
    });
    connect(_resize, &PvAnimation::finished, this, [this] {
        if (_toPresence == 0)
            setVisible(false);
    });
    if (controller)
        connect(controller, &OfflineController::changed, this, &SyncStatusPill::refresh);
    refresh();
}

bool SyncStatusPill::spinning() const
{
    return _turn->state() == QAbstractAnimation::Running;
}

qreal SyncStatusPill::presence() const
{
    return _fromPresence + (_toPresence - _fromPresence) * PvEase::out(_resize->value());
}

qreal SyncStatusPill::pressScale() const { return 1 - 0.06 * _press->value(); }

qreal SyncStatusPill::shownWidth() const
{
    return _fromWidth + (_toWidth - _fromWidth) * PvEase::out(_resize->value());
}

int SyncStatusPill::naturalWidth() const
{
    if (_form == Form::compact)
        return 36;
    if (_form == Form::collapsed)
        return 26;
    const QFontMetricsF metrics(PvText::xs().font());
    return int(12 + 12 + 6 + metrics.horizontalAdvance(_state.label) + 12);
}

void SyncStatusPill::refresh()
{
    _state = syncPillState(SyncPillInputs::of(_controller), PvTheme::of(this));
    if (_onDark)
        _state.color = blendToWhite(_state.color, 0.55);
    if (_state.spinning && !spinning())
        _turn->start();
    else if (!_state.spinning && spinning())
        _turn->stop();
    setToolTip(_state.tooltip);
    setAccessibleName(_state.tooltip);
    const qreal width = _state.visible ? naturalWidth() : 0;
    const qreal shown = _state.visible ? 1 : 0;
    if (!_built) {
        // The first build shows the pill as it is, without motion.
        _built = true;
        _fromWidth = _toWidth = width;
        _fromPresence = _toPresence = shown;
        _resize->setValue(1);
        setVisible(_state.visible);
    } else if (width != _toWidth || shown != _toPresence) {
        _fromWidth = shownWidth();
        _fromPresence = presence();
        _toWidth = width;
        _toPresence = shown;
        if (_state.visible)
            setVisible(true);
        _resize->setValue(0);
        _resize->forward();
    }
    updateGeometry();
    update();
}

QSize SyncStatusPill::sizeHint() const
{
    const int height = _form == Form::compact ? 36 : 26;
    return QSize(qRound(shownWidth()), height);
}

void SyncStatusPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(presence());
    if (const qreal scale = pressScale(); scale < 1) {
        const QPointF centre = QRectF(rect()).center();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
    }
    // While the width eases the label is cut by the pill's edge, never wrapped.
    p.setClipRect(rect());
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = box.height() / 2;
    p.setPen(QPen(withAlpha(_state.color, 0.45), 1));
    p.setBrush(withAlpha(_state.color, 0.12));
    p.drawRoundedRect(box, radius, radius);
    const qreal iconSize = _form == Form::compact ? 16 : 12;
    QRectF iconBox = _form == Form::pill ? QRectF(box.left() + 9, box.top(), iconSize + 2, box.height()) : box;
    p.save();
    if (spinning()) {
        const QPointF centre = iconBox.center();
        p.translate(centre);
        p.rotate(_turn->currentValue().toDouble());
        p.translate(-centre);
    }
    pvPaintIcon(p, iconBox, _state.icon, iconSize, _state.color);
    p.restore();
    if (_form == Form::pill) {
        PvTextStyle style = PvText::xs(_state.color, 600);
        p.setFont(style.font());
        p.setPen(_state.color);
        p.drawText(box.adjusted(iconBox.right() - box.left() + 4, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   _state.label);
    }
    if (_state.badge > 0) {
        const QString text = QString::number(_state.badge);
        const QRectF bubble(width() - 15, 0, 15, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(PvFixed::red500));
        p.drawEllipse(bubble);
        p.setPen(Qt::white);
        p.setFont(PvText::xxxs(Qt::white, 700).font());
        p.drawText(bubble, Qt::AlignCenter, text);
    }
}

void SyncStatusPill::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _press->forward();
}

void SyncStatusPill::mouseReleaseEvent(QMouseEvent *event)
{
    _press->reverse();
    if (isTap(event, this) && _go)
        _go(QStringLiteral("/sync"));
}

void SyncStatusPill::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        refresh();
}

// ---- Anomaly mark --------------------------------------------------------------------

SyncAnomalyIcon::SyncAnomalyIcon(OfflineController *controller, GoFn go, qreal iconSize, QWidget *parent)
    : QWidget(parent), _controller(controller), _go(std::move(go)), _iconSize(iconSize)
{
    setObjectName(QStringLiteral("pv-sync-anomaly"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(pv::tr("Anomalie de synchronisation"));
    if (controller)
        connect(controller, &OfflineController::changed, this, &SyncAnomalyIcon::refresh);
    refresh();
}

void SyncAnomalyIcon::refresh()
{
    _anomaly = syncAnomalyFromController(_controller, Clock::instance().now());
    const bool shown = _anomaly.level != SyncAnomalyLevel::none;
    setToolTip(shown ? pv::tr("Anomalie de synchronisation") + QStringLiteral(" : ") + pv::tr(_anomaly.message)
                     : QString());
    setVisible(shown);
    updateGeometry();
    update();
}

QColor SyncAnomalyIcon::color() const
{
    const bool dark = PvTheme::of(this).isDark;
    if (_anomaly.level == SyncAnomalyLevel::error)
        return QColor::fromRgba(dark ? PvFixed::red400 : PvFixed::red500);
    return QColor::fromRgba(dark ? PvFixed::amber300 : PvFixed::amber600);
}

QSize SyncAnomalyIcon::sizeHint() const
{
    const int side = int(_iconSize + 11);
    return QSize(side, side);
}

void SyncAnomalyIcon::paintEvent(QPaintEvent *)
{
    if (_anomaly.level == SyncAnomalyLevel::none)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    const qreal side = _iconSize + 11;
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c, PvTheme::of(this).isDark ? 0.20 : 0.14));
    p.drawEllipse(circle);
    pvPaintIcon(p, circle, kSyncProblem, _iconSize, c);
}

void SyncAnomalyIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTap(event, this) && _go)
        _go(QStringLiteral("/sync"));
}

// ---- Offline mark -------------------------------------------------------------------

OfflineStatusIcon::OfflineStatusIcon(OfflineController *controller, GoFn go, qreal iconSize, bool onDark,
                                     QWidget *parent)
    : QWidget(parent), _controller(controller), _go(go), _iconSize(iconSize), _onDark(onDark),
      _anomaly(new SyncAnomalyIcon(controller, go, iconSize, this))
{
    setObjectName(QStringLiteral("pv-offline-status"));
    if (controller)
        connect(controller, &OfflineController::changed, this, &OfflineStatusIcon::refresh);
    refresh();
}

void OfflineStatusIcon::refresh()
{
    _offline = _controller && !_controller->online();
    _anomaly->setGeometry(rect());
    _anomaly->refresh();
    _anomaly->setVisible(!_offline && _anomaly->anomaly().level != SyncAnomalyLevel::none);
    setCursor(_offline ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(_offline ? pv::tr("Hors ligne · toucher pour plus d'informations") : QString());
    setAccessibleName(_offline ? pv::tr("Hors ligne") : QString());
    setVisible(_controller && (_offline || _anomaly->anomaly().level != SyncAnomalyLevel::none));
    updateGeometry();
    update();
}

QSize OfflineStatusIcon::sizeHint() const
{
    const int side = int(_iconSize + 11);
    return QSize(side, side);
}

void OfflineStatusIcon::paintEvent(QPaintEvent *)
{
    _anomaly->setGeometry(rect());
    if (!_offline)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = PvTheme::of(this).isDark;
    const QColor ink = QColor::fromRgba(dark || _onDark ? PvFixed::amber300 : PvFixed::amber600);
    const qreal side = _iconSize + 11;
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    p.setPen(Qt::NoPen);
    p.setBrush(_onDark ? withAlpha(QColor(Qt::black), 0.28)
                       : withAlpha(QColor::fromRgba(PvFixed::amber500), dark ? 0.20 : 0.14));
    p.drawEllipse(circle);
    pvPaintIcon(p, circle, kWifiOff, _iconSize, ink);
}

void OfflineStatusIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (_offline && isTap(event, this))
        detach(showOfflineStatusModal(this, _go), QStringLiteral("offline status modal"));
}

} // namespace pv::offline
