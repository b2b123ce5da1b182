#include "features/common/party/party_form/party_blocks.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "features/common/party/party_form/party_form_style.h"
#include "features/common/party/party_form/party_text.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/views/layout/flow_layout.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace pv::party {

namespace {

// A rounded box in a fill and border of its own; without them, in the
// theme's surface and border at paint time.
class BlockTintBox : public QWidget
{
public:
    BlockTintBox(QColor fill = {}, QColor border = {}, QWidget *parent = nullptr) : QWidget(parent), _fill(fill), _border(border) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(_border.isValid() ? _border : t.border, 1));
        p.setBrush(_fill.isValid() ? _fill : t.surfaceAlt);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
    }

private:
    QColor _fill;
    QColor _border;
};

QColor blockTint(QRgb rgb, int alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlpha(alpha);
    return c;
}

PvLabel *plainBlockLabel(const QString &text, PvLabel::StyleFn style, int lines = 1)
{
    auto *label = new PvLabel(text, std::move(style), lines);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(lines != 1);
    return label;
}

PartyDatePicker &installedPartyDatePicker()
{
    static PartyDatePicker picker;
    return picker;
}

const ProcessReset partyDatePickerReset("setPartyDatePicker", [] { installedPartyDatePicker() = {}; });

QCoro::Task<std::optional<QDate>> systemPartyDatePicker(QWidget *context, QDate initial, QDate first, QDate last)
{
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    auto *col = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    col->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    col->addWidget(buttons);
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QDate> picked;
    if (code == QDialog::Accepted)
        picked = calendar->selectedDate();
    dialog->deleteLater();
    co_return picked;
}

} // namespace

const QList<VatRegimeInfo> &vatRegimeTable()
{
    static const QList<VatRegimeInfo> table = {
        {QStringLiteral("normal"), PV_TR_NOOP(QStringLiteral("Assujetti normal")), 0xE86C, QStringLiteral("success"), {}},
        {QStringLiteral("franchise"), PV_TR_NOOP(QStringLiteral("Franchisé (petite entreprise)")), 0xEA12,
         QStringLiteral("warning"), PV_TR_NOOP(QStringLiteral("Toujours facturé avec TVA"))},
        {QStringLiteral("non_assujetti"), PV_TR_NOOP(QStringLiteral("Non assujetti")), 0xE7FD, QStringLiteral("warning"),
         PV_TR_NOOP(QStringLiteral("Toujours facturé avec TVA"))},
        {QStringLiteral("a_verifier"), PV_TR_NOOP(QStringLiteral("À vérifier")), 0xE887, QStringLiteral("info"), {}},
    };
    return table;
}

VatRegimeInfo vatRegimeInfo(const std::optional<QString> &regime)
{
    for (const VatRegimeInfo &info : vatRegimeTable())
        if (regime && info.id == *regime)
            return info;
    return {QString(), PV_TR_NOOP(QStringLiteral("Non renseigné")), 0xE15B, QStringLiteral("neutral"), {}};
}

PvTextField *boundTextField(PartyText *text, PvTextFieldOptions options)
{
    options.initialValue = text->text();
    auto userChange = options.onChanged;
    QPointer<PartyText> guard(text);
    options.onChanged = [guard, userChange](const QString &value) {
        if (guard)
            guard->setText(value);
        if (userChange)
            userChange(value);
    };
    auto *field = new PvTextField(options);
    QObject::connect(text, &PartyText::changed, field, [field, text] {
        if (field->text() != text->text())
            field->setText(text->text());
    });
    return field;
}

QWidget *linkedEnterpriseCard(const std::optional<EnterpriseCard> &card, bool unlinked, bool busy, bool canUnlink,
                              std::function<void()> onUnlink, std::function<void()> onRelink)
{
    const PvTheme &t = PvTheme::of();
    QWidget *box = card ? new BlockTintBox(blockTint(PvFixed::indigo500, 20), blockTint(PvFixed::indigo500, 70)) : new BlockTintBox;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
    row->setSpacing(PvSpace::s2_5);
    if (!card) {
        row->addWidget(new PvIcon(PartyFormIcons::linkOff, 16, t.textMuted));
        row->addWidget(PvLabel::translated(unlinked ? QStringLiteral("Entreprise déliée : la fiche ne suit plus le registre partagé.")
                                                    : QStringLiteral("Aucune entreprise liée : saisissez un numéro de TVA."),
                                           [](const PvTheme &th) { return PvText::xs(th.textSecondary); }, 2),
                       1);
        if (unlinked && onRelink)
            row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Relier")), onRelink,
                                        {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                         .icon = PartyFormIcons::link, .loading = busy}));
        return box;
    }
    PvAvatarOptions avatar;
    avatar.name = card->name.value_or(QStringLiteral("-"));
    avatar.imageUrl = PvMedia::resolveOrNull(card->logo).value_or(QString());
    avatar.size = 40;
    avatar.square = true;
    row->addWidget(new PvAvatar(avatar));
    auto *col = new QVBoxLayout;
    col->setSpacing(1);
    col->addWidget(plainBlockLabel(card->name.value_or(QStringLiteral("-")), [](const PvTheme &th) { return PvText::s13(th.text, 600); }));
    QStringList parts{pv::tr(QStringLiteral("Entreprise liée"))};
    if (!card->vatNumber.value_or(QString()).isEmpty())
        parts << *card->vatNumber;
    if (!card->peppolFullId.value_or(QString()).isEmpty())
        parts << QStringLiteral("Peppol ") + *card->peppolFullId;
    col->addWidget(plainBlockLabel(parts.join(QStringLiteral(" · ")), [](const PvTheme &th) { return PvText::xxxs(th.textMuted); }, 2));
    col->addWidget(plainBlockLabel(QStringLiteral("#%1").arg(card->id), [](const PvTheme &th) { return PvText::xxxs(th.textFaint); }));
    row->addLayout(col, 1);
    if (canUnlink && onUnlink)
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Délier")), onUnlink,
                                    {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                     .icon = PartyFormIcons::linkOff, .loading = busy}));
    return box;
}

