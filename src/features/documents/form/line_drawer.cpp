#include "features/documents/form/line_drawer.h"

#include "core/formats/pv_formats.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/accounting_code_field.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_field_blocks.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/invoice_period_presets.h"
#include "features/documents/form/line_draft.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_editor.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/ops/date_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

std::optional<QDate> dayOf(const std::optional<QDateTime> &value)
{
    return value ? std::optional(value->date()) : std::nullopt;
}

// A one-line field on one of the line's texts; typing marks the form changed.
PvTextField *lineTextField(DocumentFormController &form, FormTextField &text, PvTextFieldOptions o, QWidget *parent)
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

// ---- LinePeriodFields -------------------------------------------------------------

LinePeriodFields::LinePeriodFields(DocumentFormController &form, LineDraft &line, QWidget *parent)
    : QWidget(parent), _form(form), _line(&line)
{
    setObjectName(QStringLiteral("linePeriodFields"));
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(6);
    _box->addWidget(NoticeLabel(PV_TR_NOOP(QStringLiteral("Période de la ligne")), this));
    const PvTheme &t = style::theme(this);
    auto *take = new PvLink(PV_TR_NOOP(QStringLiteral("Reprendre la période du document")),
                            PvLinkOptions{.onTap = [this] { takeDocumentPeriod(); }, .color = t.accent, .size = 12},
                            this);
    _take = take;
    _message = plainLabel(QString(), PvText::xs(style::negative(this)), this);
    _message->setWordWrap(true);
    connect(&form, &DocumentFormController::changed, this, &LinePeriodFields::refresh);
    refresh();
}

