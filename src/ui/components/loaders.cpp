#include "ui/components/loaders.h"

#include "core/async/detach.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QVBoxLayout>
#include <QtMath>

namespace pv {

namespace {

qreal easeInOut(qreal t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }
qreal easeInOutCubic(qreal t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }

void glowCircle(QPainter &p, const QPointF &centre, qreal diameter, const QColor &color, qreal glowOpacity, qreal blur)
{
    QPainterPath circle;
    circle.addEllipse(centre, diameter / 2, diameter / 2);
    if (glowOpacity > 0 && blur > 0)
        pvPaintShadow(p, circle, pvAlpha(color, glowOpacity), {0, 0}, blur);
    p.fillPath(circle, color);
}

} // namespace

QColor pvLoadingColor(int index)
{
    static const QRgb palette[] = {PvFixed::sky400, PvFixed::violet500, PvFixed::fuchsia500, PvFixed::orange500};
    return PvFixed::color(palette[((index % 4) + 4) % 4]);
}

PvLoopWidget::PvLoopWidget(int periodMs, QWidget *parent)
    : QWidget(parent), _loop(new PvLoop(periodMs, this))
{
    connect(_loop, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
}

qreal PvLoopWidget::phase() const { return _loop->value(); }

void PvLoopWidget::showEvent(QShowEvent *event)
{
    _loop->start();
    QWidget::showEvent(event);
}

void PvLoopWidget::hideEvent(QHideEvent *event)
{
    _loop->stop();
    QWidget::hideEvent(event);
}

PvSkeleton::PvSkeleton(PvSkeletonOptions options, QWidget *parent)
    : PvLoopWidget(1400, parent), _options(options)
{
    setSizePolicy(_options.width || _options.circle ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qCeil(_options.height));
    if (_options.circle)
        setFixedWidth(qCeil(_options.height));
    else if (_options.width)
        setFixedWidth(qCeil(*_options.width));
}

QSize PvSkeleton::sizeHint() const
{
    const qreal w = _options.circle ? _options.height : _options.width.value_or(240);
    return QSize(qCeil(w), qCeil(_options.height));
}

std::pair<QColor, QColor> PvSkeleton::colors() const
{
    const PvTheme &t = PvTheme::of(this);
    if (t.isDark)
        return {t.skeletonBase, t.skeletonShine};
    return {PvFixed::color(PvFixed::gray100), PvFixed::color(PvFixed::gray50)};
}

void PvSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    if (_options.circle)
        shape.addEllipse(r);
    else
        shape = pvRoundedPath(r, _options.radius);
    const qreal v = 4 * easeInOut(phase()) - 2;
    // Alignment points of a box whose extent is -1..1 on both axes.
    const auto at = [&](qreal ax, qreal ay) {
        return QPointF(r.center().x() + ax * r.width() / 2, r.center().y() + ay * r.height() / 2);
    };
    if (_options.translucent) {
        p.fillPath(shape, PvFixed::withOpacity(PvFixed::white, 0.14));
        QLinearGradient band(at(v - 1, -1), at(v + 1, 1));
        band.setColorAt(0, PvFixed::withOpacity(PvFixed::white, 0));
        band.setColorAt(0.5, PvFixed::withOpacity(PvFixed::white, 0.25));
        band.setColorAt(1, PvFixed::withOpacity(PvFixed::white, 0));
        p.fillPath(shape, band);
        p.setPen(QPen(PvFixed::withOpacity(PvFixed::white, 0.18), 1));
        p.drawPath(shape);
        return;
    }
    const auto [base, highlight] = colors();
    QLinearGradient g(at(v - 1, -0.3), at(v + 1, 0.3));
    g.setColorAt(0, base);
    g.setColorAt(0.5, highlight);
    g.setColorAt(1, base);
    p.fillPath(shape, g);
}

QWidget *PvSkeleton::lines(qreal height, int lines, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::s2_5);
    for (int i = 0; i < lines; ++i) {
        PvSkeletonOptions o;
        o.height = i % 2 ? height - 2 : height;
        auto *line = new PvSkeleton(o);
        line->setObjectName(QStringLiteral("pvSkeletonLine"));
        if (i == lines - 1)
            line->setProperty("pvWidthFactor", 0.6);
        v->addWidget(line, 0, Qt::AlignLeft);
    }
    // The last line is 60 % of the block; an unbounded block counts as 240 wide.
    struct Sizer : QObject
    {
        using QObject::QObject;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
                auto *w = static_cast<QWidget *>(o);
                const int width = w->width() > 0 ? w->width() : 240;
                for (auto *line : w->findChildren<PvSkeleton *>())
                    line->setFixedWidth(qRound(width * line->property("pvWidthFactor").toReal()));
            }
            return false;
        }
    };
    for (auto *line : block->findChildren<PvSkeleton *>())
        if (!line->property("pvWidthFactor").isValid())
            line->setProperty("pvWidthFactor", 1.0);
    block->installEventFilter(new Sizer(block));
    block->setMinimumWidth(0);
    block->resize(240, block->sizeHint().height());
    return block;
}