QStringList registryProposalLines(const RegistryCompany &company)
{
    const auto present = [](const std::optional<QString> &value) { return value && !value->trimmed().isEmpty(); };
    QStringList lines;
    lines << (present(company.name) ? company.name->trimmed() : QString());
    QStringList place;
    for (const auto &part : {company.address, company.postalCode, company.city})
        if (present(part))
            place << part->trimmed();
    lines << place.join(QStringLiteral(", "));
    QStringList legal;
    for (const auto &part : {company.legalForm, company.status})
        if (present(part))
            legal << part->trimmed();
    if (present(company.startDate))
        legal << pv::tr(QStringLiteral("depuis le {date}"), {{QStringLiteral("date"), company.startDate->trimmed()}});
    lines << legal.join(QStringLiteral(" · "));
    lines.removeAll(QString());
    return lines;
}

QWidget *registryProposalBox(const RegistryCompany &company, std::function<void()> onApply, std::function<void()> onDismiss)
{
    const QColor green = QColor::fromRgba(PvFixed::green600);
    auto *box = new BlockTintBox(blockTint(PvFixed::green600, 22), blockTint(PvFixed::green600, 90));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s3);
    col->setSpacing(PvSpace::s1_5);
    auto *head = new QHBoxLayout;
    head->addWidget(new PvIcon(PartyFormIcons::bank, 16, green));
    head->addWidget(PvLabel::translated(QStringLiteral("Registre officiel (BCE/KBO)"),
                                        [](const PvTheme &th) { return PvText::xs(th.text, 700); }),
                    1);
    head->addWidget(new PvIconButton(PartyFormIcons::close, std::move(onDismiss),
                                     {.size = 26, .tooltip = PV_TR_NOOP(QStringLiteral("Ignorer"))}));
    col->addLayout(head);
    for (const QString &line : registryProposalLines(company))
        col->addWidget(plainBlockLabel(line, [](const PvTheme &th) { return PvText::xs(th.textSecondary); }, 2));
    auto *actions = new QHBoxLayout;
    actions->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Compléter depuis le registre")), std::move(onApply),
                                    {.size = PvButtonSize::sm, .icon = PartyFormIcons::wand, .color = green}));
    actions->addStretch(1);
    col->addLayout(actions);
    return box;
}

QWidget *peppolCard(const PeppolCardInputs &in)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s2_5);
    const QColor indigo = QColor::fromRgba(PvFixed::indigo600);
    if (!in.verifiedId.value_or(QString()).isEmpty()) {
        auto *box = new BlockTintBox(blockTint(PvFixed::green600, 22), blockTint(PvFixed::green600, 90));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        row->addWidget(new PvIcon(PartyFormIcons::peppol, 16, QColor::fromRgba(PvFixed::green600)));
        row->addWidget(plainBlockLabel(pv::tr(QStringLiteral("Identifiant Peppol vérifié")) + QStringLiteral(" · ") + *in.verifiedId,
                             [](const PvTheme &th) { return PvText::xs(th.text, 600); }, 2),
                       1);
        col->addWidget(box);
    } else if (in.status && in.status->peppolRegistered) {
        const bool registered = *in.status->peppolRegistered;
        auto *row = new QHBoxLayout;
        row->addWidget(new PvIcon(PartyFormIcons::peppol, 16, registered ? indigo : PvTheme::of().textFaint));
        row->addWidget(PvLabel::translated(registered ? QStringLiteral("Inscrit sur Peppol") : QStringLiteral("Absent de Peppol"),
                                           [](const PvTheme &th) { return PvText::xs(th.textSecondary); }),
                       1);
        col->addLayout(row);
    }
    PvTextFieldOptions field;
    field.label = PV_TR_NOOP(QStringLiteral("Identifiant Peppol"));
    field.hint = QStringLiteral("0208:0123456789");
    field.helper = PV_TR_NOOP(QStringLiteral(
        "Schéma:identifiant (ex. 0208:numéro d'entreprise). Laissez vide pour l'identifiant détecté automatiquement."));
    auto onChanged = in.onChanged;
    field.onChanged = [onChanged](const QString &) {
        if (onChanged)
            onChanged();
    };
    field.suffix = new PvButton(PV_TR_NOOP(QStringLiteral("Rechercher Peppol")), in.onSearch,
                                {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                 .icon = PartyFormIcons::search, .loading = in.searching});
    col->addWidget(boundTextField(in.identity, field));
    if (!in.suggestions.isEmpty()) {
        auto *chips = new QWidget;
        auto *flow = new PvFlowLayout(chips, PvSpace::s1_5, PvSpace::s1_5);
        PartyText *identity = in.identity;
        for (const QString &id : in.suggestions) {
            auto *chip = new PvButton(id, [identity, id, onChanged] {
                identity->setText(id);
                if (onChanged)
                    onChanged();
            }, {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = PartyFormIcons::peppol, .pill = true});
            flow->addWidget(chip);
        }
        col->addWidget(chips);
    }
    return w;
}

