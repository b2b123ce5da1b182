#include "features/questionnaire/quiz_sparkle.h"

#include "core/clock.h"

#include <QPainter>
#include <QRandomGenerator>

namespace pv::questionnaire {

namespace {

constexpr qreal kSparkleMs = 1000;

} // namespace

QuizSparkle::QuizSparkle(QWidget *screen)
    : QWidget(screen)
    , _start(Clock::instance().nowMs())
    , _frames(Clock::instance().createTimer())
{
    static const QStringList emojis = {QStringLiteral("✨"), QStringLiteral("🚀"), QStringLiteral("💜"), QStringLiteral("⭐"),
                                       QStringLiteral("🎯"), QStringLiteral("💡"), QStringLiteral("🔥")};
    QRandomGenerator *random = QRandomGenerator::global();
    _emoji = emojis.at(int(random->bounded(emojis.size())));
    _at = QPointF(0.15 + 0.7 * random->generateDouble(), 0.15 + 0.5 * random->generateDouble());
    setObjectName(QStringLiteral("quiz-sparkle"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (screen)
        setGeometry(screen->rect());
    connect(_frames.get(), &Timer::timeout, this, [this] {
        if (progress() >= 1) {
            _frames->stop();
            hide();
            deleteLater();
            return;
        }
        update();
    });
    _frames->start(std::chrono::milliseconds(16));
    raise();
    show();
}

QuizSparkle::~QuizSparkle() = default;

qreal QuizSparkle::progress() const
{
    return std::clamp((Clock::instance().nowMs() - _start) / kSparkleMs, 0.0, 1.0);
}

qreal QuizSparkle::opacityAt(qreal v)
{
    return v < 0.3 ? v / 0.3 : std::max(0.0, (1 - v) / 0.7);
}

void QuizSparkle::paintEvent(QPaintEvent *)
{
    const qreal v = progress();
    QPainter p(this);
    p.setOpacity(opacityAt(v));
    QFont font = p.font();
    font.setPixelSize(32);
    p.setFont(font);
    const QPointF centre(_at.x() * width(), _at.y() * height() - 40 * v);
    p.translate(centre);
    p.scale(0.5 + v, 0.5 + v);
    p.drawText(QRectF(-24, -24, 48, 48), Qt::AlignCenter, _emoji);
}

} // namespace pv::questionnaire
