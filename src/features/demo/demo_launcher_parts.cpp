#include "features/demo/demo_launcher_parts.h"

#include "ui/components/fa_icons.h"

#include "core/clock.h"
#include "features/demo/demo_launcher.h"
#include "ui/components/fa_icons.h"
#include "ui/components/motion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace pv::demo {

namespace {

using Font = PvIconData::Font;

// The hero's progress: the fill eases from 0 to its share over 500 ms.
class HeroProgress : public QWidget
{
public:
    HeroProgress(qreal share, QWidget *parent)
        : QWidget(parent)
        , _share(std::clamp(share, 0.0, 1.0))
        , _since(Clock::instance().nowMs())
    {
        setObjectName(QStringLiteral("demo-hero-progress"));
        setFixedHeight(6);
        if (!PvMotion::reduced()) {
            _frames = Clock::instance().createTimer();
            QObject::connect(_frames.get(), &Timer::timeout, this, [this] {
                update();
                if (shown() >= _share)
                    _frames->stop();
            });
            _frames->start(std::chrono::milliseconds(16));
        }
    }
    qreal shown() const
    {
        if (PvMotion::reduced())
            return _share;
        const qreal t = std::clamp((Clock::instance().nowMs() - _since) / 500.0, 0.0, 1.0);
        return _share * PvEase::outCubic(t);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor track(Qt::white);
        track.setAlphaF(0.2f);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0, 0, width() * shown(), height()), 3, 3);
    }

private:
    qreal _share;
    qint64 _since;
    std::unique_ptr<Timer> _frames;
};

} // namespace

PvIconData demoGroupIcon(const QString &group)
{
    const QStringList groups = demoTourGroups();
    static const PvIconData icons[] = {
        {0xF571, Font::faSolid}, // an invoice with a currency sign
        {0xF07A, Font::faSolid}, // a shopping cart
        {0xF19C, Font::faSolid}, // a bank building
        {0x0025, Font::faSolid}, // a percent sign
        {0xF200, Font::faSolid}, // a pie chart
        {0xF013, Font::faSolid}, // a gear
    };
    const qsizetype index = groups.indexOf(group);
    if (index >= 0 && index < qsizetype(std::size(icons)))
        return icons[index];
    return {0xF14E, Font::faRegular}; // an outlined compass
}

PvIconData demoTourIcon(const QString &icon, const QString &group)
{
    QString style = QStringLiteral("solid");
    std::optional<PvIconData> glyph;
    for (const QString &word : icon.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("fa-regular") || word == QLatin1String("far"))
            style = QStringLiteral("regular");
        else if (word == QLatin1String("fa-solid") || word == QLatin1String("fas"))
            style = QStringLiteral("solid");
        else if (word.startsWith(QLatin1String("fa-")))
            glyph = FaIcons::byName(word.mid(3), style);
    }
    return glyph.value_or(demoGroupIcon(group));
}

QWidget *demoChip(const QString &text, PvIconData icon, const QColor &ink, const QColor &fill, QWidget *parent)
{
    auto *chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("demo-chip"));
    chip->setStyleSheet(QStringLiteral("#demo-chip{background:%1;border-radius:9px;}").arg(fill.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 9, 3);
    row->setSpacing(5);
    if (!icon.isNull())
        row->addWidget(new PvIcon(icon, 11, ink, chip));
    auto *label = new QLabel(text, chip);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:11px;font-weight:600;background:transparent;").arg(ink.name(QColor::HexArgb)));
    row->addWidget(label);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget *demoIconBox(PvIconData icon, const QColor &ink, int side, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("demo-icon-box"));
    QColor tint = ink;
    tint.setAlphaF(0.14f);
    box->setStyleSheet(QStringLiteral("#demo-icon-box{background:%1;border-radius:%2px;}")
                           .arg(tint.name(QColor::HexArgb))
                           .arg(side / 3));
    box->setFixedSize(side, side);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PvIcon(icon, side * 0.45, ink, box), 0, Qt::AlignCenter);
    return box;
}

QWidget *demoHeroProgress(qreal share, QWidget *parent)
{
    return new HeroProgress(share, parent);
}

} // namespace pv::demo
