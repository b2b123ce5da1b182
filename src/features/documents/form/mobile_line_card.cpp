#include "features/documents/form/mobile_line_card.h"

#include "core/formats/pv_formats.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/line_cells.h"
#include "features/documents/form/line_draft.h"
#include "features/documents/form/line_drawer.h"
#include "features/documents/form/line_row.h"
#include "features/documents/form/product_picker.h"
#include "features/documents/form/small_form_views.h"
#include "theme/pv_text.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace pv::documents {

namespace {

double cents(double value)
{
    return std::round(value * 100) / 100;
}

QString periodDay(const std::optional<QDate> &day)
{
    return day ? PvFormats::dateDash(*day) : QStringLiteral("…");
}

QWidget *cardRow(QList<QWidget *> parts, QList<int> stretches, QWidget *parent)
{
    auto *host = new QWidget(parent);
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (int i = 0; i < parts.size(); ++i)
        row->addWidget(parts.at(i), stretches.value(i), Qt::AlignTop);
    return host;
}

// A field on one of the line's texts; typing marks the form changed.
PvTextField *cardField(DocumentFormController &form, FormTextField &text, PvTextFieldOptions o, QWidget *parent)
{
    QPointer<DocumentFormController> owner(&form);
    FormTextField *target = &text;
    o.initialValue = text.text();
    o.onChanged = [owner, target](const QString &value) {
        if (!owner || value == target->text())
            return;
        target->setText(value);
        owner->touch();
    };
    auto *f = new PvTextField(std::move(o), parent);
    QObject::connect(target, &FormTextField::changed, f, [f, target] {
        if (f->text() != target->text())
            f->setText(target->text());
    });
    return f;
}

} // namespace

PvMenuEntries mobileLineMenu(DocumentFormController &form, LineDraft &line, int index)
{
    QPointer<DocumentFormController> owner(&form);
    QPointer<LineDraft> guard(&line);
    PvMenuEntries entries;
    PvMenuItem drawer;
    drawer.label = line.expanded ? PV_TR_NOOP(QStringLiteral("Masquer les options"))
                                 : PV_TR_NOOP(QStringLiteral("Description, PCMN, catégorie..."));
    drawer.icon = line.expanded ? PvIconData{0xF070, PvIconData::Font::faSolid} : PvIconData{0xF06E, PvIconData::Font::faSolid};
    drawer.onTap = [owner, guard] {
        if (owner && guard)
            owner->toggleAdvanced(*guard);
    };
    entries.push_back(drawer);
    PvMenuItem copy;
    copy.label = PV_TR_NOOP(QStringLiteral("Dupliquer"));
    copy.icon = PvIconData{0xF0C5, PvIconData::Font::faSolid};
    copy.onTap = [owner, guard] {
        if (owner && guard)
            owner->duplicateLine(guard);
    };
    entries.push_back(copy);
    const int count = int(form.lines.size());
    if (index >= 1) {
        PvMenuItem up;
        up.label = PV_TR_NOOP(QStringLiteral("Monter"));
        up.icon = PvIconData{0xF062, PvIconData::Font::faSolid};
        up.onTap = [owner, index] {
            if (owner)
                owner->moveLine(index, index - 1);
        };
        entries.push_back(up);
    }
    if (index < count - 1) {
        PvMenuItem down;
        down.label = PV_TR_NOOP(QStringLiteral("Descendre"));
        down.icon = PvIconData{0xF063, PvIconData::Font::faSolid};
        down.onTap = [owner, index] {
            if (owner)
                owner->moveLine(index, index + 2);
        };
        entries.push_back(down);
    }
    entries.push_back(PvMenuDivider{});
    PvMenuItem remove;
    remove.label = PV_TR_NOOP(QStringLiteral("Supprimer"));
    remove.icon = PvIconData{0xF1F8, PvIconData::Font::faSolid};
    remove.danger = true;
    remove.onTap = [owner, guard] {
        if (owner && guard)
            owner->removeLine(guard);
    };
    entries.push_back(remove);
    return entries;
}

QString mobileLineAmounts(const DocumentFormController &form, const LineDraft &line)
{
    const double net = line.totalHt();
    if (!(line.taxRate > 0) || net == 0)
        return {};
    const double vat = cents(net * line.taxRate / 100);
    if (form.modeFor(line) == LinePriceMode::ttc)
        return pv::tr(QStringLiteral("HT {ht} · TVA {vat}"),
                      {{QStringLiteral("ht"), fmtMoney(net)}, {QStringLiteral("vat"), fmtMoney(vat)}});
    return pv::tr(QStringLiteral("TVA {vat} · TTC {ttc}"),
                  {{QStringLiteral("vat"), fmtMoney(vat)}, {QStringLiteral("ttc"), fmtMoney(cents(net + line.totalVat()))}});
}

