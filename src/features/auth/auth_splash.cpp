#include "features/auth/auth_splash.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/splash_palette.h"
#include "ui/components/motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace pv::auth {

namespace {

using namespace std::chrono_literals;

qreal seg(qreal x, qreal a, qreal b) { return std::clamp((x - a) / (b - a), 0.0, 1.0); }
qreal easeIn(qreal x) { return splashCurve(0.42, 0, 1, 1, x); }
qreal easeInOut(qreal x) { return splashCurve(0.42, 0, 0.58, 1, x); }

// The mark's outline in its 1024 box, and the same outline as a polyline with
// its running lengths, so that pieces of the rim can be cut by length.
struct Outline
{
    QPainterPath path;
    QPolygonF points;
    std::vector<qreal> lengths; // from the start to each point
    qreal total = 0;
};

const Outline &outline()
{
    static const Outline built = [] {
        struct Seg
        {
            bool cubic;
            QPointF c1, c2, to;
        };
        // The top-right corner from the end of the top edge.
        const QPointF start(673.831, 0);
        const std::vector<Seg> corner = {
            {true, {774.66, 0}, {825.075, 5.007}, {870.539, 15.003}},
            {false, {}, {}, {879.344, 17.16}},
            {true, {938.598, 38.726}, {985.274, 85.402}, {1006.84, 144.656}},
            {false, {}, {}, {1008.997, 153.461}},
            {true, {1018.993, 198.925}, {1024, 249.34}, {1024, 350.169}},
        };
        Outline o;
        QPainterPath &p = o.path;
        const auto addCorner = [&p, &corner, start](auto map, bool reversed) {
            if (!reversed) {
                for (const Seg &s : corner) {
                    if (s.cubic)
                        p.cubicTo(map(s.c1), map(s.c2), map(s.to));
                    else
                        p.lineTo(map(s.to));
                }
                return;
            }
            for (int i = int(corner.size()) - 1; i >= 0; --i) {
                const Seg &s = corner[size_t(i)];
                const QPointF to = i > 0 ? corner[size_t(i - 1)].to : start;
                if (s.cubic)
                    p.cubicTo(map(s.c2), map(s.c1), map(to));
                else
                    p.lineTo(map(to));
            }
        };
        const auto same = [](QPointF q) { return q; };
        const auto flipY = [](QPointF q) { return QPointF(q.x(), 1024 - q.y()); };
        const auto flipBoth = [](QPointF q) { return QPointF(1024 - q.x(), 1024 - q.y()); };
        const auto flipX = [](QPointF q) { return QPointF(1024 - q.x(), q.y()); };
        p.moveTo(350.169, 0);
        p.lineTo(start);
        addCorner(same, false);
        p.lineTo(1024, 673.831);
        addCorner(flipY, true);
        p.lineTo(350.169, 1024);
        addCorner(flipBoth, false);
        p.lineTo(0, 350.169);
        addCorner(flipX, true);
        p.closeSubpath();
        const QList<QPolygonF> polys = p.toSubpathPolygons();
        o.points = polys.isEmpty() ? QPolygonF() : polys.first();
        o.lengths.push_back(0);
        for (int i = 1; i < o.points.size(); ++i) {
            const QPointF d = o.points[i] - o.points[i - 1];
            o.total += std::hypot(d.x(), d.y());
            o.lengths.push_back(o.total);
        }
        return o;
    }();
    return built;
}

// The piece of the outline between two fractions of its length.
QPainterPath part(qreal from, qreal to)
{
    const Outline &o = outline();
    from = std::clamp(from, 0.0, 1.0) * o.total;
    to = std::clamp(to, 0.0, 1.0) * o.total;
    QPainterPath piece;
    if (to <= from || o.points.size() < 2)
        return piece;
    const auto pointAt = [&o](qreal at) {
        const auto it = std::lower_bound(o.lengths.begin(), o.lengths.end(), at);
        const size_t i = std::clamp<size_t>(size_t(it - o.lengths.begin()), 1, o.lengths.size() - 1);
        const qreal span = o.lengths[i] - o.lengths[i - 1];
        const qreal k = span > 0 ? (at - o.lengths[i - 1]) / span : 0;
        return o.points[int(i - 1)] + (o.points[int(i)] - o.points[int(i - 1)]) * k;
    };
    piece.moveTo(pointAt(from));
    for (size_t i = 0; i < o.lengths.size(); ++i)
        if (o.lengths[i] > from && o.lengths[i] < to)
            piece.lineTo(o.points[int(i)]);
    piece.lineTo(pointAt(to));
    return piece;
}

// A white stroke; a blur is approximated by a few wider, fainter passes.
void stroke(QPainter &p, const QPainterPath &path, qreal width, qreal opacity, qreal blur = 0, bool round = false,
            const QBrush *shader = nullptr)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    const int passes = blur > 0 ? 3 : 1;
    for (int i = passes; i >= 1; --i) {
        const qreal grow = blur > 0 ? blur * i : 0;
        QPen pen(shader ? *shader : QBrush(Qt::white), width + grow, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
        p.setOpacity(opacity / passes);
        p.setPen(pen);
        p.drawPath(path);
    }
    p.setOpacity(1);
}

void paintBackdrop(QPainter &p, const QRectF &r)
{
    QLinearGradient base(QPointF(r.left() + r.width() * 0.85, r.top()), QPointF(r.left() + r.width() * 0.15, r.bottom()));
    base.setStops({{0, QColor::fromRgba(SplashPalette::backdropTop)},
                   {0.5, QColor::fromRgba(SplashPalette::backdropMid)},
                   {1, QColor::fromRgba(SplashPalette::backdropEnd)}});
    p.fillRect(r, base);
    const qreal shortest = std::min(r.width(), r.height());
    QRadialGradient glow(QPointF(r.center().x(), r.center().y() - 0.34 * r.height() / 2), 0.85 * shortest);
    glow.setStops({{0, QColor::fromRgba(SplashPalette::glowCore)},
                   {0.5, QColor::fromRgba(SplashPalette::glowMid)},
                   {1, QColor::fromRgba(SplashPalette::glowOuter)}});
    p.fillRect(r, glow);
    QLinearGradient shade(QPointF(0, r.center().y()), QPointF(0, r.bottom()));
    shade.setStops({{0, QColor::fromRgba(SplashPalette::shadeClear)}, {1, QColor::fromRgba(SplashPalette::shadeBottom)}});
    p.fillRect(r, shade);
}

void paintMark(QPainter &p, const QRectF &box, qreal t)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 1024, box.width() / 1024);
    const bool still = !std::isfinite(t);
    const qreal a = still ? 1.0 : std::clamp(t / 0.12, 0.0, 1.0);
    if (a > 0) {
        // The tile picture is not shipped: the tile is painted from the
        // outline in the brand's gradient, under its two soft shadows.
        for (const auto &[dy, opacity] : {std::pair{22.0, 0.62}, std::pair{5.0, 0.35}}) {
            p.setOpacity(opacity * a * 0.5);
            p.fillPath(outline().path.translated(0, dy), QColor(4, 1, 18));
        }
        QLinearGradient tile(0, 0, 1024, 1024);
        tile.setStops({{0, QColor::fromRgba(SplashPalette::backdropEnd)}, {1, QColor::fromRgba(SplashPalette::dots[1])}});
        p.setOpacity(a);
        p.fillPath(outline().path, tile);
        p.setOpacity(1);
    }
    const SplashFrame f = splashZeltraAt(t);
    QLinearGradient rimGradient(0, 0, 1024, 1024);
    rimGradient.setStops({{0, QColor::fromRgba(SplashPalette::rimWhite)},
                          {0.5, QColor::fromRgba(SplashPalette::rimLavender)},
                          {1, QColor::fromRgba(SplashPalette::rimWhiteEnd)}});
    const QBrush rimBrush(rimGradient);
    p.setRenderHint(QPainter::Antialiasing);
    if (f.rim > 0 && f.sweep > 0) {
        const QPainterPath rim = f.sweep >= 1 ? outline().path : part(0, f.sweep);
        stroke(p, rim, 30, f.rim, 2.2, false, &rimBrush);
        stroke(p, rim, 3.5, 0.75 * f.rim);
    }
    if (f.head > 0) {
        stroke(p, part(f.sweep - 0.07, f.sweep), 40, 0.45 * f.head, 13, true);
        stroke(p, part(f.sweep - 0.028, f.sweep), 5, 0.9 * f.head, 0, true);
    }
    if (f.glow > 0)
        stroke(p, outline().path, 16, 0.55 * f.glow, 13);
    p.restore();
}

} // namespace