QString LinePeriodFields::message() const
{
    if (!_line)
        return {};
    if (InvoicePeriodPresets::endBeforeStart(_line->periodStart, _line->periodEnd))
        return pv::tr(QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    if (InvoicePeriodPresets::lineOutside(dayOf(_form.invoicePeriodStart), dayOf(_form.invoicePeriodEnd),
                                          _line->periodStart, _line->periodEnd))
        return pv::tr(QStringLiteral("La période d'une ligne doit rester comprise dans la période de facturation."));
    return {};
}

bool LinePeriodFields::offersDocumentPeriod() const
{
    return _line && _form.invoicePeriodStart && _form.invoicePeriodEnd && !_line->periodStart && !_line->periodEnd;
}

void LinePeriodFields::takeDocumentPeriod()
{
    if (!offersDocumentPeriod())
        return;
    _line->periodStart = _form.invoicePeriodStart->date();
    _line->periodEnd = _form.invoicePeriodEnd->date();
    _form.touch();
}

void LinePeriodFields::refresh()
{
    if (!_line)
        return;
    const QString key = QStringList{_line->periodStart ? _line->periodStart->toString(Qt::ISODate) : QString(),
                                    _line->periodEnd ? _line->periodEnd->toString(Qt::ISODate) : QString()}
                            .join(QLatin1Char('|'));
    if (!_dates || key != _key) {
        _key = key;
        if (_dates) {
            _dates->hide();
            _dates->setParent(nullptr);
            _dates->deleteLater();
        }
        QPointer<DocumentFormController> owner(&_form);
        QPointer<LineDraft> line = _line;
        auto *from = DateField(PV_TR_NOOP(QStringLiteral("Du")), _line->periodStart, [owner, line](QDate picked) {
            if (!owner || !line)
                return;
            line->periodStart = picked;
            owner->touch();
        });
        auto *to = DateField(PV_TR_NOOP(QStringLiteral("Au")), _line->periodEnd, [owner, line](QDate picked) {
            if (!owner || !line)
                return;
            line->periodEnd = picked;
            owner->touch();
        });
        _dates = new QWidget(this);
        auto *row = new QHBoxLayout(_dates);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(from, 1, Qt::AlignTop);
        row->addWidget(to, 1, Qt::AlignTop);
        _box->insertWidget(1, _dates);
        _box->addWidget(_take, 0, Qt::AlignLeft);
        _box->addWidget(_message);
    }
    _take->setVisible(offersDocumentPeriod());
    const QString text = message();
    _message->setText(text);
    _message->setVisible(!text.isEmpty());
}

// ---- LineAdvancedDrawer ------------------------------------------------------------

LineAdvancedDrawer::LineAdvancedDrawer(DocumentFormController &form, LineDraft &line, Repositories *repos, bool phone,
                                       QWidget *parent)
    : QWidget(parent), _form(form), _line(&line), _phone(phone)
{
    setObjectName(QStringLiteral("lineAdvancedDrawer"));
    const PvTheme &t = style::theme(this);
    auto *v = new QVBoxLayout(this);
    const int pad = phone ? 0 : 12;
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(phone ? 10 : 12);
    QPointer<DocumentFormController> owner(&form);
    QPointer<LineDraft> guard(&line);

    if (!phone) {
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(new PvIcon(PvIconData{0xF1DE, PvIconData::Font::faSolid}, 11, t.accent));
        head->addWidget(plainLabel(pv::tr(QStringLiteral("Champs avancés")), PvText::sm(t.text, 700)), 1);
        if (line.productCode && !line.productCode->isEmpty())
            head->addWidget(plainLabel(pv::tr(QStringLiteral("Code produit {code}"), {{QStringLiteral("code"), *line.productCode}}),
                                       PvText::xxs(t.textMuted, 400)));
        v->addLayout(head);
    }

    auto *rich = new PvRichTextController(line.description.text().isEmpty() ? std::nullopt
                                                                             : std::optional(line.description.text()),
                                          this);
    PvRichTextEditorOptions richLook;
    richLook.label = phone ? PV_TR_NOOP(QStringLiteral("Description détaillée"))
                           : PV_TR_NOOP(QStringLiteral("Description détaillée (sous l'intitulé sur le PDF)"));
    richLook.hint = phone ? PV_TR_NOOP(QStringLiteral("Sous l'intitulé sur le PDF"))
                          : PV_TR_NOOP(QStringLiteral("Détail de la prestation, caractéristiques, mise en forme..."));
    richLook.minLines = 2;
    richLook.maxLines = phone ? 6 : 8;
    richLook.compactToolbar = phone;
    richLook.onChanged = [owner, guard](const QString &html) {
        if (!owner || !guard || guard->description.text() == html)
            return;
        guard->description.setText(html);
        owner->touch();
    };
    v->addWidget(new PvRichTextEditor(rich, richLook, this));

    const std::optional<QString> codeIssue =
        form.showIssues ? form.issueFor(QStringLiteral("accounting"), line.uid) : std::nullopt;
    auto *code = new AccountingCodeField(form, line, repos, codeIssue);

    PvTextFieldOptions cost;
    cost.label = PV_TR_NOOP(QStringLiteral("Prix d'achat HT"));
    cost.hint = QStringLiteral("0,00");
    cost.suffixText = QStringLiteral("€");
    cost.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    cost.helper = marginHelper();
    _cost = lineTextField(form, line.costPrice, cost, nullptr);
    _cost->setObjectName(QStringLiteral("costPriceField"));
    // The margin follows the purchase price and the unit price as they are typed.
    QPointer<PvTextField> costField(_cost);
    connect(&line, &LineDraft::changed, this, [this, costField] {
        if (costField)
            costField->setHelper(marginHelper());
    });
    connect(&form, &DocumentFormController::changed, this, [this, costField] {
        if (costField)
            costField->setHelper(marginHelper());
    });

    std::vector<PvSelectItem> categories;
    for (const PurchaseCategory &c : form.refs.purchaseCategories)
        categories.push_back(PvSelectItem{.id = c.id, .name = c.name, .subtitle = c.code.value_or(QString())});
    PvSelectOptions categoryLook;
    categoryLook.placeholder = phone ? PV_TR_NOOP(QStringLiteral("Celle du document")) : PV_TR_NOOP(QStringLiteral("Aucune"));
    categoryLook.searchable = true;
    categoryLook.clearable = true;
    categoryLook.icon = PvIconData{0xF02C, PvIconData::Font::faSolid};
    if (phone)
        categoryLook.label = PV_TR_NOOP(QStringLiteral("Catégorie d'achat"));
    _category = new PvSelect(std::move(categories),
                             line.purchaseCategoryId ? std::optional<QVariant>(*line.purchaseCategoryId) : std::nullopt,
                             [this, owner, guard](std::optional<QVariant> value) {
                                 if (!owner || !guard)
                                     return;
                                 guard->purchaseCategoryId =
                                     value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
                                 _category->setValue(value);
                                 owner->touch();
                             },
                             categoryLook);
    _category->setObjectName(QStringLiteral("lineCategorySelect"));
    QWidget *categoryCell = _category;
    if (!phone) {
        categoryCell = new QWidget;
        auto *col = new QVBoxLayout(categoryCell);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        col->addWidget(NoticeLabel(PV_TR_NOOP(QStringLiteral("Catégorie d'achat")), categoryCell));
        col->addWidget(_category);
    }

    PvTextFieldOptions note;
    note.label = PV_TR_NOOP(QStringLiteral("Note interne de ligne"));
    note.hint = PV_TR_NOOP(QStringLiteral("Visible par votre équipe uniquement"));
    note.prefixIcon = PvIconData{0xF249, PvIconData::Font::faSolid};
    auto *noteField = lineTextField(form, line.note, note, nullptr);

    PvSwitchOptions hide;
    hide.label = PV_TR_NOOP(QStringLiteral("Masquer sur le PDF"));
    hide.description = PV_TR_NOOP(QStringLiteral("Compté dans les totaux, non imprimé"));
    auto *hidden = new PvSwitch(line.hideOnPdf, [owner, guard](bool on) {
        if (!owner || !guard)
            return;
        guard->hideOnPdf = on;
        owner->touch();
    }, hide);
    hidden->setObjectName(QStringLiteral("hideOnPdfSwitch"));

    if (form.showsInvoicePeriod())
        _period = new LinePeriodFields(form, line);

    if (phone) {
        for (QWidget *w : QList<QWidget *>{code, _cost, categoryCell, noteField, hidden})
            v->addWidget(w);
        if (_period)
            v->addWidget(_period);
    } else {
        auto *switchCell = new QWidget;
        auto *sc = new QVBoxLayout(switchCell);
        sc->setContentsMargins(0, 24, 0, 0);
        sc->addWidget(hidden);
        QList<QWidget *> cells{code, _cost, categoryCell, new PvFormSpan(noteField), switchCell};
        if (_period)
            cells << new PvFormSpan(_period);
        v->addWidget(new PvFormGrid(cells, PvFormGridOptions{.columns = 3, .columnGap = 12, .rowGap = 12, .collapseBelow = 760},
                                    this));
    }
}

QString LineAdvancedDrawer::marginHelper() const
{
    if (!_line || !_line->marginPercent())
        return pv::tr(QStringLiteral("Pour calculer la marge"));
    return pv::tr(QStringLiteral("Marge {margin} ({marginPercent} %)"),
                  {{QStringLiteral("margin"), fmtMoney(_line->margin().value_or(0))},
                   {QStringLiteral("marginPercent"), numToField(*_line->marginPercent())}});
}

void LineAdvancedDrawer::paintEvent(QPaintEvent *)
{
    if (_phone)
        return;
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = t.accentSoft;
    fill.setAlphaF(t.isDark ? 0.25f : 0.45f);
    p.setPen(QPen(t.border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace pv::documents
