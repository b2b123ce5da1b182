#include "features/customer_groups/customer_group_form_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_form_controller.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/group_icon_picker.h"
#include "features/customer_groups/group_members_card.h"
#include "features/customer_groups/group_visuals.h"
#include "features/customer_groups/groups_unavailable_banner.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/ops/ops_shared.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::customer_groups {

namespace {

// The amber "Non enregistré" mark of a form with unsaved changes.
class UnsavedMark : public QWidget
{
public:
    UnsavedMark()
    {
        setToolTip(pv::tr("Vos modifications ne sont pas encore enregistrées"));
        setFixedHeight(36);
        setMinimumWidth(sizeHint().width());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(PvText::xs({}, 600).font());
        return QSize(metrics.horizontalAdvance(pv::tr("Non enregistré")) + 38, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = PvTheme::of(this).isDark;
        QColor fill = GroupStyle::amber();
        fill.setAlphaF(dark ? 0.22 : 0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        p.setBrush(GroupStyle::amber());
        p.drawEllipse(QRectF(12, height() / 2.0 - 3, 6, 6));
        p.setPen(GroupStyle::amber());
        p.setFont(PvText::xs({}, 600).font());
        p.drawText(QRectF(24, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, pv::tr("Non enregistré"));
    }
};

// The icon tile of the properties card: the glyph on pale indigo, opening
// the picker.
class IconTileButton : public QWidget
{
public:
    IconTileButton(std::function<void()> onTap)
        : _onTap(std::move(onTap))
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setToolTip(pv::tr("Choisir une icône"));
    }
    void setGlyph(PvIconData glyph)
    {
        _glyph = glyph;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = PvTheme::of(this).isDark;
        QColor fill = dark ? GroupStyle::indigoNight() : GroupStyle::indigoPale();
        if (underMouse())
            fill = fill.darker(110);
        p.setPen(QPen(GroupStyle::indigoRing(), 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        pvPaintIcon(p, QRectF(rect()), _glyph, 17, GroupStyle::indigo());
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
    PvIconData _glyph;
};

QWidget *blockLabel(const QString &source)
{
    return PvLabel::translated(source, [](const PvTheme &t) { return PvText::label(t.textSecondary); });
}

} // namespace

CustomerGroupFormPage::CustomerGroupFormPage(CustomerGroupsRepository &repo, const QString &token, QWidget *parent)
    : QWidget(parent)
    , _repo(repo)
    , _controller(new CustomerGroupFormController(repo, this, token))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stackHost = new QWidget;
    _stack = new QStackedLayout(stackHost);
    outer->addWidget(stackHost);
    _loadingView = new OpsPage(new PvPageLoader(PV_TR_NOOP(QStringLiteral("Chargement…"))));
    _stack->addWidget(_loadingView);
    _controller->start();
    _formView = new OpsPage(buildForm());
    _stack->addWidget(_formView);

    for (const char *keys : {"Ctrl+S", "Meta+S"}) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this] { detach(_controller->save(), QStringLiteral("customer group save")); });
    }
    QPointer<CustomerGroupFormPage> self(this);
    connect(_controller, &CustomerGroupFormController::saved, this, [self](const QString &location) {
        if (self)
            opsGo(self, location);
    });
    connect(_controller, &CustomerGroupFormController::changed, this, &CustomerGroupFormPage::refresh);
    connect(_controller, &CustomerGroupFormController::membersChanged, this, &CustomerGroupFormPage::refresh);
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

QString CustomerGroupFormPage::phase() const
{
    if (_controller->isEdit() && _controller->loadingGroup())
        return QStringLiteral("loading");
    if (_controller->isEdit()
        && (_controller->notFound() || (_controller->unavailable() && !_controller->group())))
        return QStringLiteral("missing");
    return QStringLiteral("form");
}

QWidget *CustomerGroupFormPage::buildMissing()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (_controller->unavailable())
        column->addWidget(new CustomerGroupsUnavailableBanner);
    PvEmptyStateOptions options;
    options.message = _controller->unavailable()
                          ? PV_TR_NOOP(QStringLiteral(
                                "Le groupe ne peut pas être chargé dans l'application pour le moment."))
                          : PV_TR_NOOP(QStringLiteral("Ce groupe n'existe pas ou a été supprimé."));
    PvButtonOptions back;
    back.variant = PvButtonVariant::secondary;
    back.icon = groupGlyph("arrow-left");
    options.action = new PvButton(PV_TR_NOOP(QStringLiteral("Retour à la liste")),
                                  [this] { opsGo(this, QStringLiteral("/customer-groups")); }, back);
    column->addWidget(new PvCard(new PvEmptyState(groupGlyph("user-group"), PV_TR_NOOP(QStringLiteral("Groupe introuvable")),
                                                   options)));
    column->addStretch(1);
    return box;
}

QWidget *CustomerGroupFormPage::buildHeader()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    _preview = new GroupGlyphTile(40, 12, 16, GroupGlyphTile::Look::solid);
    row->addWidget(_preview);
    // Wide windows keep the toolbar beside the title; narrow ones put it under.
    auto *toolbar = new QWidget;
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new PvLabel(QString(), [](const PvTheme &t) { return PvText::lg(t.text); });
    _subtitle = PvLabel::translated(_controller->isEdit()
                                        ? PV_TR_NOOP(QStringLiteral("Mettez à jour les paramètres du groupe"))
                                        : PV_TR_NOOP(QStringLiteral(
                                              "Créez un nouveau groupe pour appliquer des tarifs spécifiques")),
                                    [](const PvTheme &t) { return PvText::sm(t.textMuted); });
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _unsaved = new UnsavedMark;
    tools->addWidget(_unsaved);
    PvButtonOptions back;
    back.variant = PvButtonVariant::secondary;
    back.icon = groupGlyph("arrow-left");
    back.tooltip = PV_TR_NOOP(QStringLiteral("Revenir à la liste des groupes"));
    tools->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Retour à la liste")),
                                [this] { opsGo(this, QStringLiteral("/customer-groups")); }, back));
    PvButtonOptions save;
    save.icon = groupGlyph("floppy-disk", "regular");
    save.tooltip = PV_TR_NOOP(QStringLiteral("Enregistrer le groupe (Ctrl + S)"));
    _save = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")),
                         [this] { detach(_controller->save(), QStringLiteral("customer group save")); }, save);
    pvMarkTourTarget(_save, QStringLiteral("customerGroups.form.save"));
    tools->addWidget(_save);
    column->addLayout(row);
    auto *under = new QHBoxLayout;
    under->setContentsMargins(16, 0, 16, 12);
    column->addLayout(under);
    auto placeToolbar = [this, toolbar, row, under] {
        const bool narrow = width() < int(PvBreakpoint::tabletMin);
        if (narrow && toolbar->parentWidget() && under->indexOf(toolbar) < 0) {
            row->removeWidget(toolbar);
            under->addWidget(toolbar, 0, Qt::AlignLeft);
        } else if (!narrow && row->indexOf(toolbar) < 0) {
            under->removeWidget(toolbar);
            row->addWidget(toolbar);
        }
    };
    row->addWidget(toolbar);
    _placeToolbar = placeToolbar;

    _strip = new QWidget;
    auto *strip = new QHBoxLayout(_strip);
    strip->setContentsMargins(16, 10, 16, 10);
    strip->setSpacing(16);
    _colorChip = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.text, 600); });
    _colorChip->setContentsMargins(10, 3, 10, 3);
    strip->addWidget(_colorChip);
    strip->addWidget(new PvIcon(groupGlyph("user", "regular"), 13, PvTheme::of(this).textMuted));
    _countLabel = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
    _countLabel->setToolTip(pv::tr("Nombre de clients rattachés"));
    strip->addWidget(_countLabel);
    PvBadgeOptions activeBadge;
    activeBadge.variant = PvBadgeVariant::success;
    _activeBadge = new PvBadge(pv::tr("Actif"), activeBadge);
    _inactiveBadge = new PvBadge(pv::tr("Inactif"));
    strip->addWidget(_activeBadge);
    strip->addWidget(_inactiveBadge);
    strip->addStretch(1);
    if (_controller->isEdit()) {
        column->addWidget(new PvHairline);
        column->addWidget(_strip);
    } else {
        _strip->hide();
    }
    PvCardOptions card;
    card.padding = QMargins();
    auto *header = new PvCard(inner, card);
    pvMarkTourTarget(header, QStringLiteral("customerGroups.form.header"));
    return header;
}