PvDotsLoader::PvDotsLoader(qreal size, qreal gap, QWidget *parent)
    : PvLoopWidget(1400, parent), _size(size), _gap(gap)
{
    setFixedSize(sizeHint());
}

QSize PvDotsLoader::sizeHint() const
{
    // Room for the largest scale (1.2) and the glow.
    return QSize(qCeil(4 * (_size + _gap) + _size * 0.4), qCeil(_size * 1.2 + 4));
}

void PvDotsLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = phase();
    for (int i = 0; i < 4; ++i) {
        const qreal m = std::fmod(t + (3 - i) * 0.1143, 1.0);
        const qreal rise = m < 0.4 ? m / 0.4 : (1 - m) / 0.6;
        const qreal e = easeInOut(std::clamp<qreal>(rise, 0, 1));
        const QPointF centre(_size * 0.2 + _gap / 2 + i * (_size + _gap) + _size / 2, height() / 2.0);
        p.setOpacity(0.5 + 0.5 * e);
        glowCircle(p, centre, _size * (0.8 + 0.4 * e), pvLoadingColor(i), 0.65, 6);
    }
}

PvPulseDot::PvPulseDot(qreal size, bool ring, QWidget *parent)
    : PvLoopWidget(2800, parent), _size(size), _ring(ring)
{
    setFixedSize(sizeHint());
}

QColor PvPulseDot::colorAt(qreal t) const
{
    const qreal a = 4 * t;
    const int b = int(std::floor(a)) % 4;
    const qreal f = a - std::floor(a);
    return pvMix(pvLoadingColor(b), pvLoadingColor(b + 1), easeInOutCubic(std::clamp<qreal>(1.6 * f, 0, 1)));
}

void PvPulseDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = phase();
    const qreal f = 4 * t - std::floor(4 * t);
    const qreal k = 0.5 - 0.5 * std::cos(2 * M_PI * f);
    const QColor color = colorAt(t);
    const QPointF centre(width() / 2.0, height() / 2.0);
    glowCircle(p, centre, (0.3 + 0.1 * k) * _size, color, 0.15 + 0.55 * k, _size * 0.35 * (k + 0.3) / 2);
    if (_ring) {
        const qreal w = std::max(0.06 * _size, 1.5);
        p.setPen(QPen(pvAlpha(color, 0.22 + 0.18 * k), w));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, (_size - w) / 2, (_size - w) / 2);
    }
}

PvSpinner::PvSpinner(qreal size, PvSpinnerOptions options, QWidget *parent)
    : QWidget(parent), _size(size), _options(std::move(options))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumSize(qCeil(size), qCeil(size));
    if (!_options.value)
        resizeEvent(nullptr);
}

void PvSpinner::resizeEvent(QResizeEvent *)
{
    if (_options.value)
        return;
    // The pulse takes the size, reduced to the slot it is given.
    const qreal available = std::min<qreal>({_size, qreal(width() > 0 ? width() : _size),
                                             qreal(height() > 0 ? height() : _size)});
    const int d = qFloor(available);
    if (!_pulse || _pulse->width() != d) {
        delete _pulse;
        _pulse = new PvPulseDot(d, d >= 18, this);
        _pulse->show();
    }
    _pulse->move((width() - d) / 2, (height() - d) / 2);
}

