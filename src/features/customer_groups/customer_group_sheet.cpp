#include "features/customer_groups/customer_group_sheet.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/customer_groups_errors.h"
#include "features/customer_groups/group_icon_grid.h"
#include "features/customer_groups/group_visuals.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/phone/mobile_pages.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customer_groups {

namespace {

QWidget *caption(const QString &source)
{
    return PvLabel::translated(source, [](const PvTheme &t) { return PvText::label(t.textSecondary); });
}

} // namespace

CustomerGroupSheet::CustomerGroupSheet(CustomerGroupsRepository &repo, std::optional<CustomerGroup> group,
                                       QWidget *parent)
    : QWidget(parent)
    , _repo(repo)
    , _group(std::move(group))
    , _color(QString::fromLatin1(kDefaultGroupColor))
{
    if (_group) {
        _name = _group->name;
        _description = _group->description.value_or(QString());
        _color = _group->color;
        _icon = _group->icon;
        _active = _group->isActive;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _preview = new GroupGlyphTile(52, 16, 20, GroupGlyphTile::Look::tinted);
    top->addWidget(_preview, 0, Qt::AlignTop);
    PvTextFieldOptions nameOptions;
    nameOptions.label = PV_TR_NOOP(QStringLiteral("Nom du groupe"));
    nameOptions.hint = PV_TR_NOOP(QStringLiteral("Ex. Grossistes, VIP"));
    nameOptions.initialValue = _name;
    nameOptions.autofocus = !_group;
    nameOptions.onChanged = [this](const QString &text) { setName(text); };
    _nameField = new PvTextField(nameOptions);
    top->addWidget(_nameField, 1);
    column->addLayout(top);

    column->addWidget(caption(PV_TR_NOOP(QStringLiteral("Couleur"))));
    auto *swatches = new QWidget;
    auto *flow = new PvFlowLayout(swatches, 2, 2);
    for (const auto &[value, label] : customerGroupColors()) {
        auto *swatch = new GroupSwatch(value, label, GroupSwatch::Shape::round,
                                       [this](const QString &picked) { setColor(picked); });
        flow->addWidget(swatch);
        _swatches.append(swatch);
    }
    column->addWidget(swatches);

    column->addWidget(caption(PV_TR_NOOP(QStringLiteral("Icône"))));
    GroupIconGrid::Options stripOptions;
    stripOptions.layout = GroupIconGrid::Layout::strip;
    stripOptions.gap = 8;
    stripOptions.noneTile = groupGlyph("user-group");
    _strip = new GroupIconGrid(customerGroupIconTable(), stripOptions);
    _strip->setOnTap([this](const QString &name) { pickIcon(name); });
    auto *stripScroll = new QScrollArea;
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripScroll->setWidget(_strip);
    stripScroll->setFixedHeight(56);
    // The strip scrolls sideways: it never widens the sheet.
    stripScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    stripScroll->setMinimumWidth(0);
    stripScroll->viewport()->setAutoFillBackground(false);
    _strip->setAutoFillBackground(false);
    column->addWidget(stripScroll);

    PvTextAreaOptions descriptionOptions;
    descriptionOptions.label = PV_TR_NOOP(QStringLiteral("Description"));
    descriptionOptions.hint = PV_TR_NOOP(QStringLiteral("Conditions, remise appliquée…"));
    descriptionOptions.minLines = 2;
    descriptionOptions.maxLines = 8;
    descriptionOptions.initialValue = _description;
    descriptionOptions.onChanged = [this](const QString &text) { _description = text; };
    column->addWidget(new PvTextArea(descriptionOptions));

    // The texts wrap beside the switch on a narrow sheet.
    auto *activeRow = new QHBoxLayout;
    activeRow->setSpacing(12);
    auto *activeTexts = new QVBoxLayout;
    activeTexts->setSpacing(2);
    activeTexts->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Groupe actif")),
                                               [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    activeTexts->addWidget(PvLabel::translated(
        PV_TR_NOOP(QStringLiteral("Un groupe inactif conserve ses membres mais ses tarifs ne s'appliquent plus.")),
        [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    activeRow->addLayout(activeTexts, 1);
    activeRow->addWidget(new PvSwitch(_active, [this](bool on) { _active = on; }), 0, Qt::AlignVCenter);
    column->addLayout(activeRow);

    if (_group) {
        const QString token = _group->token;
        column->addWidget(new PvMobileActionTile(
            groupGlyph("users"), pv::tr("Gérer les membres"),
            [this, token] {
                QPointer<QWidget> context(window());
                PvOverlayEntry::popFrom(this, QVariant(false));
                if (context)
                    opsGo(context, QStringLiteral("/customer-groups/") + token + QStringLiteral("/edit"));
            },
            pv::trN(_group->count, "{n} client dans ce groupe", "{n} clients dans ce groupe", {{"n", _group->count}}),
            GroupStyle::indigoDeep()));
    }

    _footer = new QWidget;
    auto *buttons = new QHBoxLayout(_footer);
    buttons->setContentsMargins(0, 10, 0, 10);
    buttons->setSpacing(10);
    PvButtonOptions cancelOptions;
    cancelOptions.variant = PvButtonVariant::secondary;
    cancelOptions.size = PvButtonSize::lg;
    cancelOptions.fullWidth = true;
    _cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")),
                           [this] { PvOverlayEntry::popFrom(this, QVariant(false)); }, cancelOptions);
    PvButtonOptions saveOptions;
    saveOptions.size = PvButtonSize::lg;
    saveOptions.fullWidth = true;
    saveOptions.icon = groupGlyph("check");
    _saveButton = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")),
                               [this] { detach(save(), QStringLiteral("customer group sheet save")); }, saveOptions);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_saveButton, 2);
    refresh();
}

void CustomerGroupSheet::setName(const QString &name)
{
    _name = name;
    _nameField->setError(QString());
}

void CustomerGroupSheet::setColor(const QString &color)
{
    _color = color;
    refresh();
}

void CustomerGroupSheet::pickIcon(const QString &name)
{
    _icon = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    refresh();
}

void CustomerGroupSheet::refresh()
{
    const QColor color = customerGroupColor(_color);
    _preview->setGroupLook(color, customerGroupIcon(_icon));
    for (GroupSwatch *swatch : _swatches)
        swatch->setCurrent(_color);
    _strip->setTint(color);
    std::optional<int> selected;
    if (!_icon) {
        selected = -1;
    } else {
        const QList<CustomerGroupIconEntry> &table = customerGroupIconTable();
        for (int i = 0; i < table.size(); ++i) {
            if (table[i].name == *_icon)
                selected = i;
        }
    }
    _strip->setSelected(selected);
    _cancel->setEnabled(!_saving);
    _saveButton->setLoading(_saving);
}

QCoro::Task<void> CustomerGroupSheet::save()
{
    if (_saving)
        co_return;
    QPointer<CustomerGroupSheet> self(this);
    const QString name = _name.trimmed();
    if (name.isEmpty()) {
        _nameField->setError(pv::tr("Le nom du groupe est obligatoire."));
        co_return;
    }
    _saving = true;
    _nameField->setError(QString());
    refresh();
    const Json body = CustomerGroup::payload(name, _color, _icon, _description, _active);
    const bool creating = !_group;
    try {
        if (creating) {
            auto pending = _repo.create(body);
            co_await std::move(pending);
        } else {
            auto pending = _repo.update(_group->token, body);
            co_await std::move(pending);
        }
    } catch (...) {
        if (!self)
            co_return;
        _saving = false;
        refresh();
        customerGroupsReportError(this, std::current_exception(), pv::tr("Impossible d'enregistrer le groupe."));
        co_return;
    }
    if (!self)
        co_return;
    PvToast::show(this, creating ? pv::tr("Groupe créé avec succès") : pv::tr("Groupe mis à jour"));
    PvOverlayEntry::popFrom(this, QVariant(true));
}

namespace {

// The sheet frame around the body, with its title row and footer.
QWidget *sheetFrame(CustomerGroupsRepository &repo, std::optional<CustomerGroup> group)
{
    PvBottomSheetOptions options;
    options.title = group ? PV_TR_NOOP(QStringLiteral("Modifier le groupe"))
                          : PV_TR_NOOP(QStringLiteral("Nouveau groupe de clients"));
    options.subtitle = group ? pv::trN(group->count, "{n} client", "{n} clients", {{"n", group->count}})
                             : PV_TR_NOOP(QStringLiteral("Tarifs préférentiels par groupe"));
    options.icon = groupGlyph("user-group");
    auto *sheet = new CustomerGroupSheet(repo, std::move(group));
    options.footer = sheet->footer();
    return new PvBottomSheet(sheet, options);
}

} // namespace

QCoro::Task<bool> showCustomerGroupSheet(QWidget *context, CustomerGroupsRepository &repo,
                                         std::optional<CustomerGroup> group)
{
    QWidget *frame = sheetFrame(repo, std::move(group));
    const std::optional<QVariant> result
        = co_await showPvAdaptiveSheet(context, [frame] { return frame; }, PvAdaptiveSheetOptions());
    co_return result && result->toBool();
}

} // namespace pv::customer_groups
