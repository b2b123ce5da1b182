#include "ui/views/layout/layout_primitives.h"
#include "ui/components/motion.h"

#include "core/i18n/pv_i18n.h"
#include "theme/auth_tone.h"
#include "theme/brand_colors.h"
#include "theme/brand_icon_tile.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

// ---- Form grid ----------------------------------------------------------------

PvFormSpan::PvFormSpan(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    pvHoldChild(this, child);
}

int pvFormGridColumns(qreal width, int columns, qreal collapseBelow)
{
    return width >= collapseBelow ? std::max(1, columns) : 1;
}

QList<QList<PvFormCell>> pvFormGridRows(const QList<bool> &spans, int columns)
{
    QList<QList<PvFormCell>> rows;
    QList<PvFormCell> row;
    int used = 0;
    const auto close = [&] {
        if (row.isEmpty())
            return;
        for (; used < columns; ++used)
            row << PvFormCell{-1, 1};
        rows << row;
        row.clear();
        used = 0;
    };
    for (int i = 0; i < spans.size(); ++i) {
        if (spans.at(i)) {
            close();
            rows << QList<PvFormCell>{PvFormCell{i, columns}};
            continue;
        }
        row << PvFormCell{i, 1};
        if (++used == columns)
            close();
    }
    close();
    return rows;
}

PvFormGrid::PvFormGrid(QList<QWidget *> children, PvFormGridOptions options, QWidget *parent)
    : QWidget(parent), _children(std::move(children)), _o(options)
{
    for (QWidget *c : _children) {
        c->setParent(this);
        _spans << bool(qobject_cast<PvFormSpan *>(c));
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QList<QList<PvFormCell>> PvFormGrid::rowsNow() const { return pvFormGridRows(_spans, columnsNow()); }

int PvFormGrid::layoutFor(int width, bool apply)
{
    const int columns = pvFormGridColumns(width, _o.columns, _o.collapseBelow);
    const qreal unit = (width - (columns - 1) * _o.columnGap) / columns;
    int y = 0;
    const auto rows = pvFormGridRows(_spans, columns);
    for (int r = 0; r < rows.size(); ++r) {
        int rowH = 0;
        qreal x = 0;
        for (const PvFormCell &cell : rows.at(r)) {
            const qreal w = unit * cell.span + (cell.span - 1) * _o.columnGap;
            if (cell.index >= 0) {
                QWidget *c = _children.at(cell.index);
                const int h = c->hasHeightForWidth() ? c->heightForWidth(int(w)) : c->sizeHint().height();
                rowH = std::max(rowH, h);
                if (apply)
                    c->setGeometry(int(x), y, int(w), h);
            }
            x += w + _o.columnGap;
        }
        y += rowH + (r + 1 < rows.size() ? int(_o.rowGap) : 0);
    }
    return y;
}

int PvFormGrid::heightForWidth(int width) const { return const_cast<PvFormGrid *>(this)->layoutFor(width, false); }
QSize PvFormGrid::sizeHint() const { return QSize(600, heightForWidth(600)); }
QSize PvFormGrid::minimumSizeHint() const { return QSize(100, 0); }
void PvFormGrid::resizeEvent(QResizeEvent *)
{
    const int h = layoutFor(width(), true);
    if (minimumHeight() != h)
        setMinimumHeight(h);
}

// ---- Inline pieces ------------------------------------------------------------

PvSectionTitle::PvSectionTitle(const QString &title, PvIconData icon, const QString &subtitle, QWidget *trailing,
                               QMargins padding, QWidget *parent)
    : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(padding);
    h->setSpacing(PvSpace::s3);
    PvIconBoxOptions o;
    o.iconSize = 13;
    o.radius = 9;
    h->addWidget(new PvIconBox(icon, 32, o));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::px);
    texts->addWidget(PvLabel::translated(title, [](const PvTheme &t) { return PvText::cardTitle(t.text); }));
    if (!subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(subtitle, [](const PvTheme &t) { return PvText::subtitle(t.textMuted); }));
    h->addLayout(texts, 1);
    if (trailing)
        h->addWidget(trailing);
}

