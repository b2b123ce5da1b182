#include "app/shell/mobile/intelligence_menu.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/overlay_host.h"
#include "ui/views/layout/layout_primitives.h"
#include "widgets/plasma_orb.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace pv {

namespace {

QColor tinted(QRgb rgb, qreal alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(alpha);
    return c;
}

QLabel *menuLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A tap target that acts on release inside it.
class Press : public QWidget
{
public:
    Press(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> _onTap;
};

// The shortcut and list cards' shared box.
class MenuCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool dark = PvTheme::of(this).isDark;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tinted(PvFixed::white, dark ? 0.1 : 1.0), 1));
        // Opaque: without a backdrop blur the page would show through the cards.
        p.setBrush(dark ? tinted(PvNavPalette::intelCardDark, 1.0) : tinted(PvFixed::white, 1.0));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }
};

// The hero card: the gradient that opens the assistant.
class HeroCard : public Press
{
public:
    using Press::Press;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, QColor::fromRgba(PvNavPalette::intelHeroFrom));
        fill.setColorAt(0.55, QColor::fromRgba(PvNavPalette::intelHeroMid));
        fill.setColorAt(1, QColor::fromRgba(PvNavPalette::intelHeroTo));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 24, 24);
        const QRectF circle(width() - 16 - 34, (height() - 34) / 2.0, 34, 34);
        p.setBrush(tinted(PvFixed::white, 0.2));
        p.drawEllipse(circle);
        pvPaintIcon(p, circle, PvIconData{0xE5C8}, 18, QColor::fromRgba(PvFixed::white));
    }
};

// The white cross drawn over the close orb.
class CrossMark : public QWidget
{
public:
    explicit CrossMark(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal s = std::min(width(), height()) * 0.42;
        const QPointF c = QRectF(rect()).center();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(PvFixed::white), std::clamp(0.115 * s, 2.6, 3.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-0.3 * s, -0.3 * s), c + QPointF(0.3 * s, 0.3 * s));
        p.drawLine(c + QPointF(0.3 * s, -0.3 * s), c + QPointF(-0.3 * s, 0.3 * s));
    }
};

class IntelMenuEntry : public PvOverlayEntry
{
public:
    IntelMenuEntry(QWidget *window, QRect anchor)
        : PvOverlayEntry(window)
        , _anchor(anchor)
    {
        setObjectName(QStringLiteral("pv-bar-menu"));
        const bool dark = PvTheme::of(window).isDark;
        setBackdrop(dark ? tinted(PvFixed::black, 0.5) : tinted(PvNavPalette::intelBackdropLight, 0.3), 200);
        setEntrance(300, {.fromScale = 0.9, .slide = QPointF(0, 0.06), .origin = QPointF(1, 1)});
        setExit(200);
    }
    void setParts(QWidget *cards, QWidget *orb)
    {
        _cards = cards;
        _orb = orb;
        setContent(cards);
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        if (!_cards || !_orb || !parentWidget())
            return;
        const QRect anchor(parentWidget()->mapFromGlobal(_anchor.topLeft()), _anchor.size());
        _orb->setGeometry(anchor);
        const int available = std::max(0, anchor.top() - 22);
        const int height = std::min(available, _cards->sizeHint().height());
        _cards->setGeometry(14, anchor.top() - 14 - height, std::max(0, size.width() - 28), height);
        _orb->raise();
    }

private:
    QRect _anchor;
    QPointer<QWidget> _cards;
    QPointer<QWidget> _orb;
};

} // namespace