QWidget *vatRegimeSelect(const std::optional<QString> &regime, std::function<void(std::optional<QString>)> onChanged)
{
    std::vector<PvSelectItem> items;
    for (const VatRegimeInfo &info : vatRegimeTable()) {
        PvSelectItem item;
        item.id = info.id;
        item.name = pv::tr(info.label);
        item.subtitle = info.subtitle.isEmpty() ? QString() : pv::tr(info.subtitle);
        item.icon = PvIconData{info.icon};
        items.push_back(item);
    }
    PvSelectOptions o;
    o.label = PV_TR_NOOP(QStringLiteral("Régime TVA du client"));
    o.placeholder = PV_TR_NOOP(QStringLiteral("Non renseigné"));
    o.helper = PV_TR_NOOP(QStringLiteral("Un client franchisé ou non assujetti est toujours facturé avec TVA : "
                                         "l'autoliquidation et l'intracommunautaire sont bloquées."));
    o.clearable = true;
    o.menuMaxHeight = 320;
    std::optional<QVariant> value;
    if (regime && !vatRegimeInfo(regime).id.isEmpty())
        value = QVariant(*regime);
    return new PvSelect(items, value, [onChanged](std::optional<QVariant> chosen) {
        if (onChanged)
            onChanged(chosen ? std::optional<QString>(chosen->toString()) : std::nullopt);
    }, o);
}

QWidget *vatRegimeBadge(const std::optional<QString> &regime, bool showEmpty)
{
    const VatRegimeInfo info = vatRegimeInfo(regime);
    if (info.id.isEmpty() && !showEmpty)
        return new QWidget;
    PvBadgeOptions o;
    o.icon = PvIconData{info.icon};
    o.variant = info.tone == QLatin1String("success") ? PvBadgeVariant::success
                : info.tone == QLatin1String("warning") ? PvBadgeVariant::warning
                : info.tone == QLatin1String("info")    ? PvBadgeVariant::info
                                                        : PvBadgeVariant::neutral;
    auto *badge = new PvBadge(pv::tr(info.label), o);
    badge->setToolTip(Customer::isBlockedVatRegime(regime)
                          ? pv::tr(QStringLiteral("Toujours facturé avec TVA : autoliquidation et intracommunautaire bloquées."))
                          : pv::tr(QStringLiteral("Régime TVA du client")));
    return badge;
}

QWidget *euChip()
{
    auto *pill = new BlockTintBox(blockTint(PvFixed::blue500, 30), blockTint(PvFixed::blue500, 80));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(PvSpace::s2, 2, PvSpace::s2, 2);
    row->setSpacing(PvSpace::s1);
    row->addWidget(new PvFlag(QStringLiteral("eu"), 14));
    row->addWidget(PvLabel::translated(QStringLiteral("Client intracommunautaire"), [](const PvTheme &) {
        return PvText::xxxs(QColor::fromRgba(PvFixed::blue600), 600);
    }));
    return pill;
}

void setPartyDatePicker(PartyDatePicker picker) { installedPartyDatePicker() = std::move(picker); }

QDate pickIsoDateStart(const QString &current)
{
    const QDate parsed = QDate::fromString(current.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return parsed.isValid() ? parsed : QDate(1990, 1, 1);
}

QCoro::Task<std::optional<QString>> pickIsoDate(QWidget *context, QString current)
{
    const PartyDatePicker picker = installedPartyDatePicker() ? installedPartyDatePicker() : PartyDatePicker(systemPartyDatePicker);
    auto asking = picker(context, pickIsoDateStart(current), QDate(1900, 1, 1), QDate::currentDate());
    const std::optional<QDate> picked = co_await std::move(asking);
    if (!picked || !picked->isValid())
        co_return std::nullopt;
    co_return picked->toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace pv::party
