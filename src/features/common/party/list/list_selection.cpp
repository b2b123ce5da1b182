#include "features/common/party/list/list_selection.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "features/common/party/list/list_chrome.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/hairline.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::party {

namespace list_selection {

QColor brandColor() { return PvFixed::color(PvFixed::deepPurple); }

QColor mixed(const QColor &over, qreal alpha, const QColor &under)
{
    const QColor u = under.alpha() ? under : QColor(Qt::transparent);
    return QColor::fromRgbF(float(u.redF() * (1 - alpha) + over.redF() * alpha),
                            float(u.greenF() * (1 - alpha) + over.greenF() * alpha),
                            float(u.blueF() * (1 - alpha) + over.blueF() * alpha),
                            float(std::max<qreal>(u.alphaF(), alpha)));
}


// One pill of the segmented links.
class LinkPill : public QAbstractButton
{
public:
    LinkPill(SegmentedLink link, std::function<bool()> isCurrent, QWidget *parent)
        : QAbstractButton(parent), _link(std::move(link)), _isCurrent(std::move(isCurrent)), _hover(new PvHover(this))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(pv::tr(_link.label));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(PvText::s13({}, 500).font());
        return QSize(int(std::ceil(fm.horizontalAdvance(pv::tr(_link.label)))) + PvSpace::s3 * 2, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool current = _isCurrent();
        QColor fill = Qt::transparent;
        QColor ink = t.textSecondary;
        if (current) {
            fill = _link.color;
            ink = PvFixed::color(PvFixed::white);
        } else if (_hover->hovered()) {
            fill = t.hover;
            ink = t.text;
        }
        fill = _look(0, fill);
        ink = _look(1, ink);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setFont(PvText::s13({}, 500).font());
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, pv::tr(_link.label));
    }

private:
    SegmentedLink _link;
    std::function<bool()> _isCurrent;
    PvHover *_hover;
    PvLookTween _look{this};
};

// The web-only notice's body: a bordered box with the icon, the heading and
// the message, then the caller's extra elements.
class WebOnlyBody : public QWidget
{
public:
    WebOnlyBody(const QString &message, const WebOnlyOptions &options, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(QMargins());
        col->setSpacing(PvSpace::s4);
        _box = new QWidget(this);
        auto *boxCol = new QVBoxLayout(_box);
        boxCol->setContentsMargins(PvSpace::s5, PvSpace::s5, PvSpace::s5, PvSpace::s5);
        boxCol->setSpacing(PvSpace::s2);
        auto *icon = new QWidget(_box);
        icon->setFixedSize(36, 36);
        _icon = icon;
        _glyph = options.icon;
        boxCol->addWidget(icon, 0, Qt::AlignHCenter);
        auto *heading = PvLabel::translated(QStringLiteral("Disponible sur le web"),
                                            [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, _box);
        heading->setAlignment(Qt::AlignCenter);
        boxCol->addWidget(heading);
        auto *text = new PvLabel(message, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0, _box);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        boxCol->addWidget(text);
        col->addWidget(_box);
        for (QWidget *w : options.extra)
            col->addWidget(w);
        _box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _box && event->type() == QEvent::Paint) {
            const PvTheme &t = PvTheme::of(this);
            QPainter p(_box);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(t.border, 1));
            p.setBrush(t.surfaceAlt);
            p.drawRoundedRect(QRectF(_box->rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rLg, PvRadius::rLg);
            pvPaintIcon(p, QRectF(_icon->geometry()), _glyph, 36, t.textFaint);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget *_box;
    QWidget *_icon;
    PvIconData _glyph{0xE2C3};
};

} // namespace list_selection

using namespace list_selection;

// ---- Primary toolbar button ---------------------------------------------------

ToolbarPrimaryButton::ToolbarPrimaryButton(const QString &label, PvIconData icon, std::function<void()> onTap,
                                           QWidget *parent)
    : QAbstractButton(parent), _label(label), _icon(icon), _onTap(std::move(onTap)), _hover(new PvHover(this))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(pv::tr(_label));
    setEnabled(bool(_onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap)
            _onTap();
    });
}

