#include "ui/views/api_docs/api_docs.h"

#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

namespace {

class SectionHeader : public QWidget
{
public:
    SectionHeader(PvIconData icon, const QString &title, const QString &summary, ApiDocSection *section,
                  PvAnimation *turn)
        : QWidget(section), _hover(new PvHover(this)), _turn(turn)
    {
        _hover->setOnTap([section] { section->toggle(); });
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        connect(turn, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        setAccessibleName(title);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4 + PvSpace::s2 + 11, PvSpace::s3);
        h->setSpacing(PvSpace::s2_5);
        PvSettingsIconOptions o;
        o.icon = icon;
        h->addWidget(new PvSettingsIcon(30, 9, o, this));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::px);
        texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sans(12, t.text, {.weight = 600}); }));
        texts->addWidget(new PvLabel(summary, [](const PvTheme &t) { return PvText::sans(11, t.textMuted); }, 2));
        h->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_hover->hovered())
            p.fillRect(rect(), t.hover);
        p.translate(width() - 16 - 5.5, height() / 2.0);
        p.rotate(180 * _turn->value());
        pvPaintIcon(p, QRectF(-5.5, -5.5, 11, 11), PvIconData{0xF078, PvIconData::Font::faSolid}, 11, t.textFaint);
    }

private:
    PvHover *_hover;
    PvAnimation *_turn;
};

} // namespace

ApiDocSection::ApiDocSection(PvIconData icon, const QString &title, const QString &summary, QWidget *body,
                             bool initiallyOpen, QWidget *parent)
    : QWidget(parent), _open(initiallyOpen), _body(body), _turn(new PvAnimation(150, this))
{
    _turn->setValue(_open ? 1 : 0);
    auto *content = new QWidget;
    auto *v = pvColumnLayout(content);
    _header = new SectionHeader(icon, title, summary, this, _turn);
    v->addWidget(_header);
    _bodyHolder = new QWidget;
    auto *bv = pvColumnLayout(_bodyHolder);
    bv->addWidget(new PvHairline);
    auto *pad = new QWidget;
    auto *pv = new QVBoxLayout(pad);
    pv->setContentsMargins(PvSpace::s4, PvSpace::s3_5, PvSpace::s4, PvSpace::s4);
    if (body)
        pv->addWidget(body);
    bv->addWidget(pad);
    _bodyHolder->setVisible(_open);
    v->addWidget(_bodyHolder);
    PvCardOptions co;
    co.padding = QMargins();
    co.radius = 20;
    co.clipContent = true;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new PvCard(content, co));
}

void ApiDocSection::toggle()
{
    _open = !_open;
    _bodyHolder->setVisible(_open);
    if (_open)
        _turn->forward();
    else
        _turn->reverse();
}

QWidget *apiDocTip(const QString &text)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(QMargins());
    h->setSpacing(PvSpace::s1_5);
    auto *icon = new PvIcon(PvIconData{0xF0EB, PvIconData::Font::faRegular}, 11, PvTheme::of().textFaint);
    icon->setContentsMargins(PvSpace::none, PvSpace::s0_5, PvSpace::none, PvSpace::none);
    h->addWidget(icon, 0, Qt::AlignTop);
    h->addWidget(new PvLabel(text, [](const PvTheme &t) { return PvText::sans(11, t.textFaint, {.height = 1.5}); }, 0), 1);
    return w;
}

namespace {
class InfoTile : public QWidget
{
public:
    InfoTile(const QString &label, const QString &value)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        v->setSpacing(PvSpace::s1);
        v->addWidget(new PvLabel(label.toUpper(), [](const PvTheme &t) { return PvText::sans(10, t.textFaint); }));
        auto *text = new QLabel(value);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setFont(PvText::mono({}, 11).font());
        text->setObjectName(QStringLiteral("value"));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, PvTheme::of().textSecondary);
        text->setPalette(pal);
        v->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pvRoundedPath(QRectF(rect()), 8), PvTheme::of(this).surfaceAlt);
    }
};
} // namespace

QWidget *apiDocInfoTile(const QString &label, const QString &value) { return new InfoTile(label, value); }

} // namespace pv
