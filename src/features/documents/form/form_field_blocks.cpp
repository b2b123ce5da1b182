#include "features/documents/form/form_field_blocks.h"

#include "core/formats/pv_formats.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/form_text_rules.h"
#include "features/documents/form/small_form_views.h"
#include "theme/pv_text.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/icon.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/ops/date_field.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr int kBlockPadding = 14;
constexpr qreal kBlockRadius = 10;

QString idText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QStringLiteral("-");
}

std::optional<QVariant> selectValue(const std::optional<qint64> &id)
{
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

std::optional<qint64> chosenId(const std::optional<QVariant> &value)
{
    return value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
}

QVBoxLayout *blockColumn(QWidget *host, int spacing = 0)
{
    auto *v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    return v;
}

// The tinted box of the VAT and recurring blocks.
void paintBlock(QWidget *w, const QColor &fill, const QColor &border)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBlockRadius, kBlockRadius);
}

QColor blockTint(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// A text area bound to one of the form's texts: a reload or restore writes the
// area, the user's typing writes the text and then `after`.
PvTextArea *boundArea(DocumentFormController &form, FormTextField &text, PvTextAreaOptions options,
                      std::function<void(DocumentFormController &, const QString &)> after, QWidget *parent)
{
    QPointer<DocumentFormController> owner(&form);
    FormTextField *target = &text;
    options.initialValue = text.text();
    options.onChanged = [owner, target, after](const QString &value) {
        if (!owner || owner->disposed || value == target->text())
            return;
        target->setText(value);
        if (after)
            after(*owner, value);
        else
            owner->touch();
    };
    auto *area = new PvTextArea(options, parent);
    QObject::connect(target, &FormTextField::changed, area, [area, target] {
        if (area->text() != target->text())
            area->setText(target->text());
    });
    return area;
}

} // namespace

QWidget *NoticeLabel(const QString &text, QWidget *parent)
{
    return new PvFieldLabel(text, false, nullptr, parent);
}

// ---- FormKeyedBlock -------------------------------------------------------------

FormKeyedBlock::FormKeyedBlock(DocumentFormController &form, QWidget *parent) : QWidget(parent), _form(form)
{
    _box = blockColumn(this);
    connect(&form, &DocumentFormController::changed, this, &FormKeyedBlock::refresh);
}

void FormKeyedBlock::refresh()
{
    const QString now = key();
    if (_built && now == _key)
        return;
    _key = now;
    _built = true;
    if (_body) {
        // Out of the tree at once (a lookup must not find the old controls),
        // deleted later: the change may come from one of them.
        _body->hide();
        _body->setParent(nullptr);
        _body->deleteLater();
    }
    _body = build();
    if (_body) {
        _box->addWidget(_body);
        _body->show();
    }
    setVisible(_body != nullptr);
}

FormLambdaBlock::FormLambdaBlock(DocumentFormController &form, std::function<QString()> key,
                                 std::function<QWidget *(QWidget *)> build, QWidget *parent)
    : FormKeyedBlock(form, parent), _keyFn(std::move(key)), _buildFn(std::move(build))
{
    refresh();
}

// ---- VatRegimeBlock -------------------------------------------------------------

VatRegimeBlock::VatRegimeBlock(DocumentFormController &form, QWidget *parent) : FormKeyedBlock(form, parent)
{
    setObjectName(QStringLiteral("vatRegimeBlock"));
    setContentsMargins(kBlockPadding, kBlockPadding, kBlockPadding, kBlockPadding);
    refresh();
}

bool VatRegimeBlock::exempting() const
{
    return _form.zeroVatRegime();
}

PvSelect *VatRegimeBlock::reasonSelect() const
{
    return body() ? body()->findChild<PvSelect *>(QStringLiteral("vatReasonSelect")) : nullptr;
}

