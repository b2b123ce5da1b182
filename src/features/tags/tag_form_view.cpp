#include "features/tags/tag_form_view.h"
#include "features/tags/tags_demo_handles.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "features/tags/tag_form_controller.h"
#include "theme/pv_space.h"
#include "theme/pv_tag_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/navigation/tour_targets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

PvLabel *secondaryText(const QString &text)
{
    auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 3);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TagFormView::TagFormView(TagsRepository &repository, std::optional<Tag> tag, const QString &initialName, QWidget *parent)
    : QWidget(parent), _controller(new TagFormController(repository, std::move(tag), initialName, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PvSpace::s4);
    if (!_controller->available()) {
        PvBannerOptions banner;
        banner.message = tagsFormBannerMessage();
        banner.icon = FaIcons::byName(QStringLiteral("clock"), QStringLiteral("regular"));
        layout->addWidget(new PvBanner(tagsSoonHint(), PvBannerVariant::info, banner));
    }

    PvTextFieldOptions name;
    name.label = PV_TR_NOOP(QStringLiteral("Nom"));
    name.required = true;
    name.hint = PV_TR_NOOP(QStringLiteral("Ex: Promotion, Nouveauté, Best-seller..."));
    name.helper = PV_TR_NOOP(QStringLiteral("Le nom du tag sera utilisé pour identifier et regrouper vos éléments."));
    name.initialValue = _controller->name;
    name.maxLength = TagFormController::kNameMax;
    name.onChanged = [this](const QString &text) {
        _controller->name = text;
        _refresh();
    };
    name.onSubmitted = [this](const QString &) { submit(); };
    _name = new PvTextField(name);
    _name->setObjectName(QStringLiteral("tags.form.name"));
    pvMarkTourTarget(_name, QStringLiteral("tags.form.name"));
    layout->addWidget(_name);

    layout->addWidget(new PvFieldLabel(pv::tr(QStringLiteral("Couleur"))));
    auto *picker = new TagColorPicker(_controller->color, 30, 8, [this](const QString &hex) {
        _controller->color = hex;
        _refresh();
    });
    layout->addWidget(picker);
    _colorName = secondaryText(tagColorOf(_controller->color).displayLabel());
    layout->addWidget(_colorName);

    PvTextAreaOptions description;
    description.label = PV_TR_NOOP(QStringLiteral("Description"));
    description.hint = PV_TR_NOOP(QStringLiteral("Description optionnelle du tag"));
    description.initialValue = _controller->description;
    description.minLines = 2;
    description.maxLines = 4;
    description.maxLength = TagFormController::kDescriptionMax;
    description.onChanged = [this](const QString &text) { _controller->description = text; };
    layout->addWidget(new PvTextArea(description));

    auto *previewRow = new QHBoxLayout;
    previewRow->setSpacing(PvSpace::s2);
    previewRow->addWidget(new PvLabel(pv::tr(QStringLiteral("Aperçu")), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    _previewHolder = new QWidget;
    auto *holderLayout = new QHBoxLayout(_previewHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    previewRow->addWidget(_previewHolder);
    previewRow->addStretch(1);
    layout->addLayout(previewRow);

    if (_controller->tag() && _controller->tag()->totalCount() > 0) {
        PvBannerOptions stats;
        stats.message = pv::tr(QStringLiteral("Ce tag est utilisé par {count} élément(s). La modification du nom affectera tous les éléments liés."),
                               {{QStringLiteral("count"), _controller->tag()->totalCount()}});
        layout->addWidget(new PvBanner(pv::tr(QStringLiteral("Statistiques")), PvBannerVariant::warning, stats));
    }

    PvBannerOptions help;
    help.message = QStringLiteral("✓ ") + pv::tr(QStringLiteral("Chaque tag doit avoir un nom unique")) + QStringLiteral("\n✓ ")
                   + pv::tr(QStringLiteral("Les tags peuvent être réutilisés sur plusieurs documents, produits, clients et fournisseurs"))
                   + QStringLiteral("\n✓ ")
                   + pv::tr(QStringLiteral("Recherchez « #nom du tag » dans la recherche globale pour retrouver les éléments liés"));
    layout->addWidget(new PvBanner(pv::tr(QStringLiteral("Aide")), PvBannerVariant::indigo, help));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PvButton::secondary(PV_TR_NOOP(QStringLiteral("Annuler")),
                                           [this] { PvOverlayEntry::popFrom(this, std::nullopt); }));
    PvButtonOptions save;
    save.icon = FaIcons::byName(QStringLiteral("floppy-disk"));
    _save = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), {}, save);
    buttons->addWidget(_save);
    layout->addLayout(buttons);

    connect(_controller, &TagFormController::changed, this, &TagFormView::_refresh);
    connect(_controller, &TagFormController::unavailable, this, [this] {
        PvToastOptions o;
        o.type = PvToastType::info;
        PvToast::show(this, tagsSoonHint(), o);
    });
    _refresh();
}