QWidget *CustomerGroupFormPage::buildProperties()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    PvTextFieldOptions nameOptions;
    nameOptions.label = PV_TR_NOOP(QStringLiteral("Nom du groupe"));
    nameOptions.required = true;
    nameOptions.hint = PV_TR_NOOP(QStringLiteral("Ex: VIP, Revendeurs, Grossistes"));
    nameOptions.maxLength = 60;
    nameOptions.initialValue = _controller->name();
    nameOptions.onChanged = [this](const QString &text) { _controller->setName(text); };
    nameOptions.onSubmitted = [this](const QString &) {
        detach(_controller->save(), QStringLiteral("customer group save"));
    };
    _name = new PvTextField(nameOptions);
    auto *nameBlock = new QVBoxLayout;
    nameBlock->setSpacing(4);
    nameBlock->addWidget(_name);
    _nameCounter = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    nameBlock->addWidget(_nameCounter);
    column->addLayout(nameBlock);

    auto *colorBlock = new QWidget;
    auto *colorColumn = new QVBoxLayout(colorBlock);
    colorColumn->setContentsMargins(0, 0, 0, 0);
    colorColumn->setSpacing(8);
    colorColumn->addWidget(blockLabel(PV_TR_NOOP(QStringLiteral("Couleur"))));
    auto *swatches = new QWidget;
    auto *flow = new PvFlowLayout(swatches, 0, 0);
    for (const auto &[value, label] : customerGroupColors()) {
        auto *swatch = new GroupSwatch(value, label, GroupSwatch::Shape::square,
                                       [this](const QString &picked) { _controller->setColor(picked); });
        flow->addWidget(swatch);
        _swatches.append(swatch);
    }
    colorColumn->addWidget(swatches);
    pvMarkTourTarget(colorBlock, QStringLiteral("customerGroups.form.color"));
    column->addWidget(colorBlock);

    auto *iconBlock = new QWidget;
    auto *iconColumn = new QVBoxLayout(iconBlock);
    iconColumn->setContentsMargins(0, 0, 0, 0);
    iconColumn->setSpacing(8);
    iconColumn->addWidget(blockLabel(PV_TR_NOOP(QStringLiteral("Icône"))));
    auto *iconRow = new QHBoxLayout;
    iconRow->setSpacing(8);
    auto *tile = new IconTileButton([this] { pickIcon(); });
    iconRow->addWidget(tile);
    _iconClass = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    iconRow->addWidget(_iconClass, 1);
    iconColumn->addLayout(iconRow);
    pvMarkTourTarget(iconBlock, QStringLiteral("customerGroups.form.icon"));
    column->addWidget(iconBlock);
    connect(_controller, &CustomerGroupFormController::changed, tile,
            [this, tile] { tile->setGlyph(customerGroupIcon(_controller->icon())); });
    tile->setGlyph(customerGroupIcon(_controller->icon()));

    PvTextAreaOptions descriptionOptions;
    descriptionOptions.label = PV_TR_NOOP(QStringLiteral("Description"));
    descriptionOptions.hint = PV_TR_NOOP(QStringLiteral("Notes (optionnel)"));
    descriptionOptions.minLines = 2;
    descriptionOptions.maxLines = 4;
    descriptionOptions.maxLength = 255;
    descriptionOptions.initialValue = _controller->description();
    descriptionOptions.onChanged = [this](const QString &text) { _controller->setDescription(text); };
    _description = new PvTextArea(descriptionOptions);
    column->addWidget(_description);
    _descriptionCounter = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    _descriptionCounter->setAlignment(Qt::AlignRight);
    column->addWidget(_descriptionCounter);

    auto *activeBox = new QWidget;
    activeBox->setObjectName(QStringLiteral("groupActiveBox"));
    auto *activeRow = new QHBoxLayout(activeBox);
    activeRow->setContentsMargins(12, 10, 12, 10);
    auto *activeTexts = new QVBoxLayout;
    activeTexts->setSpacing(2);
    activeTexts->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Groupe actif")),
                                               [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    activeTexts->addWidget(PvLabel::translated(
        PV_TR_NOOP(QStringLiteral("Les groupes inactifs ne sont pas proposés à la sélection")),
        [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    activeRow->addLayout(activeTexts, 1);
    PvSwitchOptions switchOptions;
    switchOptions.activeColor = GroupStyle::green();
    _active = new PvSwitch(_controller->active(), [this](bool on) { _controller->setActive(on); }, switchOptions);
    activeRow->addWidget(_active);
    auto *activeCard = new PvCard(activeBox, [] {
        PvCardOptions o;
        o.padding = QMargins();
        o.radius = 12;
        o.shadow = false;
        return o;
    }());
    pvMarkTourTarget(activeCard, QStringLiteral("customerGroups.form.active"));
    column->addWidget(activeCard);

    PvCardOptions card;
    card.title = PV_TR_NOOP(QStringLiteral("Propriétés"));
    card.icon = groupGlyph("gear");
    auto *properties = new PvCard(inner, card);
    pvMarkTourTarget(properties, QStringLiteral("customerGroups.form.properties"));
    return properties;
}

QWidget *CustomerGroupFormPage::buildForm()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _banner = new CustomerGroupsUnavailableBanner;
    column->addWidget(_banner);
    column->addWidget(buildHeader());
    QWidget *properties = buildProperties();
    if (!_controller->isEdit()) {
        properties->setMaximumWidth(672);
        column->addWidget(properties, 0, Qt::AlignTop | Qt::AlignLeft);
    } else {
        _members = new GroupMembersCard(_controller, _repo);
        auto *body = new QWidget;
        auto *wide = new QBoxLayout(QBoxLayout::LeftToRight, body);
        wide->setContentsMargins(0, 0, 0, 0);
        wide->setSpacing(12);
        wide->addWidget(properties, 2, Qt::AlignTop);
        wide->addWidget(_members, 3, Qt::AlignTop);
        column->addWidget(body);
        // Desktop: side by side; tablets and phones: one under the other.
        auto follow = [this, wide] {
            wide->setDirection(PvBreakpoint::of(this) == PvBreakpoint::desktop ? QBoxLayout::LeftToRight
                                                                               : QBoxLayout::TopToBottom);
        };
        follow();
        _layoutFollow = follow;
    }
    column->addStretch(1);
    return box;
}

void CustomerGroupFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_layoutFollow)
        _layoutFollow();
    if (_placeToolbar)
        _placeToolbar();
    _unsaved->setVisible(_controller->modified() && PvBreakpoint::of(this) != PvBreakpoint::mobile);
}

