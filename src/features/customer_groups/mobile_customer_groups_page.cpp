#include "features/customer_groups/mobile_customer_groups_page.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_sheet.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/groups_unavailable_banner.h"
#include "features/customer_groups/group_visuals.h"
#include "features/customer_groups/mobile_groups_controller.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/phone/mobile_bars.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/phone/mobile_pages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::customer_groups {

namespace {

// The colour dot before a group's name.
class ColorDot : public QWidget
{
public:
    explicit ColorDot(const QColor &color)
        : _color(color)
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor _color;
};

} // namespace

MobileCustomerGroupsPage::MobileCustomerGroupsPage(CustomerGroupsRepository &repo, const QString &initialSearch,
                                                   bool openCreation, QWidget *parent)
    : QWidget(parent)
    , _repo(repo)
    , _controller(new MobileGroupsController(repo, this))
    , _debounce(Clock::instance().createTimer())
    , _openCreation(openCreation)
{
    _controller->setSearch(initialSearch.trimmed());
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this,
            [this] { detach(_controller->load(), QStringLiteral("customer groups load")); });

    auto *content = new QWidget;
    _content = new QVBoxLayout(content);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(12);
    _fab = new PvMobileFab([this] { openSheet(-1); }, groupGlyph("plus"), pv::tr("Nouveau groupe"));

    PvMobileListPageOptions options;
    options.searchBar.hint = pv::tr("Rechercher un groupe…");
    options.searchBar.onChanged = [this](const QString &text) { onSearchInput(text); };
    options.title = pv::tr("Groupes de clients");
    options.onBack = [this] { opsGo(this, QStringLiteral("/customers")); };
    options.onRefresh = [this] { detach(_controller->load(), QStringLiteral("customer groups load")); };
    options.children = {content};
    options.fab = _fab;
    _page = new PvMobileListPage(options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_page);
    connect(_controller, &MobileGroupsController::changed, this, &MobileCustomerGroupsPage::refresh);
    refresh();
    detach(_controller->load(), QStringLiteral("customer groups load"));
}

MobileCustomerGroupsPage::~MobileCustomerGroupsPage() = default;

void MobileCustomerGroupsPage::showEvent(QShowEvent *)
{
    if (_started)
        return;
    _started = true;
    if (!_openCreation)
        return;
    QPointer<MobileCustomerGroupsPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->openSheet(-1);
    });
}

void MobileCustomerGroupsPage::onSearchInput(const QString &text)
{
    _controller->setSearch(text);
    _debounce->stop();
    _debounce->start(std::chrono::milliseconds(kSearchDebounceMs));
}

void MobileCustomerGroupsPage::openSheet(int index)
{
    std::optional<CustomerGroup> group;
    const QList<CustomerGroup> shown = _controller->visible();
    if (index >= 0 && index < shown.size())
        group = shown[index];
    auto run = [](QPointer<MobileCustomerGroupsPage> page, CustomerGroupsRepository *repo,
                  std::optional<CustomerGroup> edited) -> QCoro::Task<void> {
        const bool saved = co_await showCustomerGroupSheet(page, *repo, std::move(edited));
        if (saved && page)
            co_await page->_controller->load();
    };
    detach(run(QPointer<MobileCustomerGroupsPage>(this), &_repo, std::move(group)),
           QStringLiteral("customer group sheet"));
}

