#include "app/shell/mobile/plus_menu_page.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"

#include "app/navigation/plus_menu_editor.h"
#include "app/navigation/plus_menu_order.h"
#include "app/navigation/plus_nav.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "app/shell/sidebar/sidebar_rows.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/permissions/shop_permissions.h"
#include "core/session/app_session.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/navigation/tour_targets.h"

#include <QAbstractButton>
#include <QtMath>
#include <cmath>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr int kPlusColumns = 4;

// One module tile: a coloured glyph box, the label under it and its badge.
// A long press lifts it (500 ms, 120 ms in edit mode); a lifted tile reports
// where the finger goes and where it lets go.
class PlusTile : public QWidget
{
    Q_OBJECT
public:
    struct Gestures
    {
        std::function<bool()> editing;
        std::function<void()> onLift;
        std::function<void(QPoint global)> onDrag;
        std::function<void(QPoint global)> onDrop;
    };

    PlusTile(const SidebarNode &node, std::function<void()> onTap, QWidget *parent, Gestures gestures = {})
        : QWidget(parent)
        , _node(node)
        , _badge(sidebarBadgeText(node))
        , _onTap(std::move(onTap))
        , _gestures(std::move(gestures))
        , _hold(Clock::instance().createTimer())
    {
        setFixedHeight(92);
        setCursor(Qt::PointingHandCursor);
        pvMarkTourTarget(this, QStringLiteral("plus.") + node.slug);
        setAccessibleName(pv::tr(node.label));
        _hold->setSingleShot(true);
        QObject::connect(_hold.get(), &Timer::timeout, this, [this] {
            _lifted = true;
            update();
            if (_gestures.onLift)
                _gestures.onLift();
        });
    }
    const QString &slug() const { return _node.slug; }
    bool lifted() const { return _lifted; }
    void setEditing(bool editing)
    {
        _editing = editing;
        update();
    }
    // The tile rocks about its centre by the angle this gives (radians).
    void setWiggle(std::function<qreal()> angle)
    {
        _angle = std::move(angle);
        update();
    }
    qreal angle() const { return _angle ? _angle() : 0; }
    // Where the tile is drawn relative to its place in the layout: it jumped
    // there and glides the rest of the way.
    void setGlide(QPointF from, const PvAnimation *run)
    {
        _glideFrom = from;
        _glide = run;
        update();
    }
    QPointF glideOffset() const
    {
        if (!_glide || _glideFrom.isNull())
            return {};
        return _glideFrom * (1 - PvEase::outCubic(_glide->value()));
    }
    // The further actions screen readers offer on this tile, asked each time.
    void setA11yActions(std::function<std::vector<PvA11yAction>()> actions) { _a11yActions = std::move(actions); }
    std::vector<PvA11yAction> a11yActions() const { return _a11yActions ? _a11yActions() : std::vector<PvA11yAction>{}; }
    const SidebarNode &node() const { return _node; }
    bool editingLook() const { return _editing; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_lifted)
            p.setOpacity(0.6);
        if (const QPointF glide = glideOffset(); !glide.isNull())
            p.translate(glide);
        if (const qreal a = angle(); a != 0) {
            const QPointF centre = QRectF(rect()).center();
            p.translate(centre);
            p.rotate(qRadiansToDegrees(a));
            p.translate(-centre);
        }
        const QRectF box((width() - 52) / 2.0, 4, 52, 52);
        const QColor tint = _node.color.value_or(theme.accent);
        QColor fill = tint;
        fill.setAlphaF(&theme == &PvTheme::dark() ? 0.22 : 0.12);
        p.setPen(_editing && _node.slug != QLatin1String("dashboard") ? QPen(tint, 1, Qt::DashLine) : Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, PvRadius::rLg, PvRadius::rLg);
        pvPaintIcon(p, box, _node.icon, 20, tint);
        if (!_badge.isEmpty()) {
            const PvTextStyle style = PvText::xxs(theme.inkOnDeep, 700);
            const qreal w = std::max<qreal>(20, QFontMetricsF(style.font()).horizontalAdvance(_badge) + 11);
            const QRectF pill(box.right() - w / 2 - 2, box.top() - 4, w, 20);
            p.setPen(QPen(theme.surface, 2));
            p.setBrush(theme.negative);
            p.drawRoundedRect(pill, 10, 10);
            p.setFont(style.font());
            p.setPen(theme.inkOnDeep);
            p.drawText(pill, Qt::AlignCenter, _badge);
        }
        const PvTextStyle label = PvText::xs(theme.text, 500);
        p.setFont(label.font());
        p.setPen(label.color);
        const QRectF text(2, 60, width() - 4, 30);
        const QString shown = QFontMetricsF(label.font()).elidedText(pv::tr(_node.label), Qt::ElideRight, text.width() * 2 - 8);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || !_gestures.onLift)
            return;
        const bool editing = _gestures.editing && _gestures.editing();
        _hold->start(std::chrono::milliseconds(editing ? kEditHoldMs : kHoldMs));
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (_lifted && _gestures.onDrag)
            _gestures.onDrag(event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        _hold->stop();
        if (_lifted) {
            _lifted = false;
            update();
            if (_gestures.onDrop)
                _gestures.onDrop(event->globalPosition().toPoint());
            return;
        }
        const bool editing = _gestures.editing && _gestures.editing();
        if (event->button() == Qt::LeftButton && !editing)
            _onTap();
    }