PvSelect *VatRegimeBlock::articleSelect() const
{
    return body() ? body()->findChild<PvSelect *>(QStringLiteral("vatArticleSelect")) : nullptr;
}

PvTextArea *VatRegimeBlock::mentionArea() const
{
    return body() ? body()->findChild<PvTextArea *>(QStringLiteral("vatMentionArea")) : nullptr;
}

QString VatRegimeBlock::key() const
{
    const auto p = _form.party();
    return QStringList{idText(_form.vatReasonId), idText(_form.vatExemptionArticleId),
                       QString::number(_form.partyVatBlocked()), _form.vatRegimeConflict().value_or(QString()),
                       p ? p->vatRegime.value_or(QString()) : QString(), QString::number(_form.refs.vatReasons.size())}
        .join(QLatin1Char('|'));
}

QWidget *VatRegimeBlock::build()
{
    const PvTheme &t = style::theme(this);
    auto *body = new QWidget(this);
    auto *v = blockColumn(body);
    const bool exempt = exempting();

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new PvIcon(PvIconData{0x25, PvIconData::Font::faSolid}, 12,
                               exempt ? style::notice(this).icon : t.textMuted));
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Régime TVA")), PvText::sm(t.text, 600)), 1);
    v->addLayout(head);
    auto *helper = plainLabel(pv::tr(QStringLiteral("Hérité du {client} par défaut, modifiable par document."),
                                     {{QStringLiteral("client"), _form.type.id() == 7 ? QStringLiteral("fournisseur")
                                                                                       : QStringLiteral("client")}}),
                              PvText::xs(t.textMuted));
    helper->setWordWrap(true);
    helper->setContentsMargins(20, 0, 0, 0);
    v->addWidget(helper);
    v->addSpacing(10);

    const std::optional<QString> conflict = _form.vatRegimeConflict();
    if (_form.partyVatBlocked()) {
        const auto p = _form.party();
        PvBannerOptions o;
        o.message = conflict ? *conflict
                             : PV_TR_NOOP(QStringLiteral("Toujours facturé avec TVA : l'autoliquidation et "
                                                         "l'exonération intracommunautaire sont désactivées pour ce client."));
        o.icon = conflict ? PvIconData{0xF06A, PvIconData::Font::faSolid} : PvIconData{0xF05A, PvIconData::Font::faSolid};
        o.padding = QMargins(14, 10, 14, 10);
        auto *banner = new PvBanner(pv::tr(QStringLiteral("Client {regime}"),
                                           {{QStringLiteral("regime"),
                                             vatRegimeLabel(p ? p->vatRegime : std::nullopt).toLower()}}),
                                    conflict ? PvBannerVariant::danger : PvBannerVariant::warning, o, body);
        banner->setObjectName(QStringLiteral("vatBlockedBanner"));
        v->addWidget(banner);
        v->addSpacing(10);
    }

    QPointer<DocumentFormController> owner(&_form);
    std::vector<PvSelectItem> reasons;
    for (const VatReason &r : _form.refs.vatReasons) {
        PvSelectItem item;
        item.id = r.id;
        item.name = r.label;
        item.icon = r.taxIncluded ? PvIconData{0xF058, PvIconData::Font::faRegular}
                                  : PvIconData{0xF05E, PvIconData::Font::faSolid};
        const bool blocked = _form.isBlockedVatReason(r.id);
        item.enabled = !blocked;
        item.subtitle = blocked ? pv::tr(QStringLiteral("Indisponible pour ce client")) : r.description.value_or(QString());
        reasons.push_back(item);
    }
    PvSelectOptions reasonLook;
    reasonLook.label = PV_TR_NOOP(QStringLiteral("Régime"));
    reasonLook.placeholder = PV_TR_NOOP(QStringLiteral("TVA applicable"));
    if (conflict)
        reasonLook.error = PV_TR_NOOP(QStringLiteral("Choisissez « TVA applicable »."));
    auto *reason = new PvSelect(std::move(reasons), selectValue(_form.vatReasonId),
                                [owner](std::optional<QVariant> value) {
                                    if (owner && value)
                                        owner->setVatReason(value->toLongLong());
                                },
                                reasonLook, body);
    reason->setObjectName(QStringLiteral("vatReasonSelect"));
    QList<QWidget *> cells{reason};
    if (exempt) {
        const auto chosen = _form.vatReason();
        std::vector<PvSelectItem> articles;
        for (const VatExemptionArticle &a : _form.refs.articlesFor(chosen ? std::optional(chosen->code) : std::nullopt)) {
            PvSelectItem item;
            item.id = a.id;
            item.name = a.article;
            item.subtitle = a.label;
            item.searchText = QStringList{a.article, a.label, a.mention.value_or(QString())}.join(QLatin1Char(' '));
            articles.push_back(item);
        }
        PvSelectOptions articleLook;
        articleLook.label = PV_TR_NOOP(QStringLiteral("Article légal"));
        articleLook.placeholder = PV_TR_NOOP(QStringLiteral("Choisir l'article"));
        articleLook.searchable = true;
        articleLook.clearable = true;
        auto *article = new PvSelect(std::move(articles), selectValue(_form.vatExemptionArticleId),
                                     [owner](std::optional<QVariant> value) {
                                         if (owner)
                                             owner->setExemptionArticle(chosenId(value));
                                     },
                                     articleLook, body);
        article->setObjectName(QStringLiteral("vatArticleSelect"));
        cells << article;
    }
    v->addWidget(new PvFormGrid(cells, PvFormGridOptions{.columns = 2, .columnGap = 12, .rowGap = 12}, body));

    if (exempt) {
        v->addSpacing(12);
        PvTextAreaOptions o;
        o.label = PV_TR_NOOP(QStringLiteral("Mention légale (imprimée sur le document)"));
        o.helper = PV_TR_NOOP(
            QStringLiteral("Les lignes passent à 0 % de TVA ; la mention apparaît dans le résumé et sur le PDF."));
        o.minLines = 2;
        o.maxLines = 4;
        auto *mention = boundArea(_form, _form.vatExemptionMention, o,
                                  [](DocumentFormController &f, const QString &text) { f.setExemptionMention(text); },
                                  body);
        mention->setObjectName(QStringLiteral("vatMentionArea"));
        v->addWidget(mention);
    }
    update();
    return body;
}