PvLink::PvLink(const QString &label, PvLinkOptions options, QWidget *parent)
    : QWidget(parent), _label(label), _o(std::move(options)), _hover(new PvHover(this))
{
    _hover->setTappable(true);
    if (_o.onTap)
        _hover->setOnTap(_o.onTap);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setAccessibleName(pv::tr(label));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PvTextSpan::html() const
{
    QStringList css{QStringLiteral("font-size:%1px").arg(style.size), QStringLiteral("font-weight:%1").arg(style.weight)};
    if (style.color.isValid())
        css << QStringLiteral("color:%1").arg(style.color.name(QColor::HexRgb));
    if (style.underline)
        css << QStringLiteral("text-decoration:underline");
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css.join(QLatin1Char(';')), text.toHtmlEscaped());
}

PvTextSpan PvLink::span()
{
    PvTextOptions o;
    o.weight = 600;
    o.underline = true;
    return PvTextSpan{pv::tr(QStringLiteral("conditions générales de vente")), PvText::sans(12, AuthTone::indigo(), o)};
}

bool PvLink::underlined() const { return _hover->hovered(); }

QColor PvLink::inkNow() const
{
    const PvTheme &t = PvTheme::of(this);
    if (!_hover->hovered())
        return _o.color.value_or(t.accent);
    return _o.color.value_or(t.isDark ? t.accentInk : PvFixed::color(PvFixed::indigo700));
}

std::optional<qreal> PvLink::externalIconSize() const
{
    return _o.external ? std::optional<qreal>(_o.size - 1) : std::nullopt;
}

QSize PvLink::sizeHint() const
{
    const PvTextStyle style = PvText::sans(_o.size, {}, {.weight = _o.bold ? 600 : 500});
    qreal w = pvTextWidth(style, pv::tr(_label)) + 1;
    if (_o.icon)
        w += _o.size + 6;
    if (_o.external)
        w += 4 + _o.size - 1;
    return QSize(int(std::ceil(w)), int(std::ceil(style.lineHeightPx())) + 2);
}

void PvLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = inkNow();
    PvTextStyle style = PvText::sans(_o.size, ink, {.weight = _o.bold ? 600 : 500});
    style.underline = underlined();
    qreal x = 0;
    if (_o.icon) {
        pvPaintIcon(p, QRectF(0, 0, _o.size, height()), *_o.icon, _o.size, ink);
        x += _o.size + 6;
    }
    const QString text = pv::tr(_label);
    const qreal w = pvTextWidth(style, text);
    pvDrawText(p, QRectF(x, 0, w + 1, height()), style, text, Qt::AlignLeft | Qt::AlignVCenter);
    if (_o.external)
        pvPaintIcon(p, QRectF(x + w + 4, 0, _o.size - 1, height()), PvIconData{0xE89E}, _o.size - 1, ink);
}

PvKbd::PvKbd(const QString &label, QWidget *parent) : QWidget(parent), _label(label)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PvKbd::sizeHint() const
{
    const PvTextStyle style = PvText::mono({}, 10, 600);
    return QSize(int(std::ceil(pvTextWidth(style, pv::tr(_label)))) + 12 + 1, int(std::ceil(style.lineHeightPx())) + 4 + 1);
}

void PvKbd::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    p.fillPath(pvRoundedPath(box.translated(0, 1), 5), t.borderStrong);
    p.fillPath(pvRoundedPath(box, 5), t.surfaceAlt);
    p.setPen(QPen(t.borderStrong, 1));
    p.drawPath(pvRoundedPath(box, 5));
    pvDrawText(p, box, PvText::mono(t.textSecondary, 10, 600), pv::tr(_label), Qt::AlignCenter);
}

PvDivider::PvDivider(const QString &label, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _label(label), _color(color)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PvDivider::sizeHint() const { return QSize(200, 16); }

void PvDivider::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    const PvTextStyle style = PvText::upper(t.textFaint, 10);
    const QString text = _label.toUpper();
    const qreal w = pvTextWidth(style, text);
    const qreal mid = height() / 2.0;
    const QColor rule = _color.value_or(t.divider);
    const qreal left = (width() - w) / 2 - 12;
    p.fillRect(QRectF(0, mid, std::max<qreal>(0, left), 1), rule);
    p.fillRect(QRectF(left + 12 + w + 12, mid, std::max<qreal>(0, width() - left - w - 24), 1), rule);
    pvDrawText(p, QRectF(left + 12, 0, w + 1, height()), style, text, Qt::AlignCenter);
}

// ---- Settings glyphs ----------------------------------------------------------