public:
    static constexpr int kHoldMs = 500;
    static constexpr int kEditHoldMs = 120;

private:
    SidebarNode _node;
    QString _badge;
    std::function<void()> _onTap;
    Gestures _gestures;
    std::unique_ptr<Timer> _hold;
    bool _lifted = false;
    bool _editing = false;
    std::function<qreal()> _angle;
    std::function<std::vector<PvA11yAction>()> _a11yActions;
    QPointF _glideFrom;
    QPointer<const PvAnimation> _glide;
};

// Screen readers meet a tile as a button named after its module; in edit
// mode the tap leaves the tree and the dashboard says why it stays first.
void describePlusTiles()
{
    pvDescribeAccessible(PlusTile::staticMetaObject.className(), [](const QWidget *w) {
        const auto *tile = static_cast<const PlusTile *>(w);
        PvA11yInfo info;
        info.role = PvA11yRole::button;
        info.name = pv::tr(tile->node().label);
        info.pressable = !tile->editingLook();
        if (tile->editingLook() && tile->slug() == QLatin1String("dashboard"))
            info.description = pv::tr(QStringLiteral("Le tableau de bord reste en première position"));
        info.actions = tile->a11yActions();
        return info;
    }, [](QWidget *w) {
        // A press is a tap at the tile's centre.
        const QPointF at = QRectF(w->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(w, &release);
    });
}

// The small round "remove" mark over a dock tile's corner in edit mode.
class DockRemoveMark : public QAbstractButton
{
public:
    DockRemoveMark(std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(pv::tr(QStringLiteral("Retirer du dock")));
        setToolTip(accessibleName());
        QObject::connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.surface, 2));
        p.setBrush(theme.textMuted);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(QPen(theme.surface, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 11), QPointF(15, 11));
    }
};

// A plain painted title.
class PlusTitle : public QWidget
{
public:
    PlusTitle(QString text, QWidget *parent)
        : QWidget(parent)
        , _text(std::move(text))
    {
        setFixedHeight(30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setFont(PvText::xs11(theme.textMuted, 700).font());
        p.setPen(theme.textMuted);
        p.drawText(QRectF(rect()).adjusted(PvSpace::s1, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom, _text.toUpper());
    }

private:
    QString _text;
};

// The dock's rounded bar.
class PlusDockBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.border, 1));
        p.setBrush(theme.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXxl, PvRadius::rXxl);
    }
};

} // namespace

