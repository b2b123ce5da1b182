#include "ui/components/screen_parts/smtp_card_header.h"

#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::smtp {

namespace {

constexpr int kSmtpTile = 40;

// The tile keeps room around it for its shadow: a widget paints only inside itself.
class SmtpGradientTile : public QWidget
{
public:
    SmtpGradientTile(PvIconData icon, std::array<QColor, 2> colors) : _icon(icon), _colors(colors)
    {
        setFixedSize(kSmtpTile + kShadow, kSmtpTile + 2 * kShadow);
    }
    // Room right of and below the tile for the part of its shadow that shows.
    static constexpr int kShadow = 6;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, kSmtpTile, kSmtpTile);
        const QPainterPath path = pvRoundedPath(box, PvRadius::rXl);
        pvPaintShadow(p, path, pvAlpha(_colors[0], 0.2), QPointF(0, 6), 12);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, _colors[0]);
        g.setColorAt(1, _colors[1]);
        p.fillPath(path, g);
        const qreal s = 15;
        pvPaintIcon(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), _icon, s, Qt::white);
    }

private:
    PvIconData _icon;
    std::array<QColor, 2> _colors;
};

} // namespace

CardHeader::CardHeader(PvIconData icon, const QString &title, const QString &subtitle, std::array<QColor, 2> colors,
                       QWidget *trailing, QWidget *parent)
    : QWidget(parent), _trailing(trailing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, PvSpace::s1);
    row->setSpacing(0);
    row->addWidget(new SmtpGradientTile(icon, colors), 0, Qt::AlignTop);
    row->addSpacing(PvSpace::s3 - SmtpGradientTile::kShadow);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.text, 700); }));
    texts->addWidget(new PvLabel(subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    auto *textBox = new QVBoxLayout;
    textBox->setContentsMargins(0, 0, 0, 2 * SmtpGradientTile::kShadow);
    textBox->addStretch(1);
    textBox->addLayout(texts);
    textBox->addStretch(1);
    row->addLayout(textBox, 1);
    if (trailing) {
        row->addSpacing(PvSpace::s3);
        // Centred on the tile, above the room kept for its shadow.
        trailing->setContentsMargins(0, 0, 0, 0);
        auto *trailingBox = new QVBoxLayout;
        trailingBox->setContentsMargins(0, 0, 0, 2 * SmtpGradientTile::kShadow);
        trailingBox->addStretch(1);
        trailingBox->addWidget(trailing);
        trailingBox->addStretch(1);
        row->addLayout(trailingBox);
    }
}

} // namespace pv::smtp
