#include "ui/views/phone/mobile_pages.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/layout/view_parts.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/phone/mobile_form_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pv {

// ---- Shell title --------------------------------------------------------------

PvMobileShellTitle::PvMobileShellTitle(const QString &title, const QString &destination, QWidget *child, QWidget *parent)
    : QWidget(parent), _title(title), _destination(destination)
{
    pvHoldChild(this, child);
}

void PvMobileShellTitle::setTitle(const QString &title)
{
    if (title == _title)
        return;
    _title = title;
    emit changed();
}

void PvMobileShellTitle::setDestination(const QString &destination)
{
    if (destination == _destination)
        return;
    _destination = destination;
    emit changed();
}

PvMobileShellTitle::Published &PvMobileShellTitle::published()
{
    static Published values;
    return values;
}

PvMobileShellTitle *PvMobileShellTitle::scopeOf(const QWidget *page)
{
    for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *scope = qobject_cast<PvMobileShellTitle *>(w))
            return scope;
    return nullptr;
}

std::optional<QString> PvMobileShellTitle::maybeOf(const QWidget *page)
{
    if (auto *scope = scopeOf(page))
        return scope->title();
    return std::nullopt;
}

bool PvMobileShellTitle::ownsHeader(const QWidget *page)
{
    return scopeOf(page) && !(page && page->property("pvPlainRoute").toBool());
}

namespace {

// A page under an overlay that is not its own (another page or a dialog on
// top) does not publish.
bool onTop(const QWidget *page)
{
    auto *host = PvOverlayHost::of(page);
    if (!host || !host->top())
        return true;
    return host->top()->isAncestorOf(page);
}

void notify()
{
    auto &values = PvMobileShellTitle::published();
    if (values.onChange)
        values.onChange();
}

} // namespace

void PvMobileShellTitle::publish(QWidget *page, const QString &title)
{
    auto *scope = scopeOf(page);
    if (!scope || !onTop(page))
        return;
    const std::pair<QString, QString> pair{scope->destination(), title};
    if (published().title == pair)
        return; // an unchanged title never notifies the shell
    QPointer<QWidget> guard(page);
    QTimer::singleShot(0, [guard, pair] {
        auto &values = published();
        if (!guard || values.title == pair)
            return;
        values.title = pair;
        ++values.titleWrites;
        notify();
    });
}

void PvMobileShellTitle::publishActions(QWidget *page, const QList<QWidget *> &actions)
{
    auto *scope = scopeOf(page);
    if (!scope || !onTop(page))
        return;
    const QString destination = scope->destination();
    if (actions.isEmpty()) {
        const auto &current = published().actions;
        if (!current || current->first != destination || current->second.isEmpty())
            return;
    }
    QList<QPointer<QWidget>> copy;
    for (QWidget *a : actions)
        copy << QPointer<QWidget>(a);
    QPointer<QWidget> guard(page);
    QTimer::singleShot(0, [guard, destination, copy] {
        if (!guard)
            return;
        auto &values = published();
        values.actions = std::make_pair(destination, copy);
        ++values.actionWrites;
        notify();
    });
}

void PvMobileShellTitle::publishSearch(QWidget *page, QWidget *search)
{
    auto *scope = scopeOf(page);
    if (!scope || !onTop(page))
        return;
    const QString destination = scope->destination();
    QPointer<QWidget> guard(page);
    QPointer<QWidget> field(search);
    QTimer::singleShot(0, [guard, destination, field] {
        if (!guard)
            return;
        auto &values = published();
        values.search = std::make_pair(destination, field);
        ++values.searchWrites;
        notify();
    });
}

QString PvMobileShellTitle::titleFor(const QString &destination, const QString &fallback)
{
    const auto &t = published().title;
    if (t && t->first == destination && !t->second.trimmed().isEmpty())
        return t->second;
    return fallback;
}

QList<QWidget *> PvMobileShellTitle::actionsFor(const QString &destination)
{
    QList<QWidget *> out;
    const auto &a = published().actions;
    if (a && a->first == destination)
        for (const auto &w : a->second)
            if (w)
                out << w.data();
    return out;
}

