#include "ui/components/toast.h"

#include "ui/accessibility/pv_announcer.h"

#include "core/clock.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QtMath>
#include <cmath>
#include <map>

namespace pv {

namespace {

struct ToastStyle
{
    QRgb from, to;
    PvIconData icon;
};

ToastStyle styleOf(PvToastType type)
{
    switch (type) {
    case PvToastType::success: return {PvFixed::emerald500, PvFixed::emerald600, PvIcons::check};
    case PvToastType::error: return {PvFixed::rose500, PvFixed::red600, PvIcons::closeRounded};
    case PvToastType::info: return {PvFixed::blue400, PvFixed::indigo500, PvIcons::infoOutline};
    case PvToastType::warning: return {PvFixed::amber400, PvFixed::orange500, PvIcons::priorityHigh};
    case PvToastType::light: return {PvFixed::slate400, PvFixed::slate500, PvIcons::notificationsNone};
    }
    return {PvFixed::emerald500, PvFixed::emerald600, PvIcons::check};
}

bool narrowWindow(const QWidget *w) { return w && w->window()->width() < PvBreakpoint::tabletMin; }

std::vector<PvToastPtr> g_list;

class ToastCard;

class ToastLayer : public QWidget
{
public:
    explicit ToastLayer(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, [this] { sync(); });
    }
    void sync();
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sync();
        return false;
    }

private:
    std::map<const PvToastHandle *, QPointer<ToastCard>> _cards;
};

QPointer<ToastLayer> g_layer;