PlusMenuPage::PlusMenuPage(ShellController &shell, Actions actions, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _actions(std::move(actions))
{
    setObjectName(QStringLiteral("pv-plus-menu"));
    _editor = new PlusMenuEditor(PlusMenuOrderStore::instance(), this);
    describePlusTiles();
    // Edit mode: every tile rocks once per 280 ms, neighbours in opposite
    // phase; a refused fifth favourite shakes the dock (420 ms).
    _wiggle = new PvLoop(280, this);
    connect(_wiggle, &PvLoop::ticked, this, [this] {
        for (PlusTile *tile : findChildren<PlusTile *>())
            tile->update();
    });
    _glide = new PvAnimation(220, this);
    connect(_glide, &PvAnimation::valueChanged, this, [this] {
        for (PlusTile *tile : findChildren<PlusTile *>())
            tile->update();
    });
    _shake = new PvAnimation(420, this);
    connect(_shake, &PvAnimation::valueChanged, this, [this] { resizeEvent(nullptr); });
    _editor->shake = [this] {
        if (PvMotion::reduced())
            return;
        _shake->setValue(0);
        _shake->forward();
    };
    _editor->announce = [this](const QString &text) {
        _announcements.append(text);
        setAccessibleDescription(text);
    };
    connect(_editor, &PlusMenuEditor::changed, this, [this] {
        // Tiles may be under the finger: the layout changes after the event.
        if (_applyQueued)
            return;
        _applyQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            _applyQueued = false;
            _applyEdits();
        }, Qt::QueuedConnection);
    });
    auto *reset = new PvButton(pv::tr(QStringLiteral("Réinitialiser l'ordre")), [this] { _editor->resetOrder(); },
                               PvButtonOptions{.variant = PvButtonVariant::secondary, .pill = true}, this);
    reset->setObjectName(QStringLiteral("plus-edit-reset"));
    _reset = reset;
    auto *done = new PvButton(pv::tr(QStringLiteral("OK")), [this] { _editor->finish(); }, PvButtonOptions{}, this);
    done->setObjectName(QStringLiteral("plus-edit-done"));
    done->setAccessibleDescription(pv::tr(QStringLiteral("Enregistrer l'ordre des icônes")));
    done->setMinimumWidth(72);
    _done = done;
    reset->hide();
    done->hide();
    connect(&shell.tree(), &SidebarTreeController::changed, this, &PlusMenuPage::_rebuild);
    connect(&shell, &ShellController::changed, this, [this] {
        if (_shell && PlusMenuEditor::Account{_userId(), _shell->currentShopId()} != _editor->account())
            _rebuild();
    });
    connect(&PlusMenuOrderStore::instance(), &PlusMenuOrderStore::changed, this, &PlusMenuPage::_rebuild);
    _rebuild();
    const std::optional<qint64> user = _userId();
    const std::optional<qint64> shop = shell.currentShopId();
    if (!PlusMenuOrderStore::instance().isLoaded(user, shop)) {
        QPointer<PlusMenuPage> self(this);
        auto loadThenRebuild = [](QPointer<PlusMenuPage> page, std::optional<qint64> u,
                                  std::optional<qint64> s) -> QCoro::Task<void> {
            co_await PlusMenuOrderStore::instance().load(u, s);
            if (page)
                page->_rebuild();
        };
        detach(loadThenRebuild(self, user, shop), QStringLiteral("plus menu order"));
    }
}

std::optional<qint64> PlusMenuPage::_userId() const
{
    if (_shell && _shell->profile())
        return _shell->profile()->user.id;
    return std::nullopt;
}

void PlusMenuPage::_open(const SidebarNode &node)
{
    // An entry with children opens their sheet; the menu stays open.
    if (node.hasChildren()) {
        _openSub(node);
        return;
    }
    // The menu's own notifications entry has no route of its own: it opens
    // the notifications page as pushed from the menu.
    const std::optional<QString> route =
        node.slug == QLatin1String("notifications") && !node.route ? std::optional<QString>(QStringLiteral("/notifications")) : node.route;
    if (_actions.close)
        _actions.close();
    if (!route)
        return;
    PlusNav::instance().mark(*route);
    if (_actions.go)
        _actions.go(*route);
}