QWidget *MobileCustomerGroupsPage::card(int index)
{
    const CustomerGroup group = _controller->visible().value(index);
    const QColor color = customerGroupColor(group.color);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *tile = new GroupGlyphTile(44, 14, 17, GroupGlyphTile::Look::tinted);
    tile->setGroupLook(color, customerGroupIcon(group.icon));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new ColorDot(color));
    line->addWidget(new PvLabel(group.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); }), 1);
    if (!group.isActive)
        line->addWidget(new PvMobileStatusBadge(pv::tr("inactif"), GroupStyle::gray()));
    texts->addLayout(line);
    const QString description = group.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        texts->addWidget(new PvLabel(description, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 2));
    texts->addWidget(new PvLabel(pv::trN(group.count, "{n} client", "{n} clients", {{"n", group.count}}),
                                 [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    row->addLayout(texts, 1);
    PvIconButtonOptions members;
    members.size = 32;
    members.tooltip = PV_TR_NOOP(QStringLiteral("Membres"));
    const QString token = group.token;
    row->addWidget(new PvIconButton(groupGlyph("users"), [this, token] {
        opsGo(this, QStringLiteral("/customer-groups/") + token + QStringLiteral("/edit"));
    }, members), 0, Qt::AlignVCenter);
    QPointer<MobileCustomerGroupsPage> self(this);
    auto *card = new PvMobileListCard(
        body,
        [self, index] {
            if (self && !self->_controller->busy())
                self->openSheet(index);
        },
        [self, group] {
            if (self && !self->_controller->busy())
                detach(self->_controller->deleteGroup(group), QStringLiteral("customer group deletion"));
        });
    return new PvMobileAppear(card, std::min(index * 20, 200));
}

void MobileCustomerGroupsPage::refresh()
{
    QLayoutItem *old = nullptr;
    while ((old = _content->takeAt(0))) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    _page->setLoading(_controller->busy());
    _fab->setVisible(!_controller->unavailable());
    if (_controller->unavailable())
        _content->addWidget(new CustomerGroupsUnavailableBanner);
    const bool first = _controller->loading() && _controller->groups().isEmpty();
    auto figure = [first](qint64 value) { return first ? QStringLiteral("…") : QString::number(value); };
    _content->addWidget(new PvMobileStatsGrid(
        {new PvMobileStat(pv::tr("Groupes"), figure(_controller->total()), groupGlyph("user-group"),
                          GroupStyle::indigoDeep()),
         new PvMobileStat(pv::tr("Actifs"), figure(_controller->activeCount()), groupGlyph("circle-check"),
                          GroupStyle::greenDeep()),
         new PvMobileStat(pv::tr("Clients rattachés"), figure(_controller->memberSum()), groupGlyph("users"),
                          GroupStyle::violet())},
        2));
    QPointer<MobileGroupsController> controller(_controller);
    _content->addWidget(new PvMobileSegmented(
        {PvMobileChip{QStringLiteral("all"), pv::tr("Tous"), {}, {}, {}, {}},
         PvMobileChip{QStringLiteral("active"), pv::tr("Actifs"), {}, {}, {}, GroupStyle::greenDeep()},
         PvMobileChip{QStringLiteral("inactive"), pv::tr("Inactifs"), {}, {}, {}, GroupStyle::gray()}},
        _controller->statusFilter(), [controller](const QVariant &value) {
            if (controller)
                QTimer::singleShot(0, controller, [controller, value] {
                    if (controller)
                        controller->setStatusFilter(value.toString());
                });
        }));
    if (_controller->error()) {
        QPointer<MobileCustomerGroupsPage> self(this);
        _content->addWidget(new OpsErrorState(*_controller->error(), [self] {
            if (self)
                detach(self->_controller->load(), QStringLiteral("customer groups load"));
        }));
    } else if (_controller->loading()) {
        _content->addWidget(new PvMobileSkeletonList(4, 2));
    } else if (const QList<CustomerGroup> shown = _controller->visible(); !shown.isEmpty()) {
        for (int i = 0; i < shown.size(); ++i)
            _content->addWidget(card(i));
        if (_controller->pageNumber() < _controller->lastPage()) {
            PvButtonOptions more;
            more.variant = PvButtonVariant::secondary;
            more.fullWidth = true;
            more.loading = _controller->loadingMore();
            _content->addWidget(new PvButton(
                pv::tr("Charger plus ({n} / {t})",
                       {{"n", _controller->groups().size()}, {"t", _controller->total()}}),
                [controller] {
                    if (controller)
                        detach(controller->loadMore(), QStringLiteral("customer groups more"));
                },
                more));
        }
        auto *hint = PvLabel::translated(
            PV_TR_NOOP(QStringLiteral("Touchez un groupe pour le modifier, appui long pour le supprimer.")),
            [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0);
        hint->setAlignment(Qt::AlignCenter);
        _content->addWidget(hint);
    } else {
        const bool filtered = !_controller->search().trimmed().isEmpty() || _controller->statusFilter() != "all";
        PvEmptyStateOptions options;
        options.message = filtered ? PV_TR_NOOP(QStringLiteral("Aucun groupe ne correspond à ces filtres."))
                                   : PV_TR_NOOP(QStringLiteral("Créez des groupes (grossistes, VIP, revendeurs…) pour "
                                                               "appliquer des tarifs préférentiels."));
        if (!_controller->unavailable() && _controller->search().trimmed().isEmpty()) {
            PvButtonOptions create;
            create.icon = groupGlyph("plus");
            options.action = new PvButton(PV_TR_NOOP(QStringLiteral("Nouveau groupe")), [this] { openSheet(-1); },
                                          create);
        }
        _content->addWidget(
            new PvEmptyState(groupGlyph("user-group"), PV_TR_NOOP(QStringLiteral("Aucun groupe de clients")), options));
    }
    _content->addSpacing(72);
}

} // namespace pv::customer_groups