class ToastCard : public QWidget
{
public:
    ToastCard(PvToastPtr handle, QWidget *parent)
        : QWidget(parent), _handle(handle), _in(new PvAnimation(520, this)), _icon(new PvAnimation(900, this))
    {
        connect(_icon, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        // The icon moves once, 180 ms after the card appears.
        if (PvMotion::reduced()) {
            _icon->setValue(1);
        } else {
            _iconDelay = Clock::instance().createTimer();
            _iconDelay->setSingleShot(true);
            connect(_iconDelay.get(), &Timer::timeout, this, [this] { _icon->forward(); });
            _iconDelay->start(std::chrono::milliseconds(180));
        }
        setObjectName(QStringLiteral("pvToastCard"));
        setCursor(Qt::PointingHandCursor);
        connect(_in, &PvAnimation::valueChanged, this, [this] {
            placeAction();
            update();
        });
        const auto &o = handle->options;
        if (!o.actionLabel.isEmpty() && o.onAction) {
            _action = new QPushButton(o.actionLabel, this);
            _action->setObjectName(QStringLiteral("toast-action"));
            _action->setFlat(true);
            _action->setCursor(Qt::PointingHandCursor);
            std::weak_ptr<PvToastHandle> weak = handle;
            connect(_action, &QPushButton::clicked, this, [weak] {
                PvToastPtr h = weak.lock();
                if (!h)
                    return;
                auto onAction = h->options.onAction;
                PvToast::dismiss(h);
                onAction();
            });
        }
        _in->forward();
    }

    const PvToastHandle *handle() const { return _handle.lock().get(); }
    void startLeaving()
    {
        if (_leaving)
            return;
        _leaving = true;
        _in->setDuration(300);
        _in->reverse();
    }

    // The narrow card drops in from 30 above and grows from 85 %; the wide
    // card slides in from 40 to the right. Ease-out-back on the way in
    // (a slight overshoot), ease-in-cubic on the way out.
    QTransform entranceTransform() const
    {
        const qreal v = std::clamp<qreal>(_in->value(), 0, 1);
        const qreal e = _leaving ? PvEase::inCubic(v) : PvEase::outBack(v);
        QTransform m;
        if (narrowWindow(this)) {
            const QPointF c = QRectF(rect()).center();
            const qreal s = 0.85 + 0.15 * e;
            m.translate(c.x(), c.y() - 30 * (1 - e));
            m.scale(s, s);
            m.translate(-c.x(), -c.y());
        } else {
            m.translate(40 * (1 - e), 0);
        }
        return m;
    }

    int heightFor(int width) const
    {
        PvToastPtr h = _handle.lock();
        if (!h)
            return 0;
        const bool narrow = narrowWindow(this);
        const qreal circle = narrow ? 38 : 28;
        const qreal textW = width - 2 * pad() - circle - 12 - actionWidth();
        qreal textH = 0;
        if (!h->options.title.isEmpty())
            textH += QFontMetricsF(titleStyle(narrow).font()).height();
        const QFontMetricsF fm(messageStyle(narrow, h->options.title.isEmpty()).font());
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max<qreal>(10, textW), 1e6), Qt::TextWordWrap, h->message);
        textH += std::min(r.height(), fm.lineSpacing() * 3);
        return int(std::max(circle, textH) + 2 * pad());
    }

    // The action button follows the card's entrance offset.
    void placeAction()
    {
        if (!_action)
            return;
        const int w = actionWidth();
        const QPoint shift = entranceTransform().map(QPointF(width() - pad() - w / 2.0, height() / 2.0)).toPoint()
                             - QPoint(int(width() - pad() - w / 2.0), height() / 2);
        _action->setGeometry(width() - int(pad()) - w + shift.x(), (height() - 34) / 2 + shift.y(), w, 34);
    }

    void layoutAction()
    {
        if (!_action)
            return;
        const bool narrow = narrowWindow(this);
        QFont f = _action->font();
        f.setBold(true);
        f.setPixelSize(narrow ? 14 : 13);
        _action->setFont(f);
        placeAction();
        QPalette pal = _action->palette();
        pal.setColor(QPalette::ButtonText, primaryText(narrow));
        _action->setPalette(pal);
        _action->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:17px;padding:0 12px;font-weight:700;color:%1;background:%2;}")
                                   .arg(primaryText(narrow).name(QColor::HexArgb),
                                        pvAlpha(primaryText(narrow), 0.16).name(QColor::HexArgb)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        PvToastPtr h = _handle.lock();
        if (!h)
            return;
        const PvTheme &t = PvTheme::of(this);
        const bool narrow = narrowWindow(this);
        const ToastStyle s = styleOf(h->options.type);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(std::clamp<qreal>(_in->value(), 0, 1));
        p.setTransform(entranceTransform());
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient diag(0, 0, 1, 1);
        diag.setCoordinateMode(QGradient::ObjectMode);
        diag.setColorAt(0, PvFixed::color(s.from));
        diag.setColorAt(1, PvFixed::color(s.to));
        if (narrow) {
            const QPainterPath path = pvRoundedPath(r, 26);
            p.fillPath(path, diag);
        } else {
            const QPainterPath path = pvRoundedPath(r, 14);
            p.fillPath(path, t.isDark ? PvFixed::withOpacity(PvFixed::slate800, 0.86) : PvFixed::withOpacity(PvFixed::white, 0.86));
            p.setPen(QPen(t.isDark ? PvFixed::withOpacity(PvFixed::white, 0.08) : PvFixed::withOpacity(PvFixed::black, 0.08), 1));
            p.drawPath(path);
        }
        const qreal circle = narrow ? 38 : 28;
        const QRectF c(pad(), (height() - circle) / 2, circle, circle);
        QPainterPath dot;
        dot.addEllipse(c);
        if (narrow)
            p.fillPath(dot, PvFixed::withOpacity(PvFixed::white, 0.22));
        else {
            QLinearGradient across(0, 0, 1, 0);
            across.setCoordinateMode(QGradient::ObjectMode);
            across.setColorAt(0, PvFixed::color(s.from));
            across.setColorAt(1, PvFixed::color(s.to));
            p.fillPath(dot, across);
        }
        paintIcon(p, c, *h);
        const qreal x = c.right() + 12;
        const qreal w = width() - x - pad() - actionWidth();
        const bool hasTitle = !h->options.title.isEmpty();
        const PvTextStyle title = titleStyle(narrow).withColor(primaryText(narrow));
        const PvTextStyle message = messageStyle(narrow, !hasTitle).withColor(hasTitle ? secondaryText(narrow) : primaryText(narrow));
        const qreal titleH = hasTitle ? QFontMetricsF(title.font()).height() : 0;
        const QFontMetricsF fm(message.font());
        const qreal msgH = std::min(fm.boundingRect(QRectF(0, 0, std::max<qreal>(10, w), 1e6), Qt::TextWordWrap, h->message).height(),
                                    fm.lineSpacing() * 3);
        qreal y = (height() - titleH - msgH) / 2;
        if (hasTitle) {
            pvDrawText(p, QRectF(x, y, w, titleH), title, h->options.title);
            y += titleH;
        }
        pvDrawText(p, QRectF(x, y, w, msgH), message, h->message, Qt::AlignLeft | Qt::AlignTop, 3);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (_dragged) {
            _dragged = false;
            return;
        }
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        PvToastPtr h = _handle.lock();
        if (!h)
            return;
        if (h->options.onTap) {
            auto onTap = h->options.onTap;
            onTap();
        }
        PvToast::dismiss(h);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        _pressAt = event->position();
        _dragged = false;
    }
    // A swipe (a drag either way) sends the toast away.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || _dragged)
            return;
        if ((event->position() - _pressAt).manhattanLength() < kSwipe)
            return;
        _dragged = true;
        if (PvToastPtr h = _handle.lock())
            PvToast::dismiss(h);
    }