void VatRegimeBlock::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    if (exempting()) {
        const PvBannerTone tone = style::notice(this);
        paintBlock(this, t.isDark ? blockTint(tone.background, 0.12) : tone.background, tone.iconBox);
    } else {
        paintBlock(this, blockTint(t.surfaceAlt, 0.6), t.border);
    }
}

// ---- FormModeSwitch -------------------------------------------------------------

FormModeSwitch::FormModeSwitch(bool advanced, std::function<void(bool)> onChanged, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formModeSwitch"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _tabs = new PvTabs({PvTab{PV_TR_NOOP(QStringLiteral("Simple")), PvIconData{0xF0D0, PvIconData::Font::faSolid}, {}},
                        PvTab{PV_TR_NOOP(QStringLiteral("Avancé")), PvIconData{0xF1DE, PvIconData::Font::faSolid}, {}}},
                       advanced ? 1 : 0,
                       [onChanged](int index) {
                           if (onChanged)
                               onChanged(index == 1);
                       },
                       PvTabsOptions{.compact = true, .size = PvTabsSize::sm}, this);
    row->addWidget(_tabs);
    setAdvanced(advanced);
}

void FormModeSwitch::setAdvanced(bool advanced)
{
    _tabs->setSelected(advanced ? 1 : 0);
    setToolTip(advanced ? pv::tr(QStringLiteral(
                              "Mode avancé : unités, remise globale, sections, régime TVA, champs comptables"))
                        : pv::tr(QStringLiteral("Mode simple : quantité, prix, TVA et réduction par ligne, réglages "
                                                "par défaut appliqués")));
}