void PvSpinner::paintEvent(QPaintEvent *)
{
    if (!_options.value)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = _options.strokeWidth;
    const QRectF r = QRectF(0, 0, _size, _size).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    if (_options.backgroundColor) {
        p.setPen(QPen(*_options.backgroundColor, w));
        p.drawEllipse(r);
    }
    const QColor color = _options.valueColor.value_or(_options.color.value_or(PvFixed::color(PvFixed::indigo600)));
    p.setPen(QPen(color, w, Qt::SolidLine, _options.strokeCap));
    p.drawArc(r, 90 * 16, -int(std::clamp<qreal>(*_options.value, 0, 1) * 360 * 16));
}

PvLoadingState::PvLoadingState(const QString &message, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->addStretch(1);
    v->addWidget(new PvDotsLoader(12, 7), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        v->addSpacing(PvSpace::s3_5);
        v->addWidget(PvLabel::translated(message, [](const PvTheme &t) { return PvText::s13(t.textMuted); }), 0,
                     Qt::AlignHCenter);
    }
    v->addStretch(1);
}

QWidget *PvLoadingState::page(const QString &message, qreal dotSize, qreal gap, int padding, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(padding, padding, padding, padding);
    v->addStretch(1);
    v->addWidget(new PvDotsLoader(dotSize, gap), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        v->addSpacing(PvSpace::s3_5);
        v->addWidget(PvLabel::translated(message, [](const PvTheme &t) {
            return PvText::xs(t.ink(PvFixed::color(PvFixed::gray500)));
        }), 0, Qt::AlignHCenter);
    }
    v->addStretch(1);
    return w;
}

class GroupedEdgeOverlay : public QWidget
{
public:
    explicit GroupedEdgeOverlay(PvGroupedRowFrame *frame)
        : QWidget(frame), _frame(frame)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = width(), h = height(), r = _frame->_radius;
        QPainterPath path;
        if (_frame->_last) {
            path.moveTo(r, h - 0.5);
            path.arcTo(QRectF(0.5, h - 0.5 - 2 * (r - 0.5), 2 * (r - 0.5), 2 * (r - 0.5)), 270, -90);
        } else {
            path.moveTo(0.5, h);
        }
        if (_frame->_first) {
            path.lineTo(0.5, r);
            path.arcTo(QRectF(0.5, 0.5, 2 * (r - 0.5), 2 * (r - 0.5)), 180, -90);
            path.lineTo(w - r, 0.5);
            path.arcTo(QRectF(w - 0.5 - 2 * (r - 0.5), 0.5, 2 * (r - 0.5), 2 * (r - 0.5)), 90, -90);
        } else {
            path.lineTo(0.5, 0);
            path.moveTo(w - 0.5, 0);
        }
        if (_frame->_last) {
            path.lineTo(w - 0.5, h - r);
            path.arcTo(QRectF(w - 0.5 - 2 * (r - 0.5), h - 0.5 - 2 * (r - 0.5), 2 * (r - 0.5), 2 * (r - 0.5)), 0, -90);
            path.lineTo(r, h - 0.5);
        } else {
            path.lineTo(w - 0.5, h);
        }
        p.setPen(QPen(_frame->edgeColor(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (const auto divider = _frame->dividerColor()) {
            p.setPen(QPen(*divider, 1));
            p.drawLine(QPointF(_frame->_inset, h - 0.5), QPointF(w, h - 0.5));
        }
    }

private:
    PvGroupedRowFrame *_frame;
};

PvGroupedRowFrame::PvGroupedRowFrame(QWidget *child, bool first, bool last, qreal radius, qreal dividerInset,
                                     QWidget *parent)
    : QWidget(parent), _first(first), _last(last), _radius(radius), _inset(dividerInset)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    if (child)
        v->addWidget(child);
    _overlay = new GroupedEdgeOverlay(this);
    _overlay->raise();
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, [this] {
        update();
        _overlay->update();
    });
}

QColor PvGroupedRowFrame::edgeColor() const
{
    return PvTheme::of(this).isDark ? PvFixed::withOpacity(PvFixed::white, 0.09) : PvFixed::withOpacity(PvFixed::black, 0.08);
}

std::optional<QColor> PvGroupedRowFrame::dividerColor() const
{
    if (_last)
        return std::nullopt;
    return PvTheme::of(this).isDark ? PvFixed::withOpacity(PvFixed::white, 0.07) : PvFixed::withOpacity(PvFixed::black, 0.06);
}