private:
    void paintIcon(QPainter &p, const QRectF &c, const PvToastHandle &h)
    {
        const qreal t = _icon->value();
        const PvToastType type = h.options.type;
        p.save();
        QPointF shift;
        qreal angle = 0;
        if (type == PvToastType::error)
            shift.setX(std::sin(6 * M_PI * t) * 4 * (1 - t));
        else if (type == PvToastType::warning)
            angle = std::sin(4 * M_PI * t) * 0.35 * (1 - t);
        else if (type == PvToastType::info || type == PvToastType::light)
            shift.setY(-6 * std::sin(M_PI * t));
        const qreal scale = 0.4 + 0.6 * elasticOut(t);
        p.translate(c.center() + shift);
        p.rotate(qRadiansToDegrees(angle));
        p.scale(scale, scale);
        const QRectF local(-c.width() / 2, -c.height() / 2, c.width(), c.height());
        const QColor white = PvFixed::color(PvFixed::white);
        if (type == PvToastType::success && !h.options.icon) {
            // The check mark is drawn as a stroke that grows.
            const qreal progress = PvEase::outCubic(std::clamp<qreal>((t - 0.15) / 0.6, 0, 1));
            const qreal side = c.width() / 2;
            const QRectF box(-side / 2, -side / 2, side, side);
            if (progress > 0) {
                QPainterPath path(QPointF(box.left() + 0.12 * side, box.top() + 0.52 * side));
                path.lineTo(box.left() + 0.42 * side, box.top() + 0.80 * side);
                path.lineTo(box.left() + 0.90 * side, box.top() + 0.22 * side);
                const QPainterPath shown = progress >= 1 ? path : partialPath(path, progress);
                p.setPen(QPen(white, 0.16 * side, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPath(shown);
            }
        } else {
            pvPaintIcon(p, local, h.options.icon.value_or(styleOf(type).icon), c.width() * 0.55, white);
        }
        p.restore();
    }
    static qreal elasticOut(qreal t)
    {
        if (t <= 0 || t >= 1)
            return std::clamp<qreal>(t, 0, 1);
        return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * M_PI / 0.3) + 1;
    }
    // The first `share` of the path's length.
    static QPainterPath partialPath(const QPainterPath &path, qreal share)
    {
        QPainterPath out;
        const qreal total = path.length();
        const qreal want = total * share;
        out.moveTo(path.elementAt(0));
        qreal done = 0;
        for (int i = 1; i < path.elementCount(); ++i) {
            const QPointF a = path.elementAt(i - 1), b = path.elementAt(i);
            const qreal seg = QLineF(a, b).length();
            if (done + seg >= want) {
                out.lineTo(a + (b - a) * ((want - done) / seg));
                break;
            }
            out.lineTo(b);
            done += seg;
        }
        return out;
    }

    qreal pad() const { return narrowWindow(this) ? 14 : 12; }
    int actionWidth() const
    {
        if (!_action)
            return 0;
        QFont f = _action->font();
        f.setBold(true);
        return int(QFontMetricsF(f).horizontalAdvance(_action->text()) + 24 + 10);
    }
    static PvTextStyle titleStyle(bool narrow) { return PvText::sans(narrow ? 15 : 13.5, {}, {.weight = 700}); }
    static PvTextStyle messageStyle(bool narrow, bool alone)
    {
        return PvText::sans(narrow ? 14.5 : 13, {}, {.weight = alone ? 600 : 500});
    }
    QColor primaryText(bool narrow) const
    {
        if (narrow || PvTheme::of(this).isDark)
            return PvFixed::color(PvFixed::white);
        return PvFixed::color(PvFixed::slate900);
    }
    QColor secondaryText(bool narrow) const
    {
        if (narrow)
            return PvFixed::withOpacity(PvFixed::white, 0.7);
        return PvTheme::of(this).isDark ? PvFixed::withOpacity(PvFixed::white, 0.6) : PvFixed::color(PvFixed::slate500);
    }

    std::weak_ptr<PvToastHandle> _handle;
    PvAnimation *_in;
    PvAnimation *_icon;
    std::unique_ptr<Timer> _iconDelay;
    QPushButton *_action = nullptr;
    bool _leaving = false;
    QPointF _pressAt;
    bool _dragged = false;
    static constexpr qreal kSwipe = 24;
};

