#include "app/shell/mobile/plus_menu_page.h"

#include "app/navigation/plus_menu_order.h"
#include "app/navigation/plus_nav.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "app/shell/sidebar/sidebar_rows.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/permissions/shop_permissions.h"
#include "core/session/app_session.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/navigation/tour_targets.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr int kPlusColumns = 4;

// One module tile: a coloured glyph box, the label under it and its badge.
class PlusTile : public QWidget
{
public:
    PlusTile(const SidebarNode &node, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _node(node)
        , _badge(sidebarBadgeText(node))
        , _onTap(std::move(onTap))
    {
        setFixedHeight(92);
        setCursor(Qt::PointingHandCursor);
        pvMarkTourTarget(this, QStringLiteral("plus.") + node.slug);
        setAccessibleName(pv::tr(node.label));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box((width() - 52) / 2.0, 4, 52, 52);
        const QColor tint = _node.color.value_or(theme.accent);
        QColor fill = tint;
        fill.setAlphaF(&theme == &PvTheme::dark() ? 0.22 : 0.12);
        p.setPen(Qt::NoPen);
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
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            _onTap();
    }

private:
    SidebarNode _node;
    QString _badge;
    std::function<void()> _onTap;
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
    connect(&shell.tree(), &SidebarTreeController::changed, this, &PlusMenuPage::_rebuild);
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
    if (_actions.close)
        _actions.close();
    if (!node.route)
        return;
    PlusNav::instance().mark(*node.route);
    if (_actions.go)
        _actions.go(*node.route);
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
    const std::optional<QStringList> order = store.cached(user, shop);
    const std::function<QString(const SidebarNode &)> slugOf = [](const SidebarNode &n) { return n.slug; };

    QList<std::pair<QString, QList<SidebarNode>>> groups;
    groups.append({QString(), applyPlusOrder(entries.top, order, slugOf)});
    for (const SidebarSection &section : entries.sections)
        groups.append({section.label, applyPlusOrder(section.nodes, order, slugOf)});
    _currentOrder.clear();
    QHash<QString, SidebarNode> bySlug;
    for (const auto &[title, nodes] : groups) {
        for (const SidebarNode &node : nodes) {
            if (node.slug != QLatin1String("dashboard"))
                _currentOrder.append(node.slug);
            bySlug.insert(node.slug, node);
        }
    }
    const QStringList keys = bySlug.keys();
    const QSet<QString> visible(keys.begin(), keys.end());
    _dock = store.isLoaded(user, shop) ? visiblePlusDock(store.cachedDock(user, shop), visible, plusDockSuggestionList())
                                       : QStringList();

    delete _body;
    delete _dockBar;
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
    for (const auto &[title, nodes] : groups) {
        if (!title.isEmpty())
            layout->addWidget(new PlusTitle(pv::tr(title), content));
        auto *grid = new QWidget(content);
        auto *gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setHorizontalSpacing(PvSpace::s2);
        gridLayout->setVerticalSpacing(PvSpace::s1);
        for (int c = 0; c < kPlusColumns; ++c)
            gridLayout->setColumnStretch(c, 1);
        int index = 0;
        for (const SidebarNode &node : nodes) {
            auto *tile = new PlusTile(node, [this, node] { _open(node); }, grid);
            gridLayout->addWidget(tile, index / kPlusColumns, index % kPlusColumns);
            ++index;
        }
        layout->addWidget(grid);
    }
    layout->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    scroll->show();

    auto *bar = new PlusDockBar(this);
    bar->setObjectName(QStringLiteral("pv-plus-dock"));
    _dockBar = bar;
    auto *dockLayout = new QHBoxLayout(bar);
    dockLayout->setContentsMargins(PvSpace::s2, 0, PvSpace::s2, 0);
    for (const QString &slug : std::as_const(_dock)) {
        if (!bySlug.contains(slug))
            continue;
        const SidebarNode node = bySlug.value(slug);
        dockLayout->addWidget(new PlusTile(node, [this, node] { _open(node); }, bar));
    }
    bar->show();
    resizeEvent(nullptr);
}

void PlusMenuPage::resizeEvent(QResizeEvent *)
{
    if (_body)
        _body->setGeometry(rect());
    if (_dockBar) {
        const int width = std::min(this->width() - 2 * PvSpace::s4, 420);
        _dockBar->setGeometry((this->width() - width) / 2, height() - 96 - PvSpace::s4, width, 96);
        _dockBar->raise();
    }
}

void PlusMenuPage::paintEvent(QPaintEvent *)
{
    QColor veil = PvTheme::of(this).surface;
    veil.setAlphaF(0.94);
    QPainter(this).fillRect(rect(), veil);
}

} // namespace pv