bool ToolbarPrimaryButton::labelShown() const
{
    const QWidget *w = window();
    return w && w->width() >= kLabelMinWindowWidth;
}

QSize ToolbarPrimaryButton::sizeHint() const
{
    qreal w = PvSpace::s3 * 2 + 16;
    if (labelShown())
        w += PvSpace::s2 + QFontMetricsF(PvText::s13({}, 600).font()).horizontalAdvance(pv::tr(_label));
    return QSize(int(std::ceil(w)), 32);
}

void ToolbarPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = brandColor();
    if (_hover->hovered())
        fill.setAlphaF(0.9f);
    fill = _look(0, fill);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QColor white = PvFixed::color(PvFixed::white);
    const bool withLabel = labelShown();
    const QString text = pv::tr(_label);
    const QFont f = PvText::s13({}, 600).font();
    const qreal contentW = 16 + (withLabel ? PvSpace::s2 + QFontMetricsF(f).horizontalAdvance(text) : 0);
    qreal x = (width() - contentW) / 2;
    pvPaintIcon(p, QRectF(x, (height() - 16) / 2.0, 16, 16), _icon, 16, white);
    if (withLabel) {
        x += 16 + PvSpace::s2;
        p.setFont(f);
        p.setPen(white);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

// ---- Segmented links ------------------------------------------------------------

SegmentedLinks::SegmentedLinks(QList<SegmentedLink> links, QString current,
                               std::function<void(const QString &)> onSelect, QWidget *parent)
    : QWidget(parent), _links(std::move(links)), _current(std::move(current))
{
    auto *flow = new PvFlowLayout(this, PvSpace::s2, PvSpace::s2);
    flow->setContentsMargins(QMargins());
    for (const SegmentedLink &link : _links) {
        const QString value = link.value;
        auto *pill = new LinkPill(link, [this, value] { return _current == value; }, this);
        connect(pill, &QAbstractButton::clicked, this, [onSelect, value] {
            if (onSelect)
                onSelect(value);
        });
        flow->addWidget(pill);
        _pills << pill;
    }
}

void SegmentedLinks::setCurrent(const QString &value)
{
    _current = value;
    for (QWidget *pill : _pills)
        pill->update();
}

QWidget *SegmentedLinks::linkWidget(const QString &value) const
{
    for (qsizetype i = 0; i < _links.size(); ++i)
        if (_links[i].value == value)
            return _pills[i];
    return nullptr;
}

// ---- Status pill ---------------------------------------------------------------------

PvBadge *statusPill(bool archived, const QString &activeLabel, const QString &archivedLabel, QWidget *parent)
{
    PvBadgeOptions o;
    o.variant = archived ? PvBadgeVariant::neutral : PvBadgeVariant::success;
    o.icon = archived ? PvIconData{0xE149} : PvIconData{0xE86C};
    return new PvBadge(pv::tr(archived ? archivedLabel : activeLabel), o, parent);
}

// ---- Quick-select tile -------------------------------------------------------------

QuickSelectTile::QuickSelectTile(PvIconData icon, QColor color, const QString &label, std::function<void()> onTap,
                                 QColor background, QWidget *parent)
    : QAbstractButton(parent), _icon(icon), _color(std::move(color)), _label(label), _background(std::move(background)),
      _hover(new PvHover(this))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(pv::tr(_label));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap)
            onTap();
    });
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize QuickSelectTile::sizeHint() const
{
    const QFontMetricsF fm(PvText::xs11({}, 500).font());
    return QSize(int(std::ceil(fm.horizontalAdvance(pv::tr(_label)))) + PvSpace::s3 * 2, 56);
}

void QuickSelectTile::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = t.border;
    QColor fill = Qt::transparent;
    if (_hover->hovered()) {
        fill = _background;
        border = _color;
        border.setAlphaF(0.5f);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
    const qreal top = (height() - 16 - PvSpace::s1 - 16) / 2.0;
    pvPaintIcon(p, QRectF((width() - 16) / 2.0, top, 16, 16), _icon, 16, _color);
    p.setFont(PvText::xs11({}, 500).font());
    p.setPen(t.textSecondary);
    const QRectF textRect(PvSpace::s1, top + 16 + PvSpace::s1, width() - PvSpace::s1 * 2, 16);
    p.drawText(textRect, Qt::AlignCenter,
               QFontMetricsF(p.font()).elidedText(pv::tr(_label), Qt::ElideRight, textRect.width()));
}

// ---- Bulk action button -------------------------------------------------------------

BulkActionButton::BulkActionButton(PvIconData icon, const QString &label, std::function<void()> onTap, QColor color,
                                   QColor background, bool enabled, QWidget *parent)
    : QAbstractButton(parent), _icon(icon), _label(label), _color(std::move(color)), _background(std::move(background)),
      _hover(new PvHover(this))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(pv::tr(_label));
    setEnabled(enabled && bool(onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap)
            onTap();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BulkActionButton::sizeHint() const
{
    const QFontMetricsF fm(PvText::s13({}, 500).font());
    return QSize(int(std::ceil(fm.horizontalAdvance(pv::tr(_label)))) + 12 + PvSpace::s2 + PvSpace::s3 * 2, 36);
}

void BulkActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = _background;
    if (_hover->hovered() && isEnabled())
        fill = mixed(_color, 0.08, _background);
    QColor ink = _color;
    if (!isEnabled()) // a disabled action fades; none of the pages disables one
        ink.setAlphaF(ink.alphaF() * 0.5f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), PvRadius::rMd, PvRadius::rMd);
    const QFont f = PvText::s13({}, 500).font();
    const QFontMetricsF fm(f);
    const qreal room = width() - PvSpace::s3 * 2 - 12 - PvSpace::s2;
    const QString text = fm.elidedText(pv::tr(_label), Qt::ElideRight, room);
    const qreal contentW = 12 + PvSpace::s2 + fm.horizontalAdvance(text);
    qreal x = (width() - contentW) / 2;
    pvPaintIcon(p, QRectF(x, (height() - 12) / 2.0, 12, 12), _icon, 12, ink);
    x += 12 + PvSpace::s2;
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// ---- Quick-selection panel ---------------------------------------------------------