// ---- RecurringBlock -------------------------------------------------------------

RecurringBlock::RecurringBlock(DocumentFormController &form, QWidget *parent) : FormKeyedBlock(form, parent)
{
    setObjectName(QStringLiteral("recurringBlock"));
    setContentsMargins(kBlockPadding, kBlockPadding, kBlockPadding, kBlockPadding);
    refresh();
}

QString RecurringBlock::secondLine() const
{
    if (!_form.isRecurring)
        return pv::tr(QStringLiteral("Générer automatiquement cette facture à intervalle régulier."));
    if (_form.nextRecurringDate)
        return pv::tr(QStringLiteral("Prochaine émission automatique : {date}"),
                      {{QStringLiteral("date"), PvFormats::dateDash(_form.nextRecurringDate->date())}});
    return pv::tr(QStringLiteral("Une nouvelle facture sera générée automatiquement."));
}

PvSelect *RecurringBlock::daySelect() const
{
    return body() ? body()->findChild<PvSelect *>(QStringLiteral("recurringDaySelect")) : nullptr;
}

QString RecurringBlock::key() const
{
    return QStringList{QString::number(_form.isRecurring), QString::number(_form.recurringDayOfMonth),
                       _form.recurringFrequency,
                       _form.recurringEndDate ? _form.recurringEndDate->date().toString(Qt::ISODate) : QString(),
                       _form.nextRecurringDate ? _form.nextRecurringDate->date().toString(Qt::ISODate) : QString(),
                       _form.showIssues ? _form.issueFor(QStringLiteral("recurring")).value_or(QString()) : QString()}
        .join(QLatin1Char('|'));
}

QWidget *RecurringBlock::build()
{
    auto *body = new QWidget(this);
    auto *v = blockColumn(body);
    QPointer<DocumentFormController> owner(&_form);
    PvSwitchOptions look;
    look.label = PV_TR_NOOP(QStringLiteral("Facture récurrente"));
    auto *toggle = new PvSwitch(_form.isRecurring, [owner](bool on) {
        if (owner)
            owner->setRecurring(on);
    }, look, body);
    toggle->setObjectName(QStringLiteral("recurringSwitch"));
    v->addWidget(toggle, 0, Qt::AlignLeft);
    // The second line wraps on a narrow form instead of widening it.
    auto *note = plainLabel(secondLine(), PvText::xs(style::theme(this).textMuted), body);
    note->setWordWrap(true);
    v->addWidget(note);
    if (_form.isRecurring) {
        v->addSpacing(12);
        std::vector<PvSelectItem> days;
        for (int d = 1; d <= 31; ++d)
            days.push_back(PvSelectItem{.id = d, .name = d == 1 ? pv::tr(QStringLiteral("1er")) : QString::number(d)});
        PvSelectOptions dayLook;
        dayLook.label = PV_TR_NOOP(QStringLiteral("Jour du mois"));
        if (_form.showIssues)
            dayLook.error = _form.issueFor(QStringLiteral("recurring")).value_or(QString());
        // Whatever is stored, the choice shown is a real day.
        auto *day = new PvSelect(std::move(days), std::clamp(_form.recurringDayOfMonth, 1, 31),
                                 [owner](std::optional<QVariant> value) {
                                     if (!owner)
                                         return;
                                     owner->recurringDayOfMonth = value ? value->toInt() : 1;
                                     owner->touch();
                                 },
                                 dayLook, body);
        day->setObjectName(QStringLiteral("recurringDaySelect"));
        std::vector<PvSelectItem> frequencies{
            {.id = QStringLiteral("monthly"), .name = pv::tr(QStringLiteral("Mensuelle"))},
            {.id = QStringLiteral("quarterly"), .name = pv::tr(QStringLiteral("Trimestrielle"))},
            {.id = QStringLiteral("yearly"), .name = pv::tr(QStringLiteral("Annuelle"))}};
        PvSelectOptions frequencyLook;
        frequencyLook.label = PV_TR_NOOP(QStringLiteral("Fréquence"));
        auto *frequency = new PvSelect(std::move(frequencies), QVariant(_form.recurringFrequency),
                                       [owner](std::optional<QVariant> value) {
                                           if (!owner)
                                               return;
                                           owner->recurringFrequency =
                                               value ? value->toString() : QStringLiteral("monthly");
                                           owner->touch();
                                       },
                                       frequencyLook, body);
        auto *end = DateField(PV_TR_NOOP(QStringLiteral("Fin de la récurrence")),
                              _form.recurringEndDate ? std::optional(_form.recurringEndDate->date()) : std::nullopt,
                              [owner](QDate picked) {
                                  if (!owner)
                                      return;
                                  owner->recurringEndDate = QDateTime(picked, QTime(0, 0));
                                  owner->touch();
                              });
        end->setParent(body);
        v->addWidget(new PvFormGrid({day, frequency, end},
                                    PvFormGridOptions{.columns = 3, .columnGap = 12, .rowGap = 12, .collapseBelow = 760},
                                    body));
    }
    update();
    return body;
}

