#include "app/shell/mobile/mobile_tab_bar.h"

#include "app/navigation/plus_nav.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"
#include "ui/navigation/overlay_counters.h"
#include "ui/navigation/tour_targets.h"
#include "widgets/plasma_orb.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pv {

namespace {

constexpr int kOrbGap = 10;
constexpr int kPillPadding = 5;
constexpr qreal kLensOverhang = 6;

struct TabLook
{
    const char *label;
    const char *target;
    PvIconData icon;
};

const TabLook kTabLooks[MobileTabBar::kTabs] = {
    {PV_TR_NOOP("Accueil"), "mobile.tab.home", PvIconData{0xE88A}},
    {PV_TR_NOOP("Documents"), "mobile.tab.documents", PvIconData{0xE873}},
    {PV_TR_NOOP("Clients"), "mobile.tab.customers", PvIconData{0xE7FB}},
    {PV_TR_NOOP("Plus"), "mobile.tab.more", PvIconData{0xE9B0}},
};

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

MobileTabBar::MobileTabBar(Actions actions, QWidget *parent)
    : QWidget(parent)
    , _actions(std::move(actions))
    , _lens(new PvAnimation(420, this))
    , _fade(new PvAnimation(180, this))
{
    setObjectName(QStringLiteral("pv-mobile-tab-bar"));
    setAttribute(Qt::WA_TranslucentBackground);
    pvMarkTourTarget(this, QStringLiteral("mobile.tabBar"));
    _lens->setValue(1);
    _fade->setValue(1);
    connect(_lens, &PvAnimation::valueChanged, this, [this] { update(); });
    connect(_fade, &PvAnimation::valueChanged, this, [this] { update(); });
    for (const TabLook &look : kTabLooks) {
        auto *target = new QWidget(this);
        target->setAttribute(Qt::WA_TransparentForMouseEvents);
        target->setAccessibleName(pv::tr(QString::fromUtf8(look.label)));
        pvMarkTourTarget(target, QString::fromLatin1(look.target));
        _targets.append(target);
    }
    QPointer<MobileTabBar> self(this);
    _orb = new PlasmaOrb(kRowHeight, [self] {
        if (!self || !self->_orb || self->_orb->width() <= 0 || !self->_actions.openAssistantMenu)
            return;
        self->_actions.openAssistantMenu(QRect(self->_orb->mapToGlobal(QPoint(0, 0)), self->_orb->size()));
    }, 1.0, 1.0, this);
    _orb->setObjectName(QStringLiteral("pv-mobile-tab-orb"));
    _orb->setAccessibleName(pv::tr(QStringLiteral("Pelvaro Intelligence")));
    _orb->setOnLongPress([self] {
        if (self && self->_actions.openVoiceAssistant)
            self->_actions.openVoiceAssistant();
    });
    connect(&PvOverlayCounters::instance(), &PvOverlayCounters::changed, this, &MobileTabBar::_followOverlays);
    _followOverlays();
    _place();
}

MobileTabBar::~MobileTabBar() = default;

int MobileTabBar::indexFor(const QString &location)
{
    if (location == QLatin1String("/dashboard") || location.startsWith(QLatin1String("/dashboard?")))
        return home;
    if (location.startsWith(QLatin1String("/documents")))
        return documents;
    if (location.startsWith(QLatin1String("/customers")))
        return customers;
    return -1;
}

void MobileTabBar::setLocation(const QString &location)
{
    _location = location;
    const int active = indexFor(location);
    if (active == _active)
        return;
    _active = active;
    if (_active >= 0)
        _slideLensTo(_active * stripRect().width() / kTabs, false);
    for (int i = 0; i < _targets.size(); ++i)
        _targets[i]->setProperty("pvSelected", i == _active);
    update();
}

void MobileTabBar::tap(int tab)
{
    if (tab != more)
        PlusNav::instance().clear();
    static const char *const roots[] = {"/dashboard", "/documents/invoices", "/customers"};
    if (tab >= home && tab <= customers) {
        if (_actions.go)
            _actions.go(QString::fromLatin1(roots[tab]));
        return;
    }
    if (tab == more && _actions.openPlusMenu)
        _actions.openPlusMenu();
}

QRectF MobileTabBar::stripRect() const
{
    const qreal pillWidth = std::max<qreal>(0, width() - 2 * kSide - kOrbGap - kRowHeight);
    return QRectF(kSide, 0, pillWidth, kRowHeight).adjusted(kPillPadding, kPillPadding, -kPillPadding, -kPillPadding);
}

qreal MobileTabBar::lensLeft() const
{
    const QRectF strip = stripRect();
    const qreal w = strip.width() / kTabs;
    if (_drag)
        return std::clamp(*_drag - w / 2, -kLensOverhang, strip.width() - w + kLensOverhang);
    const QEasingCurve curve(_elastic ? QEasingCurve::OutElastic : QEasingCurve::OutCubic);
    return _lensFrom + (_lensTo - _lensFrom) * curve.valueForProgress(_lens->value());
}

void MobileTabBar::_slideLensTo(qreal left, bool fast)
{
    _lensFrom = lensLeft();
    _lensTo = left;
    _elastic = !fast;
    _lens->setDuration(fast ? 90 : 420);
    _lens->setValue(0);
    _lens->forward();
}

void MobileTabBar::_move(qreal x)
{
    const qreal w = stripRect().width() / kTabs;
    if (w <= 0)
        return;
    const int position = std::clamp(int(std::floor(x / w)), 0, kTabs - 1);
    _drag = x;
    _hover = position;
    update();
}

void MobileTabBar::_end()
{
    const int chosen = _hover;
    const qreal from = lensLeft();
    _drag.reset();
    _hover = -1;
    // The resting lens leaves from where the finger let go.
    _lensFrom = from;
    _lensTo = from;
    if (_active >= 0)
        _slideLensTo(_active * stripRect().width() / kTabs, false);
    update();
    if (chosen >= 0)
        tap(chosen);
}

void MobileTabBar::mousePressEvent(QMouseEvent *event)
{
    const QRectF strip = stripRect();
    if (event->button() != Qt::LeftButton || !strip.contains(event->position()) || _covered) {
        event->ignore();
        return;
    }
    event->accept();
    _move(event->position().x() - strip.left());
}

void MobileTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!_drag)
        return;
    _move(event->position().x() - stripRect().left());
}

void MobileTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_drag || event->button() != Qt::LeftButton)
        return;
    _end();
}

void MobileTabBar::_followOverlays()
{
    const PvOverlayCounters &counters = PvOverlayCounters::instance();
    const bool covered = counters.fullscreenDepth() > 0;
    _opaque = counters.overlayDepth() > 0;
    if (covered != _covered) {
        _covered = covered;
        setAttribute(Qt::WA_TransparentForMouseEvents, covered);
        _orb->setVisible(!covered);
        if (covered) {
            _drag.reset();
            _hover = -1;
            _fade->setValue(0);
        } else {
            _fade->forward();
        }
    }
    update();
}

void MobileTabBar::_place()
{
    const QRectF strip = stripRect();
    const qreal w = strip.width() / kTabs;
    for (int i = 0; i < _targets.size(); ++i)
        _targets[i]->setGeometry(QRectF(strip.left() + i * w, strip.top(), w, strip.height()).toRect());
    _orb->setGeometry(width() - kSide - kRowHeight, 0, kRowHeight, kRowHeight);
    if (_active >= 0 && !_lens->isRunning()) {
        _lensFrom = _lensTo = _active * w;
    }
}

void MobileTabBar::resizeEvent(QResizeEvent *)
{
    _place();
}

void MobileTabBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void MobileTabBar::paintEvent(QPaintEvent *)
{
    if (_fade->value() <= 0)
        return;
    const PvTheme &theme = PvTheme::of(this);
    const bool dark = theme.isDark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_fade->value());
    const QRectF pill = stripRect().adjusted(-kPillPadding, -kPillPadding, kPillPadding, kPillPadding);

    // A soft shadow under the pill, then its fill (opaque under an overlay) and rim.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor::fromRgba(PvFixed::black), (dark ? 0.35 : 0.08) / 4));
        p.drawRoundedRect(pill.translated(0, 4).adjusted(-i, -i + 2, i, i), 34 + i, 34 + i);
    }
    const qreal fillAlpha = _opaque ? (dark ? 0.92 : 0.94) : (dark ? 0.62 : 0.66);
    const QColor fill = dark ? QColor::fromRgba(PvNavPalette::phonePillDark) : QColor::fromRgba(PvFixed::white);
    p.setBrush(withAlpha(fill, fillAlpha));
    p.setPen(QPen(withAlpha(QColor::fromRgba(PvFixed::white), dark ? 0.22 : 0.75), 1));
    p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 34, 34);

    const QRectF strip = stripRect();
    const qreal w = strip.width() / kTabs;
    const QColor accent = QColor::fromRgba(dark ? PvNavPalette::phoneAccentDark : PvNavPalette::phoneAccentLight);
    const int lensSlot = _drag ? _hover : _active;
    if (lensSlot >= 0) {
        QRectF lens(strip.left() + lensLeft(), strip.top(), w, strip.height());
        if (_drag) {
            const QPointF c = lens.center();
            lens = QRectF(0, 0, lens.width() * 1.18, lens.height() * 1.18);
            lens.moveCenter(c);
            QLinearGradient glass(lens.topLeft(), lens.bottomRight());
            const qreal a[3] = {dark ? 0.30 : 0.85, dark ? 0.08 : 0.45, dark ? 0.18 : 0.70};
            glass.setColorAt(0, withAlpha(QColor::fromRgba(PvFixed::white), a[0]));
            glass.setColorAt(0.5, withAlpha(QColor::fromRgba(PvFixed::white), a[1]));
            glass.setColorAt(1, withAlpha(QColor::fromRgba(PvFixed::white), a[2]));
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor::fromRgba(PvFixed::black), dark ? 0.45 : 0.14));
            p.drawRoundedRect(lens.translated(0, 6), 29, 29);
            p.setBrush(glass);
            p.setPen(QPen(withAlpha(QColor::fromRgba(PvFixed::white), dark ? 0.45 : 0.95), 1.2));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(dark ? withAlpha(QColor::fromRgba(PvFixed::black), 0.55) : withAlpha(accent, 0.09));
        }
        p.drawRoundedRect(lens, 29, 29);
    }

    const QColor rest = dark ? withAlpha(QColor::fromRgba(PvFixed::white), 235 / 255.0) : withAlpha(theme.text, 191 / 255.0);
    for (int i = 0; i < kTabs; ++i) {
        const bool lit = _hover < 0 ? i == _active : i == _hover;
        const QRectF box(strip.left() + i * w, strip.top(), w, strip.height());
        pvPaintIcon(p, box, kTabLooks[i].icon, 26, lit ? accent : rest);
    }
}

} // namespace pv