QColor pvSettingsTileBase(bool dark, const QColor &surface)
{
    return dark ? PvFixed::withOpacity(PvFixed::white, 0.07) : surface;
}

QList<QColor> pvSettingsTileColors(bool dark, bool danger)
{
    if (danger)
        return {PvFixed::color(PvFixed::red500)};
    if (dark)
        return {PvFixed::color(PvFixed::settingsMagenta), PvFixed::color(PvFixed::settingsViolet),
                PvFixed::color(PvFixed::settingsBlueDark), PvFixed::color(PvFixed::settingsCyanDark)};
    return {PvFixed::color(PvFixed::settingsMagenta), PvFixed::color(PvFixed::settingsViolet),
            PvFixed::color(PvFixed::settingsVioletLight), PvFixed::color(PvFixed::indigo500)};
}

qreal pvSettingsGlyphSize(qreal size, const PvIconData &icon)
{
    return size / 40 * (icon.font == PvIconData::Font::material ? 21 : 18);
}

PvSettingsGlyph::PvSettingsGlyph(PvIconData icon, qreal size, bool danger, QWidget *parent)
    : QWidget(parent), _icon(icon), _size(size), _danger(danger)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PvSettingsGlyph::sizeHint() const { return QSize(int(std::ceil(_size)), int(std::ceil(_size))); }

void PvSettingsGlyph::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const QColor base = pvSettingsTileBase(t.isDark, t.surface);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_danger) {
        const QColor red = PvFixed::color(PvFixed::red500);
        pvPaintIcon(p, rect(), _icon, _size, BrandColors::tileInk(red, BrandColors::tileBg(red, base, t.isDark), t.isDark));
        return;
    }
    // The glyph's shape filled with the readable ink of each brand colour.
    const qreal dpr = devicePixelRatioF();
    QImage shape(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(dpr);
    shape.fill(Qt::transparent);
    {
        QPainter g(&shape);
        g.setRenderHint(QPainter::Antialiasing);
        pvPaintIcon(g, rect(), _icon, _size, PvFixed::color(PvFixed::white));
        g.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient ink(QPointF(0, 0), QPointF(width(), height()));
        const QList<QColor> colors = pvSettingsTileColors(t.isDark, false);
        for (int i = 0; i < colors.size(); ++i) {
            const QColor bg = BrandColors::blend(BrandColors::tileFill(colors.at(i), t.isDark), base);
            ink.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1),
                           BrandColors::tileInk(colors.at(i), bg, t.isDark));
        }
        g.fillRect(rect(), ink);
    }
    p.drawImage(QPointF(0, 0), shape);
}