QWidget *PvMobileShellTitle::searchFor(const QString &destination)
{
    const auto &s = published().search;
    return s && s->first == destination ? s->second.data() : nullptr;
}

bool PvMobileShellTitle::sameTitle(const QString &a, const QString &b)
{
    const QString x = a.trimmed().toLower();
    const QString y = b.trimmed().toLower();
    if (x.isEmpty() || y.isEmpty())
        return false;
    return x == y || x.startsWith(y) || y.startsWith(x);
}

// ---- Tab bar scope and alert slot ---------------------------------------------

PvMobileTabBarScope::PvMobileTabBarScope(std::optional<qreal> extent, QWidget *child, QWidget *parent)
    : QWidget(parent), _extent(extent)
{
    pvHoldChild(this, child);
}

std::optional<qreal> PvMobileTabBarScope::extentOf(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *scope = qobject_cast<PvMobileTabBarScope *>(w))
            return scope->_extent;
    return std::nullopt;
}

PvListAlertSlot::PvListAlertSlot(QMargins padding, QWidget *parent) : QWidget(parent), _padding(padding)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    setFixedHeight(0);
}

void PvListAlertSlot::showEvent(QShowEvent *)
{
    if (!_connected) {
        if (auto *scope = PvListAlertScope::of(this)) {
            connect(scope, &PvListAlertScope::alertChanged, this, &PvListAlertSlot::refresh);
            _connected = true;
        }
    }
    refresh();
}

void PvListAlertSlot::refresh()
{
    auto *scope = PvListAlertScope::of(this);
    QWidget *alert = scope ? scope->alert() : nullptr;
    if (alert == _shown.data())
        return;
    if (_shown && _shown->parentWidget() == this)
        _shown->setParent(nullptr);
    _shown = alert;
    if (!alert) {
        layout()->setContentsMargins(QMargins());
        setFixedHeight(0);
        return;
    }
    layout()->setContentsMargins(_padding);
    layout()->addWidget(alert);
    alert->show();
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

std::optional<int> pvAlertSlotIndex(const QList<QWidget *> &children)
{
    int last = -1;
    for (int i = 0; i < children.size(); ++i) {
        if (qobject_cast<PvListAlertSlot *>(children.at(i)))
            return std::nullopt;
        if (children.at(i)->property("pvChipRow").toBool())
            last = i;
    }
    if (last < 0)
        return 0;
    if (last + 1 < children.size() && children.at(last + 1)->property("pvSpacer").toBool())
        return last + 2;
    return last + 1;
}

// ---- List page ----------------------------------------------------------------

namespace {

QWidget *veil()
{
    auto *v = new QWidget;
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, PvFixed::withOpacity(PvFixed::black, 0.08));
    v->setPalette(pal);
    auto *lay = new QVBoxLayout(v);
    lay->addWidget(new PvPulseDot(28, true), 0, Qt::AlignCenter);
    return v;
}

// A phone page: the page background, a column that the page fills later.
void pageSurface(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, PvTheme::of(page).background);
    page->setPalette(pal);
    pvColumnLayout(page);
}

QScrollArea *scrollOf(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

PvMobileListPage::PvMobileListPage(PvMobileListPageOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options))
{
    pageSurface(this);
}

void PvMobileListPage::showEvent(QShowEvent *)
{
    // Built when first shown: the page reads the scopes the shell put around it.
    if (!_built)
        build();
}