void ToastLayer::sync()
{
    // Cards of handles no longer listed vanish at once.
    for (auto it = _cards.begin(); it != _cards.end();) {
        const bool listed = std::any_of(g_list.begin(), g_list.end(), [&](const PvToastPtr &h) { return h.get() == it->first; });
        if (!listed || !it->second) {
            delete it->second.data();
            it = _cards.erase(it);
        } else {
            ++it;
        }
    }
    QWidget *window = parentWidget();
    const bool narrow = window->width() < PvBreakpoint::tabletMin;
    const int cardW = narrow ? std::min(420, window->width() - 32) : 320;
    const int left = narrow ? (window->width() - cardW) / 2 : window->width() - 20 - cardW;
    const int top = narrow ? 8 : 20;
    int y = 0;
    for (const PvToastPtr &h : g_list) {
        auto &card = _cards[h.get()];
        if (!card) {
            card = new ToastCard(h, this);
            card->show();
        }
        if (h->leaving())
            card->startLeaving();
        const int ch = card->heightFor(cardW);
        card->setGeometry(0, y, cardW, ch);
        card->layoutAction();
        y += ch + 8;
    }
    setGeometry(left, top, cardW, std::max(0, y - 8));
    raise();
}

} // namespace

QString pvToastTypeName(PvToastType type)
{
    static const char *names[] = {"success", "error", "info", "warning", "light"};
    return QStringLiteral("PvToastType.") + QLatin1String(names[int(type)]);
}

// Timers may be the sender of the signal being handled: they go later.
void PvToast::retireTimers(PvToastHandle &handle)
{
    if (handle._timer)
        handle._timer.release()->deleteLater();
    if (handle._leaveTimer)
        handle._leaveTimer.release()->deleteLater();
}

const std::vector<PvToastPtr> &PvToast::list() { return g_list; }

QWidget *PvToast::layer() { return g_layer.data(); }

PvToastPtr PvToast::show(QWidget *context, const QString &message, PvToastOptions options)
{
    if (!context)
        return nullptr;
    return showOn(PvOverlayHost::of(context), message, std::move(options));
}