PvSettingsIcon::PvSettingsIcon(qreal size, qreal radius, PvSettingsIconOptions options, QWidget *parent)
    : QWidget(parent), _size(size), _o(std::move(options))
{
    const PvTheme &t = PvTheme::of(parent);
    QWidget *glyph = _o.child;
    if (!glyph && _o.icon) {
        if (_o.color && !_o.danger)
            glyph = new PvIcon(*_o.icon, glyphSize(), *_o.color);
        else
            glyph = new PvSettingsGlyph(*_o.icon, glyphSize(), _o.danger);
    }
    auto *tile = new BrandIconTile(pvSettingsTileColors(t.isDark, _o.danger), t.isDark,
                                   pvSettingsTileBase(t.isDark, t.surface), glyph, size, radius, this);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(tile);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

qreal PvSettingsIcon::glyphSize() const
{
    if (_o.glyphSize)
        return *_o.glyphSize;
    return _o.icon ? pvSettingsGlyphSize(_size, *_o.icon) : _size / 40 * 21;
}

QSize PvSettingsIcon::sizeHint() const { return layout()->sizeHint(); }

// ---- Settings navigation ------------------------------------------------------

namespace {

class NavItem : public QWidget
{
public:
    NavItem(PvSettingsNavEntry entry, bool selected, std::function<void(QString)> onSelect, QWidget *parent = nullptr)
        : QWidget(parent), _e(std::move(entry)), _selected(selected), _hover(new PvHover(this))
    {
        setFixedHeight(40);
        setObjectName(QStringLiteral("nav-") + _e.id);
        setProperty("selected", selected);
        const QString id = _e.id;
        _hover->setOnTap([onSelect, id] {
            if (onSelect)
                onSelect(id);
        });
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = _selected || _hover->hovered();
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rBase);
        p.fillPath(path, _look(0, on ? t.accentSoft : pvAlpha(t.accentSoft, 0)));
        if (_selected) {
            p.setPen(QPen(t.accentBorder, 1));
            p.drawPath(path);
        }
        const QColor iconInk = _look(1, _e.color.value_or(on ? t.accent : t.textMuted));
        qreal x = 12;
        if (_e.icon) {
            pvPaintIcon(p, QRectF(x, 0, 18, height()), *_e.icon, 14, iconInk);
            x += 18 + 10;
        }
        pvDrawText(p, QRectF(x, 0, width() - x - 12, height()),
                   PvText::sans(14, _look(2, on ? t.accentInk : t.textSecondary), {.weight = _selected ? 600 : 500}), _e.label,
                   Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    PvSettingsNavEntry _e;
    bool _selected;
    PvHover *_hover;
    PvLookTween _look{this}; // colours ease over 150 ms
};

} // namespace

PvSettingsNav::PvSettingsNav(QList<PvSettingsNavEntry> entries, const QString &selectedId,
                             std::function<void(QString)> onSelect, QWidget *header, QMargins padding, QWidget *parent)
    : QWidget(parent), _selected(selectedId)
{
    auto *v = pvColumnLayout(this);
    if (header) {
        auto *wrap = new QWidget;
        auto *w = new QVBoxLayout(wrap);
        w->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
        w->addWidget(header);
        v->addWidget(wrap);
        v->addWidget(new PvHairline);
    }
    auto *list = new QVBoxLayout;
    list->setContentsMargins(padding);
    list->setSpacing(PvSpace::none);
    for (const auto &e : entries) {
        if (e.section) {
            auto *label = new PvLabel(e.label.toUpper(), [](const PvTheme &) {
                return PvText::sans(10, PvFixed::color(PvFixed::indigo400), {.weight = 700, .height = 1.3, .letterSpacing = 1});
            });
            label->setContentsMargins(PvSpace::s2_5, PvSpace::s4, PvSpace::s2_5, PvSpace::s2);
            list->addWidget(label);
            continue;
        }
        auto *item = new NavItem(e, !e.id.isEmpty() && e.id == selectedId, onSelect);
        _items << item;
        list->addWidget(item);
        list->addSpacing(PvSpace::s0_5);
    }
    list->addStretch();
    v->addLayout(list);
}

PvSettingsNavButton::PvSettingsNavButton(PvIconData icon, std::function<void()> onTap, const QString &label,
                                         QWidget *parent)
    : QWidget(parent), _icon(icon), _hover(new PvHover(this))
{
    setFixedSize(44, 44);
    setAccessibleName(label);
    _hover->setOnTap(std::move(onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
}

void PvSettingsNavButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(2.4, 2.4, 39.2, 39.2);
    p.setBrush(PvFixed::withOpacity(PvFixed::white, t.isDark ? 0.10 : 0.70));
    p.setPen(QPen(PvFixed::withOpacity(PvFixed::white, t.isDark ? 0.16 : 0.90), 0.8));
    p.drawEllipse(circle);
    pvPaintIcon(p, circle, _icon, 18, t.text);
}

PvSettingsNavBar::PvSettingsNavBar(const QString &title, std::function<void()> onBack, bool close, QWidget *trailing,
                                   QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(56);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s2_5, PvSpace::none, PvSpace::s3, PvSpace::none);
    h->setSpacing(PvSpace::s2_5);
    std::function<void()> back = onBack;
    if (!back)
        back = [this] {
            // Without an action the bar closes its page's window or overlay.
            if (QWidget *w = window(); w && w != this)
                w->close();
        };
    auto *button = new PvSettingsNavButton(close ? PvIconData{0xE5CD} : PvIconData{0xE5E0}, back,
                                           close ? pv::tr(QStringLiteral("Fermer")) : pv::tr(QStringLiteral("Retour")));
    button->setObjectName(QStringLiteral("back"));
    h->addWidget(button);
    auto *label = new PvLabel(title, [](const PvTheme &t) {
        PvPoppinsOptions o;
        o.size = 19;
        o.weight = 700;
        o.letterSpacing = -0.4;
        o.color = t.text;
        return PvText::poppins(o);
    });
    label->setAccessibleDescription(QStringLiteral("heading"));
    h->addWidget(label, 1);
    if (trailing)
        h->addWidget(trailing);
}

qreal PvSettingsNavBar::contentTop(qreal topInset) { return topInset + 56 + 4; }

qreal PvSettingsNavBar::progressFor(qreal offset) { return std::clamp(offset / 24, 0.0, 1.0); }

void PvSettingsNavBar::setProgress(qreal progress)
{
    if (progress == _progress)
        return;
    _progress = progress;
    update();
}

void PvSettingsNavBar::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    const qreal pr = _progress;
    p.fillRect(rect(), t.isDark ? PvFixed::withOpacity(PvFixed::navBarDark, 0.62 * pr) : PvFixed::withOpacity(PvFixed::white, 0.72 * pr));
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5),
               PvFixed::withOpacity(t.isDark ? PvFixed::white : PvFixed::black, 0.07 * pr));
}

PvSettingsRow::PvSettingsRow(PvIconData icon, const QString &label, std::function<void()> onTap, QWidget *trailing,
                             QWidget *parent)
    : QWidget(parent), _hover(new PvHover(this))
{
    if (onTap)
        _hover->setOnTap(std::move(onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s3_5, PvSpace::s3, PvSpace::s2_5, PvSpace::s3);
    h->setSpacing(PvSpace::none);
    PvSettingsIconOptions o;
    o.icon = icon;
    h->addWidget(new PvSettingsIcon(40, 13, o, this));
    h->addSpacing(PvSpace::s4);
    h->addWidget(new PvLabel(label, [](const PvTheme &t) {
        PvPoppinsOptions o;
        o.size = 15;
        o.weight = 600;
        o.letterSpacing = -0.2;
        o.color = t.text;
        return PvText::poppins(o);
    }, 2), 1);
    h->addSpacing(PvSpace::s2);
    if (trailing) {
        h->addWidget(trailing);
        h->addSpacing(PvSpace::s1);
    }
    h->addWidget(new PvIcon(PvIconData{0xE5CC}, 22, PvTheme::of(this).textFaint));
}

void PvSettingsRow::paintEvent(QPaintEvent *)
{
    if (!_hover->pressed())
        return;
    QPainter p(this);
    p.fillRect(rect(), PvTheme::of(this).hover);
}

// ---- Shell markers ------------------------------------------------------------

PvShellFrame::PvShellFrame(QWidget *child, QWidget *parent) : QWidget(parent)
{
    pvHoldChild(this, child);
}

bool PvShellFrame::applied(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const PvShellFrame *>(w))
            return true;
    return false;
}

qreal PvShellFrame::top(const QWidget *widget, qreal top) { return applied(widget) ? 0 : top; }

int PvShellCard::sideInset(qreal screenWidth) { return screenWidth >= 1024 ? 24 : screenWidth >= 768 ? 16 : 8; }

PvShellCard::PvShellCard(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    pvHoldChild(this, child);
}

void PvShellCard::showEvent(QShowEvent *) { apply(); }

void PvShellCard::apply()
{
    _framed = PvShellFrame::applied(this);
    if (!_framed) {
        layout()->setContentsMargins(QMargins());
        return;
    }
    const int side = sideInset(window() ? window()->width() : 1024);
    layout()->setContentsMargins(side, PvSpace::none, side, PvSpace::s2_5);
}

void PvShellCard::resizeEvent(QResizeEvent *)
{
    if (!_framed || !_child)
        return;
    const QRect r = _child->geometry();
    // Cut to the rounded shape; the border around it is painted below.
    _child->setMask(QRegion(pvRoundedPath(QRectF(0, 0, r.width(), r.height()), 22).toFillPolygon().toPolygon()));
}

void PvShellCard::paintEvent(QPaintEvent *)
{
    if (!_framed || !_child)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(PvTheme::of(this).divider, 1));
    p.drawPath(pvRoundedPath(QRectF(_child->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 22));
}

PvListAlertScope::PvListAlertScope(QWidget *alert, QWidget *child, QWidget *parent) : QWidget(parent), _alert(alert)
{
    pvHoldChild(this, child);
}

void PvListAlertScope::setAlert(QWidget *alert)
{
    if (alert == _alert.data())
        return;
    _alert = alert;
    emit alertChanged();
}

PvListAlertScope *PvListAlertScope::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *scope = qobject_cast<PvListAlertScope *>(w))
            return scope;
    return nullptr;
}

} // namespace pv