void TagFormView::_refresh()
{
    Tag preview;
    preview.id = 0;
    const QString trimmed = _controller->name.trimmed();
    preview.name = trimmed.isEmpty() ? pv::tr(QStringLiteral("Nouveau tag")) : trimmed;
    preview.color = _controller->color;
    QLayoutItem *old = _previewHolder->layout()->takeAt(0);
    if (old) {
        delete old->widget();
        delete old;
    }
    _previewHolder->layout()->addWidget(new TagChip(preview));
    static_cast<PvLabel *>(_colorName)->setText(tagColorOf(_controller->color).displayLabel());
    _name->setError(_controller->error().value_or(QString()));
    _save->setLoading(_controller->saving());
    if (_controller->available())
        _save->setOnPressed([this] { submit(); });
    else
        _save->setOnPressed({});
    _save->setToolTip(_controller->available() ? QString() : tagsSoonHint());
}

void TagFormView::submit() { detach(_submit(), QStringLiteral("tag form submit")); }

QCoro::Task<void> TagFormView::_submit()
{
    QPointer<TagFormView> self(this);
    const bool creating = !_controller->editing();
    auto pending = _controller->submit();
    const std::optional<Tag> saved = co_await std::move(pending);
    if (!self || !saved)
        co_return;
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(this, creating ? pv::tr(QStringLiteral("Tag créé avec succès")) : pv::tr(QStringLiteral("Tag mis à jour avec succès")), o);
    PvOverlayEntry::popFrom(this, QVariant::fromValue(saved->id));
}

QCoro::Task<std::optional<qint64>> showTagFormModal(QWidget *context, TagsRepository &repository, std::optional<Tag> tag,
                                                    QString initialName)
{
    const bool editing = tag.has_value();
    auto *body = new TagFormView(repository, std::move(tag), initialName);
    PvModalOptions modal;
    modal.title = editing ? PV_TR_NOOP(QStringLiteral("Modifier le tag")) : PV_TR_NOOP(QStringLiteral("Créer un tag"));
    modal.subtitle = editing ? PV_TR_NOOP(QStringLiteral("Modifiez les informations du tag"))
                             : PV_TR_NOOP(QStringLiteral("Ajoutez un nouveau tag pour organiser vos éléments"));
    modal.icon = FaIcons::byName(QStringLiteral("tag"));
    // The guided tours close the form without saving through this handle,
    // published while the form is open.
    auto *handle = new TagFormDemoHandle(body);
    QPointer<TagFormView> form(body);
    handle->close = [form] {
        if (form)
            PvOverlayEntry::popFrom(form, std::nullopt);
    };
    handle->publish();
    QPointer<TagFormDemoHandle> held(handle);
    auto waiting = showPvModal(context, body, modal);
    const std::optional<QVariant> result = co_await std::move(waiting);
    if (held)
        held->withdraw();
    if (!result)
        co_return std::nullopt;
    co_return result->toLongLong();
}

} // namespace pv::tags
