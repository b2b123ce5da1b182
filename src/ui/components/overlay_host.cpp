#include "ui/components/overlay_host.h"

#include "ui/components/motion.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pv {

namespace {
const char *kHostName = "pvOverlayHost";

// While an entry's content moves in, a picture of it is drawn here, moved,
// scaled and faded; the live content stays in place (focusable, clickable)
// but transparent until the run ends. Clicks pass through.
class EntranceLayer : public QWidget
{
public:
    EntranceLayer(PvOverlayEntry *entry, QPixmap picture, PvAnimation *run)
        : QWidget(entry), _entry(entry), _picture(std::move(picture)), _run(run)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(entry->rect());
        connect(run, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QWidget *c = _entry->content();
        if (!c || !_run)
            return;
        const qreal t = _run->value();
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(PvEase::out(t));
        p.setTransform(_entry->entranceTransform(t));
        p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(c->size())), _picture, QRectF(_picture.rect()));
    }

private:
    PvOverlayEntry *_entry;
    QPixmap _picture;
    QPointer<PvAnimation> _run;
};

} // namespace

PvOverlayEntry::PvOverlayEntry(QWidget *window)
    : QWidget(window)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
}

PvOverlayEntry::~PvOverlayEntry()
{
    // A window closed under an open overlay still completes its result.
    _closed = true;
    _result.complete(std::nullopt);
}