void PlusMenuPage::_openSub(const SidebarNode &node)
{
    // The children in the catalogue's order (never the user's), not editable.
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("pv-plus-sub"));
    // Four tiles abreast, as in the menu, within the window.
    grid->setMinimumWidth(std::max(0, std::min(kPlusColumns * 80, window()->width() - 80)));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(PvSpace::s2);
    gridLayout->setVerticalSpacing(PvSpace::s1);
    for (int c = 0; c < kPlusColumns; ++c)
        gridLayout->setColumnStretch(c, 1);
    QPointer<PlusMenuPage> self(this);
    QPointer<QWidget> sheet(grid);
    int index = 0;
    for (const SidebarNode &child : node.children) {
        // A tap closes this sheet first, then opens the child (a leaf closes
        // the menu too; a parent opens its own sheet).
        auto *tile = new PlusTile(child, [self, sheet, child] {
            if (sheet)
                PvOverlayEntry::popFrom(sheet, std::nullopt);
            if (self)
                self->_open(child);
        }, grid);
        gridLayout->addWidget(tile, index / kPlusColumns, index % kPlusColumns);
        ++index;
    }
    PvBottomSheetOptions options;
    options.title = pv::tr(node.label);
    detach(showPvBottomSheet(this, grid, options), QStringLiteral("plus sub-menu"));
}

void PlusMenuPage::_rebuild()
{
    if (!_shell)
        return;
    const SidebarModelPtr model = _shell->tree().model();
    const PlusMenuEntries entries =
        plusMenuEntries(model ? *model : SidebarModel(), ShopPermissions::instance().allowsPath(QStringLiteral("/daily-journal")));
    const std::optional<qint64> user = _userId();
    const std::optional<qint64> shop = _shell->currentShopId();
    PlusMenuOrderStore &store = PlusMenuOrderStore::instance();
    _editor->setAccount({user, shop});
    const std::optional<QStringList> stored = store.cached(user, shop);
    const std::function<QString(const SidebarNode &)> slugOf = [](const SidebarNode &n) { return n.slug; };
    QStringList storedOrder;
    QStringList defaultOrder;
    QList<std::pair<QString, QList<SidebarNode>>> catalogue;
    catalogue.append({QString(), entries.top});
    for (const SidebarSection &section : entries.sections)
        catalogue.append({section.label, section.nodes});
    _bySlug.clear();
    for (const auto &[title, nodes] : catalogue) {
        for (const SidebarNode &node : applyPlusOrder(nodes, stored, slugOf)) {
            if (node.slug != QLatin1String("dashboard"))
                storedOrder.append(node.slug);
            _bySlug.insert(node.slug, node);
        }
        for (const SidebarNode &node : nodes) {
            if (node.slug != QLatin1String("dashboard"))
                defaultOrder.append(node.slug);
        }
    }
    const QStringList keys = _bySlug.keys();
    const QSet<QString> visible(keys.begin(), keys.end());
    const QStringList liveDock = store.isLoaded(user, shop)
                                     ? visiblePlusDock(store.cachedDock(user, shop), visible, plusDockSuggestionList())
                                     : QStringList();
    _editor->setShown(storedOrder, defaultOrder, liveDock, visible);
    const std::optional<QStringList> order = _editor->editing() ? std::optional<QStringList>(_editor->order()) : stored;

    QList<std::pair<QString, QList<SidebarNode>>> groups;
    for (const auto &[title, nodes] : catalogue)
        groups.append({title, applyPlusOrder(nodes, order, slugOf)});
    _currentOrder.clear();
    for (const auto &[title, nodes] : groups) {
        for (const SidebarNode &node : nodes) {
            if (node.slug != QLatin1String("dashboard"))
                _currentOrder.append(node.slug);
        }
    }
    _dock = _editor->dock();

    delete _body;
    auto *scroll = new QScrollArea(this);
    _body = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(18, PvSpace::s4, 18, 84 + 40);
    layout->setSpacing(PvSpace::s1);
    _grids.clear();
    for (const auto &[title, nodes] : groups) {
        if (!title.isEmpty())
            layout->addWidget(new PlusTitle(pv::tr(title), content));
        Grid entry;
        auto *grid = new QWidget(content);
        auto *gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setHorizontalSpacing(PvSpace::s2);
        gridLayout->setVerticalSpacing(PvSpace::s1);
        for (int c = 0; c < kPlusColumns; ++c)
            gridLayout->setColumnStretch(c, 1);
        int index = 0;
        for (const SidebarNode &node : nodes) {
            const QString slug = node.slug;
            PlusTile::Gestures gestures;
            gestures.editing = [this] { return _editor->editing(); };
            gestures.onLift = [this] { _editor->startEdit(); };
            gestures.onDrag = [this, slug](QPoint global) { _dragOver(slug, global); };
            gestures.onDrop = [this, slug](QPoint global) { _drop(slug, false, global); };
            auto *tile = new PlusTile(node, [this, node] { _open(node); }, grid, std::move(gestures));
            tile->setEditing(_editor->editing());
            gridLayout->addWidget(tile, index / kPlusColumns, index % kPlusColumns);
            entry.tiles.append(tile);
            entry.slugs.append(slug);
            ++index;
        }
        entry.widget = grid;
        _grids.append(entry);
        layout->addWidget(grid);
    }
    layout->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    scroll->show();

    _rebuildDock();
}