qreal splashCurve(qreal x1, qreal y1, qreal x2, qreal y2, qreal x)
{
    x = std::clamp(x, 0.0, 1.0);
    const auto bez = [](qreal a, qreal b, qreal s) { return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s; };
    qreal lo = 0, hi = 1, s = x;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (bez(x1, x2, s) < x)
            lo = s;
        else
            hi = s;
    }
    return bez(y1, y2, s);
}

SplashFrame splashZeltraAt(qreal t)
{
    if (!std::isfinite(t))
        return {1, 0, 0, 0};
    SplashFrame f;
    const qreal p = std::clamp(t / 0.9, 0.0, 1.0);
    f.sweep = splashCurve(0.45, 0, 0.25, 1, p);
    f.rim = t <= 1 ? 1 : 1 - easeIn(seg(t, 1, 1.4));
    if (t >= 0.9)
        f.head = 0;
    else if (p < 0.1)
        f.head = splashCurve(0.45, 0, 0.25, 1, p / 0.1);
    else if (p >= 0.85)
        f.head = 1 - splashCurve(0.45, 0, 0.25, 1, seg(p, 0.85, 1));
    else
        f.head = 1;
    const qreal u = (t - 0.78) / 0.5;
    if (u <= 0 || u >= 1)
        f.glow = 0;
    else if (u < 0.45)
        f.glow = 0.9 * easeInOut(u / 0.45);
    else
        f.glow = 0.9 * (1 - easeInOut(seg(u, 0.45, 1)));
    return f;
}