void RecurringBlock::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    if (_form.isRecurring)
        paintBlock(this, blockTint(t.accentSoft, t.isDark ? 0.25 : 0.6), blockTint(t.accent, 0.4));
    else
        paintBlock(this, blockTint(t.surfaceAlt, 0.6), t.border);
}

// ---- ConditionsField ------------------------------------------------------------

ConditionsField::ConditionsField(DocumentFormController &form, int minLines, int maxLines, QWidget *parent)
    : FormKeyedBlock(form, parent), _minLines(minLines), _maxLines(maxLines)
{
    setObjectName(QStringLiteral("conditionsField"));
    refresh();
}

PvTextArea *ConditionsField::area() const
{
    return body() ? body()->findChild<PvTextArea *>() : nullptr;
}

bool ConditionsField::offersDefault() const
{
    return body() && body()->findChild<PvLink *>() != nullptr;
}

QString ConditionsField::key() const
{
    return _form.defaultConditions().isEmpty() ? QStringLiteral("plain") : QStringLiteral("default");
}

QWidget *ConditionsField::build()
{
    auto *body = new QWidget(this);
    auto *v = blockColumn(body, 6);
    v->addWidget(NoticeLabel(PV_TR_NOOP(QStringLiteral("Conditions générales")), body));
    PvTextAreaOptions o;
    o.hint = PV_TR_NOOP(QStringLiteral("Conditions imprimées en bas du document"));
    o.minLines = _minLines;
    o.maxLines = _maxLines;
    v->addWidget(boundArea(_form, _form.conditions, o, nullptr, body));
    if (!_form.defaultConditions().isEmpty()) {
        QPointer<DocumentFormController> owner(&_form);
        auto *link = new PvLink(PV_TR_NOOP(QStringLiteral("Reprendre les conditions par défaut")),
                                PvLinkOptions{.onTap = [owner] {
                                                  if (owner)
                                                      owner->resetConditions();
                                              },
                                              .icon = PvIconData{0xF2EA, PvIconData::Font::faSolid},
                                              .size = 12},
                                body);
        v->addWidget(link, 0, Qt::AlignRight);
    }
    return body;
}

// ---- DocumentBankAccountSelect ---------------------------------------------------

DocumentBankAccountSelect::DocumentBankAccountSelect(DocumentFormController &form, const QString &label, QWidget *parent)
    : FormKeyedBlock(form, parent), _label(label)
{
    refresh();
}

PvSelect *DocumentBankAccountSelect::select() const
{
    return body() ? body()->findChild<PvSelect *>() : nullptr;
}