void PlusMenuPage::_rebuildDock()
{
    delete _dockBar;
    auto *bar = new PlusDockBar(this);
    bar->setObjectName(QStringLiteral("pv-plus-dock"));
    _dockBar = bar;
    auto *dockLayout = new QHBoxLayout(bar);
    dockLayout->setContentsMargins(PvSpace::s2, 0, PvSpace::s2, 0);
    for (const QString &slug : std::as_const(_dock)) {
        if (!_bySlug.contains(slug))
            continue;
        const SidebarNode node = _bySlug.value(slug);
        PlusTile::Gestures gestures;
        gestures.editing = [this] { return _editor->editing(); };
        gestures.onLift = [this] { _editor->startEdit(); };
        gestures.onDrop = [this, slug](QPoint global) { _drop(slug, true, global); };
        auto *tile = new PlusTile(node, [this, node] { _open(node); }, bar, std::move(gestures));
        tile->setEditing(_editor->editing());
        dockLayout->addWidget(tile);
        if (_editor->editing()) {
            auto *remove = new DockRemoveMark([this, slug] { _editor->dockRemove(slug); }, tile);
            remove->setObjectName(QStringLiteral("plus-dock-remove-") + slug);
            remove->move(0, 0);
        }
    }
    bar->show();
    _applyWiggle();
    resizeEvent(nullptr);
}

QList<QStringList> PlusMenuPage::gridSlugs() const
{
    QList<QStringList> out;
    for (const Grid &grid : _grids)
        out.append(grid.slugs);
    return out;
}

void PlusMenuPage::_applyEdits()
{
    // The grids follow the pending order without rebuilding their tiles, so a
    // tile under the finger keeps its gesture.
    const QStringList order = _editor->order();
    _currentOrder = order;
    for (Grid &grid : _grids) {
        if (!grid.widget)
            continue;
        auto *layout = static_cast<QGridLayout *>(grid.widget->layout());
        QList<std::pair<int, QPointer<QWidget>>> ranked;
        for (int i = 0; i < grid.tiles.size(); ++i) {
            const QString &slug = grid.slugs[i];
            const int rank = slug == QLatin1String("dashboard") ? -1 : (order.contains(slug) ? order.indexOf(slug) : 10000 + i);
            ranked.append({rank, grid.tiles[i]});
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<QPointer<QWidget>> tiles;
        QStringList slugs;
        // Where each tile is drawn now, a glide in flight included.
        QHash<QWidget *, QPointF> drawn;
        for (const auto &[rank, tile] : ranked) {
            if (!tile)
                continue;
            drawn.insert(tile, QPointF(tile->pos()) + static_cast<PlusTile *>(tile.data())->glideOffset());
            layout->removeWidget(tile);
            tiles.append(tile);
            slugs.append(static_cast<PlusTile *>(tile.data())->slug());
        }
        for (int i = 0; i < tiles.size(); ++i) {
            layout->addWidget(tiles[i], i / kPlusColumns, i % kPlusColumns);
            static_cast<PlusTile *>(tiles[i].data())->setEditing(_editor->editing());
        }
        layout->activate();
        // A tile that changed place jumps there and glides the rest (220 ms).
        bool moved = false;
        for (const QPointer<QWidget> &tile : std::as_const(tiles)) {
            const QPointF from = drawn.value(tile) - QPointF(tile->pos());
            if (from.manhattanLength() >= 0.5 && !tile->size().isEmpty()) {
                static_cast<PlusTile *>(tile.data())->setGlide(from, _glide);
                moved = true;
            } else {
                static_cast<PlusTile *>(tile.data())->setGlide({}, nullptr);
            }
        }
        if (moved && !PvMotion::reduced()) {
            _glide->setValue(0);
            _glide->forward();
        } else if (moved) {
            _glide->setValue(1);
        }
        grid.tiles = tiles;
        grid.slugs = slugs;
    }
    if (!_dockBar || _editor->dock() != _dock || _editor->editing() != _dockBar->property("pvEditing").toBool()) {
        _dock = _editor->dock();
        _rebuildDock();
        _dockBar->setProperty("pvEditing", _editor->editing());
    }
    _reset->setVisible(_editor->editing());
    _done->setVisible(_editor->editing());
    _applyWiggle();
    resizeEvent(nullptr);
}

void PlusMenuPage::_applyWiggle()
{
    const bool on = _editor->editing() && !PvMotion::reduced();
    if (on && !_wiggle->isRunning())
        _wiggle->start();
    if (!on && _wiggle->isRunning())
        _wiggle->stop();
    QPointer<PvLoop> loop(_wiggle);
    const auto rocking = [loop, on](int direction) -> std::function<qreal()> {
        if (!on)
            return {};
        return [loop, direction] { return loop && loop->isRunning() ? direction * 0.026 * std::sin(2 * M_PI * loop->value()) : 0.0; };
    };
    for (const Grid &grid : std::as_const(_grids)) {
        for (int i = 0; i < grid.tiles.size(); ++i) {
            auto *tile = static_cast<PlusTile *>(grid.tiles[i].data());
            if (!tile)
                continue;
            tile->setWiggle(tile->slug() == QLatin1String("dashboard") ? std::function<qreal()>() : rocking(i % 2 == 0 ? 1 : -1));
            tile->setA11yActions([this, slug = tile->slug()] { return _gridActions(slug); });
        }
    }
    if (_dockBar) {
        const QList<PlusTile *> docked = _dockBar->findChildren<PlusTile *>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < docked.size(); ++i) {
            docked[i]->setWiggle(rocking(i % 2 == 1 ? 1 : -1));
            docked[i]->setA11yActions([this, slug = docked[i]->slug()] { return _dockActions(slug); });
        }
    }
}