void PvMobileListPage::build()
{
    _built = true;
    auto *lay = static_cast<QVBoxLayout *>(layout());
    QList<QWidget *> actions = _o.actions;
    actions << _o.searchBar.actions;
    std::function<void()> back = _o.onBack;
    if (!back && _o.searchBar.showBack)
        back = _o.searchBar.onBack;
    const bool inlineSearch = PvMobileListHeader::inlineSearch(this);
    _owned = PvMobileShellTitle::ownsHeader(this);

    PvMobileSearchBarOptions own = _o.searchBar;
    own.showBack = false;
    own.actions.clear();
    own.autofocus = false;
    auto *field = new PvMobileSearchBar(own);

    // Header.
    auto *header = new QWidget;
    auto *hv = new QVBoxLayout(header);
    if (_owned) {
        if (_o.subtitle.isEmpty()) {
            hv->setContentsMargins(PvSpace::none, PvSpace::s0_5, PvSpace::none, PvSpace::none);
        } else {
            hv->setContentsMargins(PvSpace::s17, PvSpace::none, PvSpace::s3_5, PvSpace::s2);
            hv->addWidget(new PvLabel(_o.subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        }
        PvMobileShellTitle::publish(this, _o.title);
        PvMobileShellTitle::publishActions(this, actions);
        if (inlineSearch)
            PvMobileShellTitle::publishSearch(this, field);
    } else {
        hv->setContentsMargins(PvSpace::s3_5, PvSpace::s1, PvSpace::s3_5, PvSpace::s2);
        if (inlineSearch) {
            PvMobileSearchBarOptions full = _o.searchBar;
            full.showBack = true;
            full.onBack = back;
            full.actions = actions;
            full.autofocus = false;
            hv->addWidget(new PvMobileSearchBar(full));
        } else {
            PvMobileListHeaderOptions ho;
            ho.title = _o.title;
            ho.subtitle = _o.subtitle;
            ho.showBack = true;
            ho.onBack = back;
            ho.actions = actions;
            hv->addWidget(new PvMobileListHeader(ho));
        }
    }
    _header = header;
    lay->addWidget(header);

    // List: the head, then the children with the alert slot.
    auto *content = new QWidget;
    auto *cv = new QVBoxLayout(content);
    const int side = int(_o.horizontalPadding);
    cv->setContentsMargins(side, PvSpace::s1, side, int(pvMobileBottomInset(this) + _o.bottomPadding));
    cv->setSpacing(PvSpace::none);
    if (inlineSearch) {
        cv->addSpacing(PvSpace::s1);
        field->hide();
    } else {
        const int inset = std::clamp(14 - side, 0, 14);
        auto *wrap = new QWidget;
        auto *w = new QHBoxLayout(wrap);
        w->setContentsMargins(inset, PvSpace::none, inset, PvSpace::none);
        w->addWidget(field);
        cv->addWidget(wrap);
        cv->addSpacing(PvSpace::s3);
    }
    QList<QWidget *> children = _o.children;
    if (const auto at = pvAlertSlotIndex(children)) {
        const bool afterChips = *at > 0;
        const bool afterSpacer = afterChips && children.at(*at - 1)->property("pvSpacer").toBool();
        children.insert(*at, new PvListAlertSlot(QMargins(PvSpace::none, afterChips && !afterSpacer ? PvSpace::s2_5 : PvSpace::none, PvSpace::none, PvSpace::s3)));
    }
    for (QWidget *c : children)
        cv->addWidget(c);
    cv->addStretch();
    _scroll = scrollOf(content);
    lay->addWidget(_scroll, 1);

    if (_o.fab) {
        _o.fab->setParent(this);
        _o.fab->raise();
        _o.fab->show();
    }
    _veil = veil();
    _veil->setParent(this);
    _veil->setVisible(_o.loading);
    resizeEvent(nullptr);
}

void PvMobileListPage::setLoading(bool loading)
{
    _o.loading = loading;
    if (_veil)
        _veil->setVisible(loading);
}

void PvMobileListPage::resizeEvent(QResizeEvent *)
{
    if (!_built)
        return;
    const QRect area = _scroll ? _scroll->geometry() : rect();
    if (_veil) {
        _veil->setGeometry(area);
        _veil->raise();
    }
    if (_o.fab) {
        const QSize s = _o.fab->sizeHint();
        _o.fab->setGeometry(width() - 16 - s.width(), int(height() - (pvMobileBottomInset(this) - 6) - s.height()),
                            s.width(), s.height());
        _o.fab->raise();
    }
}

// ---- Detail page --------------------------------------------------------------

qreal PvMobileDetailPage::listBottomPadding(bool hasBar, std::optional<qreal> extent)
{
    if (hasBar && extent)
        return *extent + 68;
    if (!hasBar)
        return PvMobileGeometry::bottomInset(0) + 12;
    return 24 + 12;
}

PvMobileDetailPage::PvMobileDetailPage(PvMobileDetailPageOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options))
{
    pageSurface(this);
}

void PvMobileDetailPage::showEvent(QShowEvent *)
{
    if (!_built)
        build();
}

void PvMobileDetailPage::build()
{
    _built = true;
    auto *lay = static_cast<QVBoxLayout *>(layout());
    const auto extent = PvMobileTabBarScope::extentOf(this);
    _floats = _o.bottomBar && extent;
    const bool owned = PvMobileShellTitle::ownsHeader(this);

    auto *header = new QWidget;
    auto *hl = new QHBoxLayout(header);
    if (owned) {
        PvMobileShellTitle::publish(this, _o.title);
        if (_o.subtitle.isEmpty() && _o.actions.isEmpty()) {
            hl->setContentsMargins(PvSpace::none, PvSpace::s0_5, PvSpace::none, PvSpace::none);
        } else {
            hl->setContentsMargins(PvSpace::s4, PvSpace::none, PvSpace::s3_5, PvSpace::s1_5);
            hl->addWidget(new PvLabel(_o.subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }), 1);
            for (QWidget *a : _o.actions)
                hl->addWidget(a);
        }
    } else {
        hl->setContentsMargins(PvSpace::s3_5, PvSpace::s1, PvSpace::s3_5, PvSpace::s2);
        hl->setSpacing(PvSpace::s2_5);
        hl->addWidget(new PvMobileBackButton(_o.onBack, false));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::none);
        texts->addWidget(new PvLabel(_o.title, [](const PvTheme &t) { return PvText::sans(18, t.text, {.weight = 700}); }));
        if (!_o.subtitle.isEmpty())
            texts->addWidget(new PvLabel(_o.subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        hl->addLayout(texts, 1);
        if (PvMobileListHeader::statusHook)
            if (QWidget *status = PvMobileListHeader::statusHook(this))
                hl->addWidget(status);
        for (QWidget *a : _o.actions)
            hl->addWidget(a);
    }
    lay->addWidget(header);

    auto *content = new QWidget;
    auto *cv = new QVBoxLayout(content);
    cv->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, int(listBottomPadding(bool(_o.bottomBar), extent)));
    for (QWidget *c : _o.children)
        cv->addWidget(c);
    cv->addStretch();
    _body = scrollOf(content);
    lay->addWidget(_body, 1);

    if (_o.bottomBar) {
        if (_floats) {
            _o.bottomBar->setParent(this);
            _o.bottomBar->show();
        } else {
            auto *dock = new QWidget;
            dock->setAutoFillBackground(true);
            QPalette pal = dock->palette();
            pal.setColor(QPalette::Window, PvTheme::of(this).surface);
            dock->setPalette(pal);
            auto *dl = new QVBoxLayout(dock);
            dl->setContentsMargins(PvSpace::s4, PvSpace::s2_5, PvSpace::s4, PvSpace::s2_5);
            dl->addWidget(_o.bottomBar);
            dock->setObjectName(QStringLiteral("docked-bar"));
            lay->addWidget(dock);
        }
    }
    if (_o.loading) {
        auto *v = veil();
        v->setParent(this);
        v->setObjectName(QStringLiteral("veil"));
        v->show();
    }
    resizeEvent(nullptr);
}