QStringList mobileLineBadges(const DocumentFormController &form, const LineDraft &line)
{
    QStringList badges;
    if (!line.accountingCode.text().trimmed().isEmpty())
        badges << QStringLiteral("PCMN ") + line.accountingCode.text().trimmed();
    if (line.purchaseCategoryId) {
        QString name = pv::tr(QStringLiteral("Catégorie"));
        for (const PurchaseCategory &c : form.refs.purchaseCategories)
            if (c.id == *line.purchaseCategoryId)
                name = c.name;
        badges << name;
    }
    if (!htmlPlainText(line.description.text()).trimmed().isEmpty())
        badges << pv::tr(QStringLiteral("Description"));
    if (line.hideOnPdf)
        badges << pv::tr(QStringLiteral("Masqué sur le PDF"));
    if (line.periodStart || line.periodEnd)
        badges << periodDay(line.periodStart) + QStringLiteral(" → ") + periodDay(line.periodEnd);
    return badges;
}

MobileLineCard::MobileLineCard(DocumentFormController &form, LineDraft &line, int index, QWidget *parent)
    : QWidget(parent), _form(form), _line(&line), _index(index)
{
    setObjectName(QStringLiteral("mobileLineCard"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(0);
    QPointer<DocumentFormController> owner(&form);
    QPointer<LineDraft> guard(&line);
    const PvTheme &t = style::theme(this);
    const auto deleteButton = [&] {
        auto *b = new PvIconButton(PvIconData{0xF1F8, PvIconData::Font::faSolid}, [owner, guard] {
            if (owner && guard)
                owner->removeLine(guard);
        }, PvIconButtonOptions{.size = 32, .iconSize = 13, .color = style::negative(this)}, this);
        b->setObjectName(QStringLiteral("mobileLineDelete"));
        return b;
    };
    const auto kindBadge = [&](const QString &text) {
        return new PvBadge(text, PvBadgeOptions{.variant = PvBadgeVariant::neutral}, this);
    };
    switch (line.kind) {
    case LineKind::pageBreak: {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new DashedRule(this), 1);
        row->addWidget(kindBadge(PV_TR_NOOP(QStringLiteral("Saut de page"))));
        row->addWidget(new DashedRule(this), 1);
        row->addSpacing(6);
        row->addWidget(deleteButton());
        v->addLayout(row);
        break;
    }
    case LineKind::text: {
        auto *row = new QHBoxLayout;
        row->addWidget(kindBadge(PV_TR_NOOP(QStringLiteral("Texte"))));
        row->addStretch(1);
        row->addWidget(deleteButton());
        v->addLayout(row);
        v->addSpacing(8);
        PvTextFieldOptions o;
        o.hint = PV_TR_NOOP(QStringLiteral("Saisissez votre texte..."));
        v->addWidget(cardField(form, line.text, o, this));
        break;
    }
    case LineKind::section: {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(kindBadge(PV_TR_NOOP(QStringLiteral("Titre"))));
        PvTextFieldOptions o;
        o.hint = PV_TR_NOOP(QStringLiteral("Titre de section"));
        _title = cardField(form, line.title, o, this);
        row->addWidget(_title, 1);
        row->addSpacing(6);
        row->addWidget(deleteButton());
        v->addLayout(row);
        break;
    }
    case LineKind::product:
        buildProduct(v);
        break;
    }
    Q_UNUSED(t);
}

void MobileLineCard::buildProduct(QVBoxLayout *v)
{
    DocumentFormController &form = _form;
    LineDraft &line = *_line;
    QPointer<DocumentFormController> owner(&form);
    QPointer<LineDraft> guard(&line);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Ligne {index}"), {{QStringLiteral("index"), QString::number(_index + 1)}}),
                               PvText::label(style::theme(this).textSecondary), this));
    if (line.productReference && !line.productReference->isEmpty())
        head->addWidget(new PvBadge(*line.productReference, PvBadgeOptions{.variant = PvBadgeVariant::outline}, this));
    head->addStretch(1);
    const int index = _index;
    QPointer<MobileLineCard> self(this);
    auto *menu = new PvIconButton(PvIconData{0xF141, PvIconData::Font::faSolid}, [self, owner, guard, index] {
        if (!self || !owner || !guard)
            return;
        (void)PvDropdownMenu::show(self->_menu, mobileLineMenu(*owner, *guard, index), PvDropdownOptions{.width = 230});
    }, PvIconButtonOptions{.size = 32, .iconSize = 18}, this);
    menu->setObjectName(QStringLiteral("mobileLineMenu"));
    _menu = menu;
    head->addWidget(menu);
    v->addLayout(head);
    v->addSpacing(8);

    PvTextFieldOptions title;
    title.hint = PV_TR_NOOP(QStringLiteral("Produit, service ou description"));
    if (form.showIssues)
        title.error = form.issueFor(QStringLiteral("title"), line.uid).value_or(QString());
    _title = cardField(form, line.title, title, this);
    new ProductPicker(_title, linePickerOptions(this, form, line));
    v->addWidget(_title);
    v->addSpacing(10);

    PvTextFieldOptions quantity;
    quantity.label = PV_TR_NOOP(QStringLiteral("Quantité"));
    quantity.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    if (form.showIssues)
        quantity.error = form.issueFor(QStringLiteral("quantity"), line.uid).value_or(QString());
    auto *qty = cardField(form, line.quantity, quantity, this);
    LinePriceFieldOptions priceLook;
    priceLook.dense = false;
    priceLook.label = form.modeFor(line) == LinePriceMode::ttc ? pv::tr(QStringLiteral("Prix unitaire TTC"))
                                                                : pv::tr(QStringLiteral("Prix unitaire HT"));
    if (form.showIssues)
        priceLook.errorText = form.issueFor(QStringLiteral("price"), line.uid);
    v->addWidget(cardRow({qty, new LinePriceField(form, line, priceLook, this)}, {2, 3}, this));
    v->addSpacing(10);

    std::vector<PvSelectItem> rates;
    for (const auto &tax : form.refs.taxes)
        rates.push_back(PvSelectItem{.id = tax.rate, .name = lineRateText(tax.rate)});
    PvSelectOptions vatLook;
    vatLook.label = PV_TR_NOOP(QStringLiteral("TVA"));
    vatLook.enabled = !form.zeroVatRegime();
    auto *vat = new PvSelect(std::move(rates), QVariant(line.taxRate), [owner, guard](std::optional<QVariant> value) {
        // A cleared choice keeps the current rate.
        if (owner && guard && value)
            owner->setLineTaxRate(*guard, value->toDouble());
    }, vatLook, this);
    vat->setObjectName(QStringLiteral("mobileVatSelect"));
    connect(&line, &LineDraft::changed, vat, [vat, guard] {
        if (guard)
            vat->setValue(QVariant(guard->taxRate));
    });
    v->addWidget(cardRow({vat, new LineTotalField(form, line, false, true, this)}, {2, 3}, this));

    if (form.advancedMode) {
        v->addSpacing(10);
        std::vector<PvSelectItem> units;
        for (const DocumentLineAttribute &a : form.refs.lineAttributes)
            units.push_back(PvSelectItem{.id = a.id, .name = a.abbreviation.value_or(a.name), .subtitle = a.name});
        PvSelectOptions unitLook;
        unitLook.label = PV_TR_NOOP(QStringLiteral("Unité"));
        unitLook.placeholder = QStringLiteral("pc");
        auto *unit = new PvSelect(std::move(units),
                                  line.attributeId ? std::optional<QVariant>(*line.attributeId) : std::nullopt,
                                  [owner, guard](std::optional<QVariant> value) {
                                      if (!owner || !guard)
                                          return;
                                      guard->attributeId = value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
                                      owner->touch();
                                  },
                                  unitLook, this);
        PvTextFieldOptions discount;
        discount.label = PV_TR_NOOP(QStringLiteral("Remise"));
        discount.hint = QStringLiteral("0");
        discount.suffixText = QStringLiteral("%");
        discount.textAlign = Qt::AlignRight | Qt::AlignVCenter;
        auto *disc = cardField(form, line.discount, discount, this);
        disc->setObjectName(QStringLiteral("mobileDiscountField"));
        v->addWidget(cardRow({unit, disc}, {1, 1}, this));
    }

    const QStringList badges = line.expanded ? QStringList() : mobileLineBadges(form, line);
    if (!badges.isEmpty()) {
        v->addSpacing(8);
        auto *wrap = new QWidget(this);
        auto *row = new QHBoxLayout(wrap);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (const QString &b : badges)
            row->addWidget(new PvBadge(b, PvBadgeOptions{.variant = PvBadgeVariant::warning}, wrap));
        row->addStretch(1);
        v->addWidget(wrap);
    }
    if (line.expanded) {
        v->addSpacing(12);
        v->addWidget(new LineAdvancedDrawer(form, line, Repositories::of(this), true, this));
    }
    auto *amounts = plainLabel(mobileLineAmounts(form, line), PvText::xs(style::theme(this).textMuted), this);
    amounts->setAlignment(Qt::AlignRight);
    amounts->setObjectName(QStringLiteral("mobileLineAmounts"));
    connect(&line, &LineDraft::changed, amounts, [amounts, owner, guard] {
        if (owner && guard) {
            amounts->setText(mobileLineAmounts(*owner, *guard));
            amounts->setVisible(!amounts->text().isEmpty());
        }
    });
    amounts->setVisible(!amounts->text().isEmpty());
    v->addSpacing(8);
    v->addWidget(amounts);
}

void MobileLineCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = t.surfaceAlt;
    fill.setAlphaF(t.isDark ? 0.5f : 0.7f);
    p.setPen(QPen(t.border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace pv::documents