namespace list_selection {

// "Tout sélectionner": brand at 5 %, 10 % while hovered.
class SelectAllButton : public QAbstractButton
{
public:
    explicit SelectAllButton(std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent), _hover(new PvHover(this))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(pv::tr(QStringLiteral("Tout sélectionner")));
        setFixedHeight(38);
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        connect(this, &QAbstractButton::clicked, this, [onTap] {
            if (onTap)
                onTap();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(PvFixed::withOpacity(PvFixed::deepPurple, _hover->hovered() ? 0.10 : 0.05));
        p.drawRoundedRect(QRectF(rect()), PvRadius::rMd, PvRadius::rMd);
        const QFont f = PvText::s13({}, 500).font();
        const QString text = pv::tr(QStringLiteral("Tout sélectionner"));
        const qreal contentW = 16 + PvSpace::s2 + QFontMetricsF(f).horizontalAdvance(text);
        qreal x = (width() - contentW) / 2;
        pvPaintIcon(p, QRectF(x, (height() - 16) / 2.0, 16, 16), PvIconData{0xE162}, 16, t.brandInk);
        p.setFont(f);
        p.setPen(t.brandInk);
        p.drawText(QRectF(x + 16 + PvSpace::s2, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }

private:
    PvHover *_hover;
};

} // namespace list_selection

MultiSelectPanel::MultiSelectPanel(MultiSelectPanelOptions options, QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    col->setSpacing(PvSpace::s2_5);

    auto *title = new QHBoxLayout;
    title->setContentsMargins(QMargins());
    title->addWidget(PvLabel::translated(QStringLiteral("Sélection rapide"),
                                         [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 1, this),
                     1);
    auto *reset = new PvButton(PV_TR_NOOP(QStringLiteral("Reinitialiser")), options.onReset,
                               PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm});
    _reset = reset;
    title->addWidget(reset);
    col->addLayout(title);
    col->addWidget(new PvHairline(Qt::Horizontal, std::nullopt, this));

    if (!options.tiles.isEmpty()) {
        _tileRow = new QWidget(this);
        auto *row = new QHBoxLayout(_tileRow);
        row->setContentsMargins(QMargins());
        row->setSpacing(PvSpace::s2);
        for (QuickSelectTile *tile : options.tiles)
            row->addWidget(tile, 1);
        col->addWidget(_tileRow);
    }
    _selectAll = new SelectAllButton(options.onSelectAll, this);
    col->addWidget(_selectAll);
    col->addWidget(new PvHairline(Qt::Horizontal, std::nullopt, this));
    auto *caption = new PvLabel(pv::tr(QStringLiteral("Actions")).toUpper(), [](const PvTheme &t) {
        PvTextStyle s = PvText::xs11(t.textMuted, 600);
        return s;
    }, 1, this);
    QFont capFont = caption->font();
    capFont.setLetterSpacing(QFont::PercentageSpacing, 105);
    caption->setFont(capFont);
    col->addWidget(caption);

    const int columns = std::max(1, options.columns);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(QMargins());
    grid->setHorizontalSpacing(PvSpace::s2);
    grid->setVerticalSpacing(PvSpace::s2);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    for (qsizetype i = 0; i < options.actions.size(); ++i) {
        const QPoint cell(int(i % columns), int(i / columns));
        grid->addWidget(options.actions[i], cell.y(), cell.x());
        _cells << cell;
    }
    // Empty cells of the last row keep their half, so an odd action stays as
    // wide as the others.
    for (qsizetype i = options.actions.size(); i % columns; ++i)
        grid->addWidget(new QWidget(this), int(i / columns), int(i % columns));
    col->addLayout(grid);
}

QPoint MultiSelectPanel::actionCell(int index) const
{
    return index >= 0 && index < _cells.size() ? _cells[index] : QPoint(-1, -1);
}

// ---- Page scaffold -------------------------------------------------------------------

ListPageScaffold::ListPageScaffold(QList<QWidget *> children, QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(QMargins());
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("listPageScaffoldBody"));
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, PvTheme::of(this).background);
    body->setPalette(pal);
    _column = new QVBoxLayout(body);
    _column->setSpacing(PvSpace::s4);
    _column->setContentsMargins(marginsFor(1280));
    for (QWidget *child : children)
        _column->addWidget(child);
    _column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void ListPageScaffold::addChild(QWidget *child)
{
    _column->insertWidget(_column->count() - 1, child);
}

QMargins ListPageScaffold::marginsFor(int windowWidth)
{
    const int p = listPagePadding(windowWidth);
    return QMargins(p, p, p, 72 + p);
}

void ListPageScaffold::resizeEvent(QResizeEvent *event)
{
    const QWidget *w = window();
    _column->setContentsMargins(marginsFor(w ? w->width() : width()));
    QWidget::resizeEvent(event);
}

// ---- Web-only notice -------------------------------------------------------------

QUrl webOnlyAddress(const QString &webPath)
{
    const QUrl base = WebAddresses::webBase();
    if (!base.isValid() || base.isEmpty())
        return QUrl();
    return WebAddresses::join(base, webPath.startsWith(QLatin1Char('/')) ? webPath : QLatin1Char('/') + webPath);
}

QCoro::Task<void> showWebOnlyModal(QWidget *context, QString message, QString title, QString webPath,
                                   WebOnlyOptions options)
{
    auto *body = new WebOnlyBody(message, options);
    QPointer<QWidget> bodyGuard(body);
    auto *close = PvButton::secondary(PV_TR_NOOP(QStringLiteral("Fermer")), [bodyGuard] {
        if (bodyGuard)
            PvOverlayEntry::popFrom(bodyGuard, std::nullopt);
    });
    PvButtonOptions open;
    open.trailingIcon = PvIconData{0xE89E};
    open.color = brandColor();
    const QString path = webPath;
    auto *openButton = new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir sur le web")), [path] {
        // Each press opens the browser again; the notice stays.
        const QUrl url = webOnlyAddress(path);
        if (url.isValid() && !url.isEmpty())
            detach(UrlLauncher::open(url), QStringLiteral("web-only notice"));
    }, open);
    PvModalOptions o;
    o.title = title;
    o.size = PvModalSize::md;
    o.actions = {close, openButton};
    co_await showPvModal(context, body, o);
}

} // namespace pv::party