void PvMobileDetailPage::resizeEvent(QResizeEvent *)
{
    if (!_built)
        return;
    if (auto *v = findChild<QWidget *>(QStringLiteral("veil"), Qt::FindDirectChildrenOnly)) {
        v->setGeometry(_body->geometry());
        v->raise();
    }
    if (_floats) {
        const auto extent = PvMobileTabBarScope::extentOf(this).value_or(0);
        const int h = _o.bottomBar->sizeHint().height();
        _o.bottomBar->setGeometry(14, int(height() - extent - 10 - h), width() - 28, h);
        _o.bottomBar->raise();
    }
}

// ---- Content pieces -----------------------------------------------------------

PvMobileActionTile::PvMobileActionTile(PvIconData icon, const QString &title, std::function<void()> onTap,
                                       const QString &subtitle, std::optional<QColor> color, bool enabled, QWidget *parent)
    : QWidget(parent), _enabled(enabled)
{
    _danger = color && (color->rgba() == PvFixed::red500 || color->rgba() == PvFixed::red600);
    auto *hover = new PvHover(this);
    hover->setEnabled(enabled && bool(onTap));
    if (enabled && onTap)
        hover->setOnTap(std::move(onTap));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s3_5, PvSpace::s3_5, PvSpace::s3_5, PvSpace::s3_5);
    h->setSpacing(PvSpace::s3);
    PvSettingsIconOptions o;
    o.icon = icon;
    o.glyphSize = 21;
    o.danger = _danger;
    h->addWidget(new PvSettingsIcon(44, 13, o, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sans(15, t.text, {.weight = 600}); }));
    if (!subtitle.isEmpty())
        texts->addWidget(new PvLabel(subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    h->addLayout(texts, 1);
    h->addWidget(new PvIcon(PvIconData{0xE5CC}, 22, PvTheme::of(this).textFaint));
    if (!enabled) {
        // The whole tile fades to half.
        auto *fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    }
}

void PvMobileActionTile::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    p.fillPath(path, t.surface);
    p.setPen(QPen(t.border, 1));
    p.drawPath(path);
}