void PvGroupedRowFrame::resizeEvent(QResizeEvent *)
{
    _overlay->setGeometry(rect());
    _overlay->raise();
    // Children are clipped to the group's corners.
    QPainterPath clip;
    const qreal r = _radius;
    const QRectF b = rect();
    clip.addRoundedRect(b.adjusted(0, 0, 0, _last ? 0 : r), _first ? r : 0, _first ? r : 0);
    QPainterPath bottom;
    bottom.addRoundedRect(b.adjusted(0, _first ? -r : 0, 0, 0), _last ? r : 0, _last ? r : 0);
    setMask(QRegion(clip.intersected(bottom).toFillPolygon().toPolygon()));
}

void PvGroupedRowFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), PvTheme::of(this).surface);
}

PvPageLoader::PvPageLoader(const QString &message, qreal dotSize, qreal gap, QMargins padding, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(padding);
    v->addStretch(1);
    v->addWidget(new PvDotsLoader(dotSize, gap), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        v->addSpacing(PvSpace::s3_5);
        v->addWidget(PvLabel::translated(message, [](const PvTheme &t) {
            return PvText::xs(t.ink(PvFixed::color(PvFixed::gray500)));
        }), 0, Qt::AlignHCenter);
    }
    v->addStretch(1);
}

namespace {

// The refresh chip: a surface circle with a ringed pulse, grown by its scale.
class RefreshChip : public QWidget
{
public:
    RefreshChip(QWidget *parent, const PvAnimation *scale) : QWidget(parent), _scale(scale)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(26 + 14 + 16, 26 + 14 + 16); // room for the shadow
        _pulse = new PvPulseDot(26, true, this);
        _pulse->move(8, 8 - 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = scaleNow();
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(s, s);
        QPainterPath circle;
        circle.addEllipse(QRectF(-20, -22, 40, 40));
        pvPaintShadow(p, circle, PvFixed::withOpacity(PvFixed::black, 0.12), {0, 4}, 14);
        p.fillPath(circle, PvTheme::of(this).surface);
    }

private:
    qreal scaleNow() const;
    const PvAnimation *_scale;
    PvPulseDot *_pulse;
};

} // namespace

PvRefresh::PvRefresh(Reload onRefresh, QAbstractScrollArea *child, qreal edgeOffset, qreal displacement,
                     QWidget *parent)
    : QWidget(parent), _onRefresh(std::move(onRefresh)), _child(child), _scale(new PvAnimation(260, this)),
      _edge(edgeOffset), _displacement(displacement)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(QMargins());
    l->addWidget(child);
    child->viewport()->installEventFilter(this);
    _chip = new RefreshChip(this, _scale);
    _chip->hide();
    connect(_scale, &PvAnimation::valueChanged, this, [this](qreal v) {
        _chip->setVisible(v > 0.001);
        _chip->update();
    });
}

qreal PvRefresh::chipScale() const
{
    const qreal v = _scale->value();
    // Grows with a slight overshoot, shrinks on an ease-in.
    return _refreshing ? PvEase::outBack(v) : v * v;
}

qreal RefreshChip::scaleNow() const { return std::max<qreal>(0, static_cast<PvRefresh *>(parentWidget())->chipScale()); }

void PvRefresh::placeChip()
{
    _chip->move((width() - _chip->width()) / 2, int(_edge + _displacement - 18) - 8);
    _chip->raise();
}

void PvRefresh::resizeEvent(QResizeEvent *event)
{
    placeChip();
    QWidget::resizeEvent(event);
}

void PvRefresh::setRefreshing(bool refreshing)
{
    _refreshing = refreshing;
    placeChip();
    if (refreshing)
        _scale->forward();
    else
        _scale->reverse();
}

QCoro::Task<void> PvRefresh::refresh()
{
    if (_refreshing || !_onRefresh)
        co_return;
    QPointer<PvRefresh> self(this);
    setRefreshing(true);
    auto reload = _onRefresh;
    std::exception_ptr failure;
    try {
        auto running = reload();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // A page closed meanwhile is not touched again.
    if (self)
        self->setRefreshing(false);
    if (failure)
        std::rethrow_exception(failure);
}

bool PvRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _child->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = _child->verticalScrollBar();
        const qreal dy = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 8.0 * 3;
        if (bar->value() <= bar->minimum() && dy > 0) {
            _pull += dy;
            if (_pull >= kThreshold && !_refreshing) {
                _pull = 0;
                detach(refresh(), QStringLiteral("pull to refresh"));
            }
        } else {
            _pull = 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv
