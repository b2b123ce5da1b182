#include "ui/views/phone/mobile_bars.h"
#include "core/process/process_state.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv {

// The desktop windows of this application have no system bars over them.
qreal pvMobileBarBottom(const QWidget *) { return PvMobileGeometry::barBottom(0); }
qreal pvMobileTopInset(const QWidget *) { return PvMobileGeometry::topInset(0); }
qreal pvMobileBottomInset(const QWidget *) { return PvMobileGeometry::bottomInset(0); }

namespace {
QColor content(const QWidget *w) { return PvTheme::of(w).isDark ? PvFixed::color(PvFixed::white) : PvTheme::of(w).text; }
} // namespace

PvMobileZeltra::PvMobileZeltra(QWidget *child, std::optional<qreal> width, qreal height, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(int(height));
    if (width)
        setFixedWidth(int(*width));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    if (child)
        lay->addWidget(child);
}

void PvMobileZeltra::paintEvent(QPaintEvent *)
{
    const bool dark = PvTheme::of(this).isDark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0);
    p.fillPath(path, dark ? PvFixed::withOpacity(PvFixed::frostDark, 0.62) : PvFixed::withOpacity(PvFixed::white, 0.66));
    p.setPen(QPen(PvFixed::withOpacity(PvFixed::white, dark ? 0.22 : 0.75), 1));
    p.drawPath(path);
}

PvMobileBarButton::PvMobileBarButton(PvIconData icon, std::function<void()> onPressed, const QString &tooltip,
                                     std::optional<int> badge, qreal iconSize, QWidget *parent)
    : QWidget(parent)
{
    PvIconButtonOptions o;
    o.size = 52;
    o.iconSize = iconSize;
    o.round = true;
    o.color = content(this);
    o.hoverColor = content(this);
    o.fill = PvFixed::withOpacity(PvFixed::white, 0);
    auto *button = new PvIconButton(icon, std::move(onPressed), o);
    button->setToolTip(tooltip);
    auto *capsule = new PvMobileZeltra(button, 52, 52);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(capsule);
    if (badge && *badge >= 1) {
        PvCountBadgeOptions bo;
        bo.color = PvFixed::color(PvFixed::red500);
        bo.size = 16;
        auto *b = new PvCountBadge(*badge, bo);
        button->setBadge(b);
        _badge = b;
    }
}

std::function<void(QWidget *)> PvMobileBackButton::fallbackHook;
static const ProcessReset fallbackHookReset("PvMobileBackButton::fallbackHook",
                                            [] { PvMobileBackButton::fallbackHook = nullptr; });

PvMobileBackButton::PvMobileBackButton(std::function<void()> onPressed, bool frosted, QWidget *parent)
    : QWidget(parent), _onPressed(std::move(onPressed)), _frosted(frosted), _hover(new PvHover(this))
{
    setFixedSize(frosted ? 52 : 44, frosted ? 52 : 44);
    setAccessibleName(pv::tr(QStringLiteral("Retour")));
    _hover->setOnTap([this] { press(); });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
}

void PvMobileBackButton::press()
{
    if (_onPressed) {
        auto fn = _onPressed;
        fn();
        return;
    }
    // Pop the overlay the page sits in, when there is one.
    if (auto *entry = PvOverlayEntry::of(this)) {
        entry->pop(std::nullopt);
        return;
    }
    if (fallbackHook)
        fallbackHook(this);
}

void PvMobileBackButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_frosted) {
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 26);
        p.fillPath(path, t.isDark ? PvFixed::withOpacity(PvFixed::frostDark, 0.62) : PvFixed::withOpacity(PvFixed::white, 0.66));
        p.setPen(QPen(PvFixed::withOpacity(PvFixed::white, t.isDark ? 0.22 : 0.75), 1));
        p.drawPath(path);
        pvPaintIcon(p, rect(), PvIconData{0xE5E0}, 20, content(this));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pvAlpha(t.text, _hover->pressed() ? 0.12 : 0.07));
    p.drawEllipse(QRectF(rect()));
    pvPaintIcon(p, rect(), PvIconData{0xE5E0}, 18, t.text);
}

PvMobileSearchBar::PvMobileSearchBar(PvMobileSearchBarOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options)), _input(new QLineEdit)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s2);
    if (_o.showBack)
        row->addWidget(new PvMobileBackButton(_o.onBack, true));
    auto *inner = new QWidget;
    auto *h = new QHBoxLayout(inner);
    h->setContentsMargins(PvSpace::s3_5, PvSpace::none, PvSpace::s1_5, PvSpace::none);
    h->setSpacing(PvSpace::s2);
    h->addWidget(new PvIcon(PvIconData{0xE8B6}, 22, pvAlpha(content(this), 0.7)));
    _input->setFrame(false);
    _input->setPlaceholderText(_o.hint);
    _input->setFont(PvText::sans(16).font());
    _input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    h->addWidget(_input, 1);
    if (_o.clearable) {
        PvIconButtonOptions co;
        co.size = 32;
        co.iconSize = 18;
        co.round = true;
        co.color = pvAlpha(content(this), 0.6);
        auto *clear = new PvIconButton(PvIconData{0xE5CD}, [this] {
            _input->clear();
            if (_o.onChanged)
                _o.onChanged(QString());
        }, co);
        clear->setObjectName(QStringLiteral("clear"));
        clear->setVisible(false);
        _clear = clear;
        h->addWidget(clear);
    }
    connect(_input, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (_clear)
            _clear->setVisible(!text.isEmpty());
    });
    connect(_input, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (_o.onChanged)
            _o.onChanged(text);
    });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        if (_o.onSubmitted)
            _o.onSubmitted(_input->text());
    });
    row->addWidget(new PvMobileZeltra(inner, std::nullopt, 52), 1);
    for (QWidget *a : _o.actions)
        row->addWidget(a);
    if (_o.autofocus)
        _input->setFocus(Qt::OtherFocusReason);
}

std::function<std::optional<bool>(const QWidget *)> PvMobileListHeader::inlineSearchHook;
std::function<QWidget *(const QWidget *)> PvMobileListHeader::statusHook;
static const ProcessReset listHeaderHooksReset("PvMobileListHeader::inlineSearchHook/statusHook", [] {
    PvMobileListHeader::inlineSearchHook = nullptr;
    PvMobileListHeader::statusHook = nullptr;
});

bool PvMobileListHeader::inlineSearch(const QWidget *context)
{
    if (!inlineSearchHook)
        return false;
    return inlineSearchHook(context).value_or(false);
}

PvMobileListHeader::PvMobileListHeader(PvMobileListHeaderOptions o, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(int(o.height));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::none);
    if (o.showBack) {
        row->addWidget(new PvMobileBackButton(o.onBack, false));
        row->addSpacing(PvSpace::s2_5);
    } else {
        row->addSpacing(PvSpace::s1);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::none);
    texts->addStretch();
    if (o.titleView) {
        texts->addWidget(o.titleView);
    } else {
        auto *title = new PvLabel(o.title, [](const PvTheme &t) { return PvText::sans(18, t.text, {.weight = 700}); });
        title->setObjectName(QStringLiteral("title"));
        texts->addWidget(title);
    }
    if (!o.subtitle.isEmpty())
        texts->addWidget(new PvLabel(o.subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    texts->addStretch();
    row->addLayout(texts, 1);
    if (statusHook)
        if (QWidget *status = statusHook(this))
            row->addWidget(status);
    for (QWidget *a : o.actions) {
        row->addSpacing(PvSpace::s2);
        row->addWidget(a);
    }
}

PvMobileTopScrim::PvMobileTopScrim(qreal extent, qreal fade, QWidget *child, std::optional<qreal> childHeight,
                                   QWidget *parent)
    : QWidget(parent), _extent(extent), _fade(fade), _child(child), _childHeight(childHeight)
{
    setFixedHeight(int(pvMobileBarBottom(this) + extent + fade));
    // Without a child every touch passes through to the content below.
    setAttribute(Qt::WA_TransparentForMouseEvents, child == nullptr);
    if (_child)
        _child->setParent(this);
}

void PvMobileTopScrim::resizeEvent(QResizeEvent *)
{
    if (_child)
        _child->setGeometry(0, int(pvMobileBarBottom(this)), width(), int(_childHeight.value_or(_extent)));
}

void PvMobileTopScrim::paintEvent(QPaintEvent *)
{
    const QColor bg = PvTheme::of(this).background;
    const qreal b = pvMobileBarBottom(this) + _extent;
    const qreal total = b + _fade;
    QPainter p(this);
    QLinearGradient g(QPointF(0, 0), QPointF(0, total));
    g.setColorAt(0, pvAlpha(bg, 0.94));
    g.setColorAt(total > 0 ? b / total : 0, pvAlpha(bg, opacityAtBand()));
    g.setColorAt(1, pvAlpha(bg, 0));
    p.fillRect(rect(), g);
}

} // namespace pv