PvMobileFab::PvMobileFab(std::function<void()> onPressed, PvIconData icon, const QString &label, QWidget *parent)
    : QWidget(parent), _icon(icon), _label(label)
{
    auto *hover = new PvHover(this);
    hover->setOnTap(std::move(onPressed));
    setAccessibleName(label);
}

QSize PvMobileFab::sizeHint() const
{
    if (_label.isEmpty())
        return QSize(16 + 26 + 16, 56 + 8);
    return QSize(int(20 + 26 + 8 + pvTextWidth(PvText::sans(15, {}, {.weight = 600}), _label) + 20), 56 + 8);
}

void PvMobileFab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = pvMobileAccent(this);
    const QRectF pill(0, 0, width(), 56);
    const QPainterPath path = pvRoundedPath(pill, 28);
    pvPaintShadow(p, path, pvAlpha(accent, 0.4), QPointF(0, 4), 12);
    p.fillPath(path, accent);
    const QColor white = PvFixed::color(PvFixed::white);
    const qreal pad = _label.isEmpty() ? 16 : 20;
    pvPaintIcon(p, QRectF(pad, 0, 26, 56), _icon, 26, white);
    if (!_label.isEmpty())
        pvDrawText(p, QRectF(pad + 26 + 8, 0, width() - pad - 34, 56), PvText::sans(15, white, {.weight = 600}), _label,
                   Qt::AlignLeft | Qt::AlignVCenter);
}

PvMobileKv::PvMobileKv(const QString &label, const QString &value, std::optional<QColor> valueColor, bool bold,
                       QWidget *trailing, QWidget *parent)
    : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::none, PvSpace::s1_5, PvSpace::none, PvSpace::s1_5);
    h->setSpacing(PvSpace::s2_5);
    auto *l = new PvLabel(label, [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 0);
    h->addWidget(l, 2, Qt::AlignTop);
    auto *v = new PvLabel(value, [valueColor, bold](const PvTheme &t) {
        return PvText::sm(valueColor.value_or(t.text), bold ? 700 : 500);
    }, 0);
    v->setAlignment(Qt::AlignRight | Qt::AlignTop);
    v->setObjectName(QStringLiteral("value"));
    h->addWidget(v, 3, Qt::AlignTop);
    if (trailing) {
        h->addSpacing(-PvSpace::s1);
        h->addWidget(trailing);
    }
}

PvMobileSectionTitle::PvMobileSectionTitle(const QString &text, QWidget *trailing, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s1, PvSpace::s3_5, PvSpace::s1, PvSpace::s2);
    h->addWidget(new PvLabel(text.toUpper(), [](const PvTheme &t) {
        return PvText::sans(12, t.textMuted, {.weight = 700, .letterSpacing = 0.6});
    }), 1);
    if (trailing)
        h->addWidget(trailing);
}

} // namespace pv