qreal splashMarkSizeFor(QSizeF screen) { return std::clamp(0.34 * std::min(screen.width(), screen.height()), 112.0, 160.0); }

SplashDot splashDotAt(int index, qreal t, qreal d, bool still)
{
    if (still)
        return {1, 0};
    const qreal s = t - 0.18 * index;
    if (s < 0)
        return {0.6, 0};
    const qreal f = std::fmod(s / 1.5, 1.0);
    const qreal hMax = 12.0 / 11.0 * d;
    if (f < 0.22) {
        const qreal v = splashCurve(0.25, 0.1, 0.25, 1, f / 0.22);
        return {0.6 + 0.4 * v, hMax * v};
    }
    if (f < 0.45) {
        const qreal v = splashCurve(0.25, 0.1, 0.25, 1, std::clamp((f - 0.22) / 0.23, 0.0, 1.0));
        return {1 - 0.4 * v, hMax * (1 - v)};
    }
    return {0.6, 0};
}

PvSplashScene::PvSplashScene(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    _still = PvMotion::reduced();
    _moreTimer = Clock::instance().createTimer();
    _moreTimer->setSingleShot(true);
    connect(_moreTimer.get(), &Timer::timeout, this, &PvSplashScene::showMore);
    if (_still) {
        _time = std::numeric_limits<qreal>::infinity();
    } else {
        // The tile picture is drawn, not decoded: the animation starts at once.
        _startMs = Clock::instance().nowMs();
        _ticker = Clock::instance().createTimer();
        connect(_ticker.get(), &Timer::timeout, this, &PvSplashScene::tick);
        _ticker->start(16ms);
    }
    _moreTimer->start(1800ms);
}