QString DocumentBankAccountSelect::key() const
{
    return QStringList{idText(_form.bankAccountId), QString::number(_form.delivery.has_value()),
                       QString::number(_form.delivery ? _form.delivery->bankAccounts.size() : 0),
                       QString::number(_form.refs.bankAccounts.size())}
        .join(QLatin1Char('|'));
}

QWidget *DocumentBankAccountSelect::build()
{
    std::vector<PvSelectItem> items;
    const auto badge = [this](qint64 id) -> std::function<QWidget *()> {
        // The bank's own mark needs the shop account; without it a plain bank icon.
        Q_UNUSED(id);
        const QColor ink = style::theme(this).textMuted;
        return [ink] { return new PvIcon(PvIconData{0xF19C, PvIconData::Font::faSolid}, 14, ink); };
    };
    const auto joined = [](const QString &first, bool isDefault) {
        QStringList parts;
        if (!first.isEmpty())
            parts << first;
        if (isDefault)
            parts << pv::tr(QStringLiteral("Par défaut"));
        return parts.join(QStringLiteral(" · "));
    };
    if (_form.delivery && !_form.delivery->bankAccounts.isEmpty()) {
        for (const DeliveryBankAccount &a : _form.delivery->bankAccounts) {
            const QString bank = a.bankName.value_or(QString()).trimmed();
            const QString masked = a.ibanMasked.value_or(QString());
            PvSelectItem item;
            item.id = a.id;
            item.name = !bank.isEmpty() ? bank : !masked.isEmpty() ? masked : pv::tr(QStringLiteral("Compte"));
            item.subtitle = joined(masked, a.isDefault);
            item.searchText = bank + QLatin1Char(' ') + masked;
            item.leading = badge(a.id);
            items.push_back(item);
        }
    } else {
        for (const ShopBankAccount &a : _form.refs.bankAccounts) {
            QString name = a.bankName.value_or(QString());
            if (name.trimmed().isEmpty())
                name = a.label.value_or(QString());
            if (name.trimmed().isEmpty())
                name = maskIban(a.iban);
            PvSelectItem item;
            item.id = a.id;
            item.name = name;
            item.subtitle = joined(a.iban.isEmpty() ? QString() : maskIban(a.iban), a.isDefault);
            item.searchText = QStringList{a.bankName.value_or(QString()), a.label.value_or(QString()), a.iban}.join(
                QLatin1Char(' '));
            item.leading = badge(a.id);
            items.push_back(item);
        }
    }
    PvSelectOptions look;
    look.label = _label;
    const bool none = items.empty();
    look.placeholder = none ? PV_TR_NOOP(QStringLiteral("Aucun compte configuré"))
                            : PV_TR_NOOP(QStringLiteral("Compte par défaut de la boutique"));
    look.enabled = !none;
    if (!_form.bankAccountId)
        look.icon = PvIconData{0xF19C, PvIconData::Font::faSolid};
    QPointer<DocumentFormController> owner(&_form);
    return new PvSelect(std::move(items), selectValue(_form.bankAccountId),
                        [owner](std::optional<QVariant> value) {
                            if (owner)
                                owner->setBankAccount(chosenId(value));
                        },
                        look, this);
}

// ---- DocumentLanguageSelect ------------------------------------------------------

DocumentLanguageSelect::DocumentLanguageSelect(DocumentFormController &form, const QString &label, QWidget *parent)
    : FormKeyedBlock(form, parent), _label(label)
{
    refresh();
}

PvSelect *DocumentLanguageSelect::select() const
{
    return body() ? body()->findChild<PvSelect *>() : nullptr;
}

QString DocumentLanguageSelect::key() const
{
    return QStringList{idText(_form.languageId), idText(_form.shopLanguageId()),
                       QString::number(_form.delivery ? _form.delivery->languages.size() : -1),
                       QString::number(_form.refs.languages.size())}
        .join(QLatin1Char('|'));
}