std::vector<PvA11yAction> PlusMenuPage::_gridActions(const QString &slug)
{
    // The same edits as the fingers make, for screen-reader users.
    std::vector<PvA11yAction> out;
    QPointer<PlusMenuPage> self(this);
    const bool editing = _editor->editing();
    const bool dashboard = slug == QLatin1String("dashboard");
    if (!editing && !dashboard)
        out.push_back({pv::tr(QStringLiteral("Modifier l'ordre des icônes")), [self] {
                           if (self)
                               self->_editor->startEdit();
                       }});
    if (!_editor->dock().contains(slug))
        out.push_back({pv::tr(QStringLiteral("Ajouter au dock")), [self, slug] {
                           if (self)
                               self->_editor->dockAdd(slug);
                       }});
    else
        out.push_back({pv::tr(QStringLiteral("Retirer du dock")), [self, slug] {
                           if (self)
                               self->_editor->dockRemove(slug);
                       }});
    QStringList grid;
    for (const Grid &g : std::as_const(_grids))
        if (g.slugs.contains(slug))
            grid = g.slugs;
    const qsizetype at = grid.indexOf(slug);
    if (editing && !dashboard && at > 0 && grid[at - 1] != QLatin1String("dashboard"))
        out.push_back({pv::tr(QStringLiteral("Déplacer vers la gauche")), [self, slug, grid] {
                           if (self)
                               self->_editor->moveBy(slug, grid, -1);
                       }});
    if (editing && !dashboard && at >= 0 && at < grid.size() - 1)
        out.push_back({pv::tr(QStringLiteral("Déplacer vers la droite")), [self, slug, grid] {
                           if (self)
                               self->_editor->moveBy(slug, grid, 1);
                       }});
    if (editing)
        out.push_back({pv::tr(QStringLiteral("OK")), [self] {
                           if (self)
                               self->_editor->finish();
                       }});
    return out;
}