PvToastPtr PvToast::showOn(PvOverlayHost *host, const QString &message, PvToastOptions options)
{
    if (!host || !host->window())
        return nullptr;
    // Toasts whose layer went with its window are gone for good: their
    // timers died with the layer, so they leave the list now.
    if (!g_layer && !g_list.empty()) {
        const std::vector<PvToastPtr> stale = std::move(g_list);
        g_list.clear();
        for (const PvToastPtr &h : stale) {
            retireTimers(*h);
            h->_gone.complete(true);
        }
    }
    // A layer still on screen is reused, even when a later toast names another window.
    if (!g_layer) {
        g_layer = new ToastLayer(host->window());
        host->window()->installEventFilter(g_layer);
        host->addTopLayer(g_layer);
        g_layer->show();
    }
    auto handle = std::make_shared<PvToastHandle>();
    handle->message = message;
    handle->options = std::move(options);
    std::vector<PvToastPtr> next = g_list;
    next.push_back(handle);
    std::vector<PvToastPtr> dropped;
    while (next.size() > 3) {
        dropped.push_back(next.front());
        next.erase(next.begin());
    }
    g_list = std::move(next);
    handle->_timer = Clock::instance().createTimer();
    handle->_timer->setSingleShot(true);
    std::weak_ptr<PvToastHandle> weak = handle;
    QObject::connect(handle->_timer.get(), &Timer::timeout, g_layer, [weak] {
        if (PvToastPtr h = weak.lock())
            dismiss(h);
    });
    handle->_timer->start(std::chrono::milliseconds(std::max(0, handle->options.durationMs)));
    g_layer->sync();
    // Heard as well as seen: errors and warnings interrupt, the rest waits its turn.
    const bool urgent = handle->options.type == PvToastType::error || handle->options.type == PvToastType::warning;
    const QString spoken = handle->options.title.isEmpty() ? message : handle->options.title + QStringLiteral(". ") + message;
    PvAnnouncer::instance().announce(spoken, urgent ? PvPoliteness::assertive : PvPoliteness::polite, host->window());
    for (const PvToastPtr &h : dropped) {
        retireTimers(*h);
        h->_gone.complete(true);
    }
    return handle;
}

void PvToast::dismiss(const PvToastPtr &handle)
{
    if (!handle)
        return;
    if (handle->_timer)
        handle->_timer->stop();
    if (handle->_leaving)
        return;
    const bool listed = std::find(g_list.begin(), g_list.end(), handle) != g_list.end();
    if (!listed)
        return;
    handle->_leaving = true;
    if (g_layer)
        g_layer->sync();
    handle->_leaveTimer = Clock::instance().createTimer();
    handle->_leaveTimer->setSingleShot(true);
    std::weak_ptr<PvToastHandle> weak = handle;
    QObject::connect(handle->_leaveTimer.get(), &Timer::timeout, g_layer, [weak] {
        if (PvToastPtr h = weak.lock())
            remove(h.get());
    });
    handle->_leaveTimer->start(std::chrono::milliseconds(kLeaveMs));
}

void PvToast::clear()
{
    const std::vector<PvToastPtr> snapshot = g_list;
    for (const PvToastPtr &h : snapshot)
        dismiss(h);
}

void PvToast::discardAll()
{
    const std::vector<PvToastPtr> snapshot = g_list;
    for (const PvToastPtr &h : snapshot)
        remove(h.get());
}

void PvToast::remove(const PvToastHandle *handle)
{
    PvToastPtr keep;
    std::vector<PvToastPtr> next;
    for (const PvToastPtr &h : g_list) {
        if (h.get() == handle)
            keep = h;
        else
            next.push_back(h);
    }
    g_list = std::move(next);
    if (g_layer)
        g_layer->sync();
    if (g_list.empty() && g_layer) {
        g_layer->deleteLater();
        g_layer = nullptr;
    }
    if (keep) {
        retireTimers(*keep);
        keep->_gone.complete(true);
    }
}

} // namespace pv