void PvOverlayEntry::setBackdrop(const QColor &color, int fadeMs)
{
    _backdrop = color;
    if (!_fade) {
        _fade = new PvAnimation(fadeMs, this);
        connect(_fade, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    _fade->setDuration(fadeMs);
}

qreal PvOverlayEntry::backdropValue() const { return _fade ? _fade->value() : 1.0; }

qreal PvOverlayEntry::entranceValue() const { return _entranceRun ? _entranceRun->value() : 1.0; }

QTransform PvOverlayEntry::entranceTransform(qreal t) const
{
    QTransform m;
    if (!_content)
        return m;
    const QRectF box = _content->geometry();
    const qreal e = PvEase::out(t);
    const qreal s = _motion.fromScale + (1 - _motion.fromScale) * (_motion.cubicScale ? PvEase::outCubic(t) : e);
    const QPointF origin(box.width() * _motion.origin.x(), box.height() * _motion.origin.y());
    const QPointF slide(box.width() * _motion.slide.x() * (1 - e), box.height() * _motion.slide.y() * (1 - e));
    m.translate(box.left() + origin.x() + slide.x(), box.top() + origin.y() + slide.y());
    m.scale(s, s);
    m.translate(-origin.x(), -origin.y());
    return m;
}

void PvOverlayEntry::pop(std::optional<QVariant> value)
{
    if (_closed)
        return;
    _closed = true;
    const bool animate = _exitMs > 0 && _content && isVisible() && !PvMotion::reduced();
    if (animate)
        startExit();
    else
        hide();
    if (auto *host = PvOverlayHost::of(parentWidget()))
        host->remove(this);
    if (_previousFocus && _previousFocus->isVisible())
        _previousFocus->setFocus(Qt::OtherFocusReason);
    emit closed();
    if (!animate)
        deleteLater();
    // Last: the caller's code resumes here and may open the next overlay.
    _result.complete(std::move(value));
}

void PvOverlayEntry::startExit()
{
    // Closed already: clicks and keys go to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
    if (_fade) {
        _fade->setDuration(_exitMs);
        _fade->reverse();
    }
    PvAnimation *run = _entranceRun && _entranceRun->isRunning() ? _entranceRun.data() : nullptr;
    if (run) {
        // Closed during the entrance: it turns back from where it is.
        run->setDuration(_exitMs);
    } else {
        const bool moves = _motion.fromScale != 1 || !_motion.slide.isNull();
        const QPixmap picture = moves ? _content->grab() : QPixmap();
        auto *effect = new QGraphicsOpacityEffect(_content);
        effect->setOpacity(moves ? 0 : 1);
        _content->setGraphicsEffect(effect);
        run = new PvAnimation(_exitMs, this);
        run->setValue(1);
        _entranceRun = run;
        if (moves) {
            auto *layer = new EntranceLayer(this, picture, run);
            layer->show();
            layer->raise();
        } else {
            connect(run, &PvAnimation::valueChanged, effect, [effect](qreal v) { effect->setOpacity(PvEase::out(v)); });
        }
        connect(run, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    connect(run, &PvAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    run->reverse();
}

QPixmap PvOverlayEntry::grabPage() const
{
    QWidget *window = parentWidget();
    if (!window)
        return {};
    // A dialog fading out must not be frozen into the next one's backdrop.
    QList<PvOverlayEntry *> leaving;
    for (PvOverlayEntry *e : window->findChildren<PvOverlayEntry *>(Qt::FindDirectChildrenOnly))
        if (e != this && e->isLeaving()) {
            leaving << e;
            e->hide();
        }
    QPixmap page = window->grab();
    for (PvOverlayEntry *e : leaving)
        e->show();
    return page;
}

void PvOverlayEntry::relayout(const QSize &windowSize)
{
    setGeometry(QRect(QPoint(0, 0), windowSize));
}

PvOverlayEntry *PvOverlayEntry::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *entry = qobject_cast<PvOverlayEntry *>(const_cast<QWidget *>(w)))
            return entry;
    return nullptr;
}

bool PvOverlayEntry::popFrom(const QWidget *widget, std::optional<QVariant> value)
{
    PvOverlayEntry *entry = of(widget);
    if (!entry)
        return false;
    entry->pop(std::move(value));
    return true;
}

void PvOverlayEntry::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted either way: Escape must not reach whatever lies beneath.
        event->accept();
        if (_dismissible)
            pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PvOverlayEntry::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (_content && _content->geometry().contains(event->position().toPoint()))
        return;
    if (_dismissible)
        pop();
}

void PvOverlayEntry::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void PvOverlayEntry::paintEvent(QPaintEvent *)
{
    if (!_backdrop.isValid() || _backdrop.alpha() == 0)
        return;
    QColor c = _backdrop;
    c.setAlphaF(_backdrop.alphaF() * (_fade ? _fade->value() : 1.0));
    QPainter(this).fillRect(rect(), c);
}

bool PvOverlayEntry::focusNextPrevChild(bool next)
{
    // Tab cycles inside the overlay, never into the page beneath.
    QList<QWidget *> chain;
    for (QWidget *w : findChildren<QWidget *>())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    if (chain.isEmpty())
        return true;
    const int at = chain.indexOf(QApplication::focusWidget());
    const int n = int(chain.size());
    const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

PvOverlayHost::PvOverlayHost(QWidget *window)
    : QObject(window), _window(window)
{
    setObjectName(QLatin1String(kHostName));
    window->installEventFilter(this);
}

PvOverlayHost *PvOverlayHost::of(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    // An overlay entry is a child of the window, so its own window is the host's.
    if (auto *host = window->findChild<PvOverlayHost *>(QLatin1String(kHostName), Qt::FindDirectChildrenOnly))
        return host;
    return new PvOverlayHost(window);
}

void PvOverlayHost::push(PvOverlayEntry *entry)
{
    entry->_previousFocus = QApplication::focusWidget();
    _entries << entry;
    entry->relayout(_window->size());
    entry->beforeShow();
    entry->show();
    entry->raise();
    raiseLayers();
    if (entry->_fade) {
        entry->_fade->setValue(0);
        entry->_fade->forward();
    }
    if (entry->_entranceMs > 0 && entry->_content && !PvMotion::reduced()) {
        QPointer<QWidget> content = entry->_content;
        const PvEntranceMotion &m = entry->_motion;
        const bool moves = m.fromScale != 1 || !m.slide.isNull();
        // Taken before the content turns transparent.
        const QPixmap picture = moves ? content->grab() : QPixmap();
        auto *effect = new QGraphicsOpacityEffect(content);
        effect->setOpacity(0);
        content->setGraphicsEffect(effect);
        auto *run = new PvAnimation(entry->_entranceMs, entry);
        entry->_entranceRun = run;
        QPointer<QWidget> layer;
        if (moves) {
            // The picture moves in; the content shows itself once in place.
            layer = new EntranceLayer(entry, picture, run);
            layer->show();
            layer->raise();
        } else {
            // The content fades in; the effect goes once it is fully shown.
            connect(run, &PvAnimation::valueChanged, effect, [effect](qreal v) { effect->setOpacity(PvEase::out(v)); });
        }
        connect(run, &PvAnimation::valueChanged, entry, qOverload<>(&QWidget::update));
        connect(run, &PvAnimation::finished, entry, [content, run, layer] {
            if (content)
                content->setGraphicsEffect(nullptr);
            delete layer.data();
            run->deleteLater();
        });
        run->forward();
    }
    // The keyboard goes into the overlay, so that Escape reaches it.
    QWidget *first = nullptr;
    for (QWidget *w : entry->findChildren<QWidget *>())
        if (w->isVisibleTo(entry) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            first = w;
            break;
        }
    if (first && first->focusPolicy() != Qt::StrongFocus)
        first = nullptr;
    (first ? first : static_cast<QWidget *>(entry))->setFocus(Qt::PopupFocusReason);
    emit entryPushed(entry);
}

QList<PvOverlayEntry *> PvOverlayHost::entries() const
{
    QList<PvOverlayEntry *> out;
    for (const auto &e : _entries)
        if (e && !e->isClosed())
            out << e.data();
    return out;
}

PvOverlayEntry *PvOverlayHost::top() const
{
    const auto list = entries();
    return list.isEmpty() ? nullptr : list.last();
}

void PvOverlayHost::addTopLayer(QWidget *layer)
{
    _topLayers << layer;
    layer->raise();
}

void PvOverlayHost::remove(PvOverlayEntry *entry)
{
    _entries.removeAll(entry);
}

void PvOverlayHost::raiseLayers()
{
    for (const auto &l : _topLayers)
        if (l)
            l->raise();
}

bool PvOverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize) {
        const QSize size = _window->size();
        for (const auto &e : _entries)
            if (e)
                e->relayout(size);
        emit windowResized(size);
    }
    return false;
}

} // namespace pv