std::vector<PvA11yAction> PlusMenuPage::_dockActions(const QString &slug)
{
    std::vector<PvA11yAction> out;
    QPointer<PlusMenuPage> self(this);
    const QStringList dock = _editor->dock();
    const qsizetype at = dock.indexOf(slug);
    out.push_back({pv::tr(QStringLiteral("Retirer du dock")), [self, slug] {
                       if (self)
                           self->_editor->dockRemove(slug);
                   }});
    if (at > 0)
        out.push_back({pv::tr(QStringLiteral("Déplacer vers la gauche")), [self, slug, at] {
                           if (self)
                               self->_editor->dockMove(slug, int(at) - 1);
                       }});
    if (at >= 0 && at < dock.size() - 1)
        out.push_back({pv::tr(QStringLiteral("Déplacer vers la droite")), [self, slug, at] {
                           if (self)
                               self->_editor->dockMove(slug, int(at) + 1);
                       }});
    if (_editor->editing())
        out.push_back({pv::tr(QStringLiteral("OK")), [self] {
                           if (self)
                               self->_editor->finish();
                       }});
    return out;
}

qreal PlusMenuPage::tileAngle(const QString &slug) const
{
    for (PlusTile *tile : findChildren<PlusTile *>())
        if (tile->slug() == slug && !tile->parentWidget()->objectName().startsWith(QLatin1String("pv-plus-dock")))
            return tile->angle();
    return 0;
}

QPointF PlusMenuPage::tileGlide(const QString &slug) const
{
    for (const Grid &grid : _grids)
        for (const QPointer<QWidget> &tile : grid.tiles)
            if (tile && static_cast<PlusTile *>(tile.data())->slug() == slug)
                return static_cast<PlusTile *>(tile.data())->glideOffset();
    return {};
}

qreal PlusMenuPage::dockShift() const
{
    const qreal t = _shake->value();
    if (t <= 0 || t >= 1)
        return 0;
    return std::sin(6 * M_PI * t) * 9 * (1 - t);
}

void PlusMenuPage::_dragOver(const QString &slug, QPoint global)
{
    if (!_editor->editing() || slug == QLatin1String("dashboard"))
        return;
    for (const Grid &grid : _grids) {
        if (!grid.slugs.contains(slug))
            continue;
        // Only a tile of the same grid takes the dragged one.
        for (int i = 0; i < grid.tiles.size(); ++i) {
            QWidget *tile = grid.tiles[i];
            if (!tile || grid.slugs[i] == slug || grid.slugs[i] == QLatin1String("dashboard"))
                continue;
            if (tile->rect().contains(tile->mapFromGlobal(global))) {
                _editor->move(slug, grid.slugs[i]);
                return;
            }
        }
    }
}

void PlusMenuPage::_drop(const QString &slug, bool fromDock, QPoint global)
{
    if (!_editor->editing() || !_dockBar)
        return;
    const QPoint inBar = _dockBar->mapFromGlobal(global);
    const bool overDock = _dockBar->rect().contains(inBar);
    if (fromDock) {
        // A favourite let go outside the dock leaves it.
        if (!overDock)
            _editor->dockRemove(slug);
        return;
    }
    if (overDock)
        _editor->dockAdd(slug, PlusMenuEditor::dockIndexAt(inBar.x(), _dockBar->width(), _editor->dock().size()));
}

void PlusMenuPage::resizeEvent(QResizeEvent *)
{
    if (_body)
        _body->setGeometry(rect());
    if (_dockBar) {
        const int width = std::min(this->width() - 2 * PvSpace::s4, 420);
        _dockBar->setGeometry((this->width() - width) / 2 + int(std::lround(dockShift())), height() - 96 - PvSpace::s4, width, 96);
        _dockBar->raise();
        // The edit buttons stand 12 pixels above the dock.
        const int y = _dockBar->y() - 12 - 44;
        _reset->setGeometry(14, y, std::max(44, _reset->sizeHint().width()), 44);
        _done->setGeometry(this->width() - 18 - std::max(72, _done->sizeHint().width()), y,
                           std::max(72, _done->sizeHint().width()), 44);
        _reset->raise();
        _done->raise();
    }
}

void PlusMenuPage::paintEvent(QPaintEvent *)
{
    QColor veil = PvTheme::of(this).surface;
    veil.setAlphaF(0.94);
    QPainter(this).fillRect(rect(), veil);
}

} // namespace pv

#include "plus_menu_page.moc"