PvSplashScene::~PvSplashScene() = default;

void PvSplashScene::tick()
{
    setTime((Clock::instance().nowMs() - _startMs) / 1000.0);
}

void PvSplashScene::setTime(qreal seconds)
{
    _time = seconds;
    update();
}

void PvSplashScene::showMore()
{
    if (_more)
        return;
    _more = true;
    _moreAt = _time;
    update();
}

qreal PvSplashScene::moreOpacity() const
{
    if (!_more)
        return 0;
    if (!std::isfinite(_time))
        return 1;
    return splashCurve(0, 0, 0.58, 1, std::clamp((_time - _moreAt) / 0.35, 0.0, 1.0));
}

void PvSplashScene::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const bool still = !std::isfinite(_time);
    p.fillRect(r, QColor::fromRgba(SplashPalette::base));
    p.setOpacity(still ? 1.0 : std::clamp(_time / 0.3, 0.0, 1.0));
    paintBackdrop(p, r);
    p.setOpacity(1);

    const qreal m = splashMarkSizeFor(size());
    const qreal wordWidth = 1.32 * m;
    const qreal wordHeight = wordWidth * 470 / 3440;
    const qreal moreHeight = 0.13 * m + 0.09 * m + 0.085 * m * 1.3;
    const qreal total = m + 0.2 * m + wordHeight + 0.2 * m + moreHeight;
    qreal y = (r.height() - total) / 2;
    paintMark(p, QRectF((r.width() - m) / 2, y, m, m), _time);
    y += m + 0.2 * m;

    // The wordmark rises 10 px into place while it fades in.
    const qreal w = still ? 1.0 : splashCurve(0.2, 0.8, 0.3, 1, seg(_time, 1, 1.42));
    QFont word = PvText::poppins({.color = Qt::white, .size = wordHeight * 1.35, .weight = 600}).font();
    p.setFont(word);
    p.setPen(Qt::white);
    p.setOpacity(w);
    p.drawText(QRectF(0, y + (1 - w) * 10 - wordHeight * 0.4, r.width(), wordHeight * 1.8), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Pelvaro"));
    p.setOpacity(1);
    y += wordHeight + 0.2 * m;

    if (!_more)
        return;
    p.setOpacity(moreOpacity());
    const qreal d = 0.055 * m;
    const qreal g = 0.07 * m;
    const qreal dotsWidth = 4 * d + 3 * g;
    const QRectF dots((r.width() - dotsWidth) / 2, y + 0.13 * m - 2.4 * d, dotsWidth, 2.4 * d);
    const qreal dotsTime = still ? 0 : _time - 1.8;
    for (int i = 0; i < 4; ++i) {
        const SplashDot dot = splashDotAt(i, dotsTime, d, still);
        QColor c = QColor::fromRgba(SplashPalette::dots[i]);
        c.setAlpha(int(std::lround(dot.brightness * 255)));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(dots.left() + i * (g + d) + d / 2, dots.bottom() - d / 2 - dot.lift), d / 2, d / 2);
    }
    y += 0.13 * m + 0.09 * m;
    const qreal size = 0.085 * m;
    QFont tagline = PvText::poppins({.color = QColor::fromRgba(SplashPalette::tagline), .letterSpacing = 0.04 * size, .size = size, .weight = 500}).font();
    p.setFont(tagline);
    p.setPen(QColor::fromRgba(SplashPalette::tagline));
    p.drawText(QRectF(0, y, r.width(), size * 1.3), Qt::AlignHCenter | Qt::AlignVCenter, pv::tr(QStringLiteral("Business Solution")));
}

AuthSplashScreen::AuthSplashScreen(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _scene = new PvSplashScene(this);
    layout->addWidget(_scene);
}

} // namespace pv::auth