QWidget *DocumentLanguageSelect::build()
{
    const auto flag = [](const QString &code) -> std::function<QWidget *()> {
        const QString shown = code.toLower() == QStringLiteral("en") ? QStringLiteral("gb") : code.toLower();
        return [shown] { return new PvFlag(shown, 20); };
    };
    std::vector<PvSelectItem> items;
    if (_form.delivery && !_form.delivery->languages.isEmpty()) {
        for (const DeliveryLanguage &l : _form.delivery->languages)
            items.push_back(PvSelectItem{.id = l.id,
                                         .name = l.name,
                                         .subtitle = l.isDefault ? pv::tr(QStringLiteral("Langue de la boutique"))
                                                                 : QString(),
                                         .leading = flag(l.code)});
    } else {
        // Without delivery options no language is known to be the shop's.
        const std::optional<qint64> shop = _form.delivery ? _form.delivery->shopLanguageId() : std::nullopt;
        for (const Language &l : _form.refs.languages)
            items.push_back(PvSelectItem{.id = l.id,
                                         .name = l.name,
                                         .subtitle = shop && *shop == l.id ? pv::tr(QStringLiteral("Langue de la boutique"))
                                                                           : QString(),
                                         .leading = flag(l.code)});
    }
    PvSelectOptions look;
    look.label = _label;
    look.placeholder = PV_TR_NOOP(QStringLiteral("Langue de la boutique"));
    look.clearable = _form.languageId && _form.languageId != _form.shopLanguageId();
    if (!_form.languageId)
        look.icon = PvIconData{0xF1AB, PvIconData::Font::faSolid};
    QPointer<DocumentFormController> owner(&_form);
    return new PvSelect(std::move(items), selectValue(_form.languageId),
                        [owner](std::optional<QVariant> value) {
                            if (owner)
                                owner->setLanguage(chosenId(value));
                        },
                        look, this);
}

// ---- NotesCard ------------------------------------------------------------------

NotesCard::NotesCard(DocumentFormController &form, QWidget *parent) : FormKeyedBlock(form, parent)
{
    setObjectName(QStringLiteral("notesCard"));
    refresh();
}

PvTextArea *NotesCard::notesArea() const
{
    return body() ? body()->findChild<PvTextArea *>(QStringLiteral("notesArea")) : nullptr;
}

bool NotesCard::showsConditions() const
{
    return body() && body()->findChild<ConditionsField *>() != nullptr;
}

QString NotesCard::key() const
{
    // The conditions appear once a loaded document told under which key the
    // server keeps them.
    return DocumentFormController::conditionsKey.value_or(QString());
}

QWidget *NotesCard::build()
{
    const PvTheme &t = style::theme(this);
    auto *body = new QWidget(this);
    auto *v = blockColumn(body);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new PvIcon(PvIconData{0xF249, PvIconData::Font::faSolid}, 14, t.textMuted));
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Notes et conditions")), PvText::base(t.text, 600)), 1);
    v->addLayout(head);
    v->addSpacing(12);
    PvTextAreaOptions o;
    o.label = PV_TR_NOOP(QStringLiteral("Notes (visibles sur le document)"));
    o.hint = PV_TR_NOOP(QStringLiteral("Conditions de paiement, mentions particulières, remerciements..."));
    o.minLines = 3;
    o.maxLines = 8;
    auto *notes = boundArea(_form, _form.notes, o, nullptr, body);
    notes->setObjectName(QStringLiteral("notesArea"));
    v->addWidget(notes);
    v->addSpacing(16);
    auto *internal = new InternalNoteField(_form, 3, 8, body);
    if (!DocumentFormController::conditionsKey)
        v->addWidget(internal);
    else
        v->addWidget(new PvFormGrid({internal, new ConditionsField(_form, 3, 10)}, PvFormGridOptions{}, body));
    return body;
}

} // namespace pv::documents