QCoro::Task<void> showIntelligenceMenu(QWidget *context, QRect anchor, IntelligenceMenuActions actions)
{
    PvOverlayHost *host = context ? PvOverlayHost::of(context) : nullptr;
    if (!host)
        co_return;
    auto *entry = new IntelMenuEntry(host->window(), anchor);
    QPointer<PvOverlayEntry> guard(entry);
    // Closes first, then acts; a second tap finds the menu closed.
    auto run = [guard](std::function<void()> action) {
        return [guard, action] {
            if (!guard || guard->isClosed())
                return;
            guard->pop();
            if (action)
                action();
        };
    };
    auto go = [actions](const char *location) {
        return [actions, location] {
            if (actions.go)
                actions.go(QString::fromLatin1(location));
        };
    };
    const PvTheme &theme = PvTheme::of(host->window());

    auto *cards = new QWidget(entry);
    cards->setObjectName(QStringLiteral("pv-intel-cards"));
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *hero = new HeroCard(run(actions.openAssistant), cards);
    hero->setObjectName(QStringLiteral("pv-intel-hero"));
    hero->setAccessibleName(pv::tr(QStringLiteral("Pelvaro Intelligence")));
    auto *heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(16, 16, 16 + 34 + 8, 16);
    heroRow->setSpacing(14);
    auto *heroOrb = new PlasmaOrb(50, {}, 1.0, 0.6, hero);
    heroOrb->setAttribute(Qt::WA_TransparentForMouseEvents);
    heroOrb->setFixedSize(50, 50);
    heroRow->addWidget(heroOrb);
    auto *heroTexts = new QVBoxLayout;
    heroTexts->setSpacing(3);
    heroTexts->addWidget(menuLabel(pv::tr(QStringLiteral("Pelvaro Intelligence")),
                                   PvText::poppins({.size = 17, .weight = 700}).font(), QColor::fromRgba(PvFixed::white), hero));
    auto *subtitle = menuLabel(pv::tr(QStringLiteral("Posez une question à Pelvaro Intelligence")), PvText::sans(13).font(),
                               tinted(PvFixed::white, 0.88), hero);
    subtitle->setWordWrap(true);
    heroTexts->addWidget(subtitle);
    heroRow->addLayout(heroTexts, 1);
    column->addWidget(hero);

    struct Entry
    {
        const char *label;
        char32_t icon;
        const char *location;
    };
    static const Entry shortcuts[] = {
        {PV_TR_NOOP("Créer un devis"), 0xF1BB, "/documents/estimates/create"},
        {PV_TR_NOOP("Créer une facture"), 0xEF6E, "/documents/invoices/create"},
    };
    auto *shortcutCard = new MenuCard(cards);
    auto *shortcutRow = new QHBoxLayout(shortcutCard);
    shortcutRow->setContentsMargins(12, 14, 12, 14);
    for (const Entry &item : shortcuts) {
        auto *press = new Press(run(go(item.location)), shortcutCard);
        press->setObjectName(QStringLiteral("pv-intel-") + QString::fromLatin1(item.location));
        press->setAccessibleName(pv::tr(QString::fromUtf8(item.label)));
        auto *stack = new QVBoxLayout(press);
        stack->setSpacing(8);
        auto *tile = new PvSettingsIcon(46, 46 * 0.32, PvSettingsIconOptions{.icon = PvIconData{item.icon}}, press);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(tile, 0, Qt::AlignHCenter);
        auto *label = menuLabel(press->accessibleName(), PvText::sans(12.5, {}, PvTextOptions{.weight = 600}).font(),
                                theme.text, press);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        stack->addWidget(label);
        shortcutRow->addWidget(press, 1);
    }
    column->addWidget(shortcutCard);

    static const Entry rows[] = {
        {PV_TR_NOOP("Encoder une recette"), 0xF17E, "/daily-journal/encode"},
        {PV_TR_NOOP("Relancer un client"), 0xE7F7, "/documents/invoices?status=overdue"},
        {PV_TR_NOOP("Mes chiffres du mois"), 0xF088, "/my-figures"},
        {PV_TR_NOOP("Nouveau client"), 0xE7FE, "/customers/create"},
    };
    auto *listCard = new MenuCard(cards);
    auto *list = new QVBoxLayout(listCard);
    list->setContentsMargins(14, 6, 14, 6);
    list->setSpacing(0);
    for (const Entry &item : rows) {
        auto *press = new Press(run(go(item.location)), listCard);
        press->setObjectName(QStringLiteral("pv-intel-") + QString::fromLatin1(item.location));
        press->setAccessibleName(pv::tr(QString::fromUtf8(item.label)));
        press->setFixedHeight(56);
        auto *row = new QHBoxLayout(press);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto *tile = new PvSettingsIcon(38, 38 * 0.32, PvSettingsIconOptions{.icon = PvIconData{item.icon}}, press);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(tile);
        row->addWidget(menuLabel(press->accessibleName(), PvText::sans(15, {}, PvTextOptions{.weight = 500}).font(),
                                 theme.text, press),
                       1);
        auto *chevron = new PvIcon(PvIconData{0xE5CC}, 20, theme.textSecondary, press);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
        list->addWidget(press);
    }
    column->addWidget(listCard);

    auto *orb = new PlasmaOrb(anchor.width(), run({}), 1.0, 1.0, entry);
    orb->setObjectName(QStringLiteral("pv-intel-close"));
    orb->setAccessibleName(pv::tr(QStringLiteral("Fermer")));
    auto *cross = new CrossMark(orb);
    cross->setGeometry(0, 0, anchor.width(), anchor.height());
    entry->setParts(cards, orb);
    host->push(entry);
    co_await entry->result();
}

} // namespace pv