void CustomerGroupFormPage::refreshPhase()
{
    const QString now = phase();
    if (now == QLatin1String("loading")) {
        _stack->setCurrentWidget(_loadingView);
        return;
    }
    if (now == QLatin1String("missing")) {
        if (!_missingBuilt) {
            _missingBuilt = true;
            _missingView = new OpsPage(buildMissing());
            _stack->addWidget(_missingView);
        }
        _stack->setCurrentWidget(_missingView);
        return;
    }
    _stack->setCurrentWidget(_formView);
}

void CustomerGroupFormPage::refresh()
{
    refreshPhase();
    const QColor color = customerGroupColor(_controller->color());
    _preview->setGroupLook(color, customerGroupIcon(_controller->icon()));
    _title->setText(_controller->headerTitle());
    _unsaved->setVisible(_controller->modified() && PvBreakpoint::of(this) != PvBreakpoint::mobile);
    _save->setLoading(_controller->saving());
    _banner->setVisible(_controller->unavailable());
    _colorChip->setText(_controller->color());
    _colorChip->setToolTip(pv::tr("Couleur du groupe : {color}", {{"color", _controller->color()}}));
    QColor chipFill = color;
    chipFill.setAlphaF(0.13);
    _colorChip->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;")
                                  .arg(color.name(QColor::HexArgb), chipFill.name(QColor::HexArgb)));
    _countLabel->setText(pv::tr("{memberCount} Clients", {{"memberCount", _controller->memberCount()}}));
    _activeBadge->setVisible(_controller->active());
    _inactiveBadge->setVisible(!_controller->active());

    if (_name->text() != _controller->name())
        _name->setText(_controller->name());
    _name->setError(_controller->nameError().value_or(QString()));
    const int nameLength = int(_controller->name().size());
    _nameCounter->setVisible(nameLength > 40);
    _nameCounter->setText(pv::tr("{n}/60 caractères", {{"n", nameLength}}));
    for (GroupSwatch *swatch : _swatches)
        swatch->setCurrent(_controller->color());
    _iconClass->setText(_controller->icon());
    if (_description->text() != _controller->description())
        _description->setText(_controller->description());
    const int descriptionLength = int(_controller->description().size());
    _descriptionCounter->setVisible(descriptionLength > 180);
    _descriptionCounter->setText(QStringLiteral("%1/255").arg(descriptionLength));
    if (_active->value() != _controller->active())
        _active->setValue(_controller->active());
    _active->setToolTip(_controller->active() ? pv::tr("Le groupe est proposé à la sélection")
                                              : pv::tr("Le groupe est masqué des sélections"));
}

void CustomerGroupFormPage::pickIcon()
{
    QPointer<CustomerGroupFormPage> self(this);
    QPointer<CustomerGroupFormController> controller(_controller);
    auto task = [](QPointer<CustomerGroupFormPage> page, QPointer<CustomerGroupFormController> form,
                   QString current) -> QCoro::Task<void> {
        const std::optional<QString> chosen = co_await showCustomerGroupIconPicker(page, current);
        if (!chosen || !page || !form)
            co_return;
        form->setIcon(*chosen);
        PvToast::show(page, pv::tr("Icône sélectionnée"));
    };
    detach(task(self, controller, _controller->icon()), QStringLiteral("customer group icon picker"));
}

} // namespace pv::customer_groups
