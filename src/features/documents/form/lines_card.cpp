#include "features/documents/form/lines_card.h"

#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_mode_controls.h"
#include "features/documents/form/small_form_views.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

PvLabel *mutedLabel(const QString &text, QWidget *parent)
{
    return new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, parent);
}

} // namespace

LinesCard::LinesCard(DocumentFormController &form, std::function<void()> onSave, QWidget *parent)
    : QWidget(parent), _form(form), _onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("linesCard"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(style::kRowGap);
    box->setSizeConstraint(QLayout::SetNoConstraint);

    auto *top = new QHBoxLayout;
    top->addWidget(PvLabel::translated(QStringLiteral("Lignes du document"),
                                       [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, this));
    top->addStretch(1);
    top->addWidget(new PriceModeSwitch(form, false, false, this));
    QPointer<LinesCard> self(this);
    auto *add = new PvDropdownMenu(
        [](PvDropdownMenu *menu, std::function<void()> open) -> QWidget * {
            PvButtonOptions o;
            o.variant = PvButtonVariant::outline;
            o.size = PvButtonSize::sm;
            o.icon = PvIconData{0xF067, PvIconData::Font::faSolid};
            o.trailingIcon = PvIconData{0xF078, PvIconData::Font::faSolid};
            return new PvButton(QStringLiteral("Ajouter"), std::move(open), o, menu);
        },
        [self]() {
            PvMenuEntries entries;
            const struct
            {
                const char *label;
                const char *hint;
                char32_t icon;
                LineKind kind;
            } kinds[] = {
                {"Ligne produit / service", "", 0xF466, LineKind::product},
                {"Titre de section", "Regroupe les lignes suivantes", 0xF1DC, LineKind::section},
                {"Texte libre", "Paragraphe mis en forme", 0xF036, LineKind::text},
                {"Saut de page", "Nouvelle page sur le PDF", 0xF0C4, LineKind::pageBreak},
            };
            for (const auto &k : kinds) {
                PvMenuItem item;
                item.label = QString::fromUtf8(k.label);
                item.hint = QString::fromUtf8(k.hint);
                item.icon = PvIconData{k.icon, PvIconData::Font::faSolid};
                const LineKind kind = k.kind;
                item.onTap = [self, kind] {
                    if (self)
                        self->_form.addLine(kind);
                };
                entries.push_back(item);
            }
            return entries;
        },
        PvDropdownOptions{.alignRight = true, .width = 260}, true, this);
    top->addWidget(add);
    box->addLayout(top);

    _issue = new QLabel(this);
    _issue->setTextFormat(Qt::PlainText);
    _issue->setWordWrap(true);
    _issue->hide();
    box->addWidget(_issue);

    _header = makeHeader();
    box->addWidget(_header);

    auto *rowsHost = new QWidget(this);
    _rowsBox = new QVBoxLayout(rowsHost);
    _rowsBox->setContentsMargins(0, 0, 0, 0);
    _rowsBox->setSpacing(0);
    box->addWidget(rowsHost);

    auto *addRow = new QHBoxLayout;
    PvButtonOptions addLook;
    addLook.variant = PvButtonVariant::ghost;
    addLook.size = PvButtonSize::sm;
    addLook.icon = PvIconData{0xF067, PvIconData::Font::faSolid};
    addRow->addWidget(new PvButton(QStringLiteral("Ajouter une ligne"), [self] {
        if (self)
            self->append(int(LineKind::product));
    }, addLook, this));
    addRow->addWidget(mutedLabel(pv::tr(QStringLiteral("Ctrl+Entrée pour enregistrer")), this));
    addRow->addStretch(1);
    box->addLayout(addRow);

    _discountBar = makeDiscountBar();
    box->addWidget(_discountBar);

    _totals = new QWidget(this);
    auto *totalsBox = new QHBoxLayout(_totals);
    totalsBox->setContentsMargins(0, 0, 0, 0);
    totalsBox->addStretch(1);
    _totalsText = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 1, _totals);
    totalsBox->addWidget(_totalsText);
    box->addWidget(_totals);

    connect(&form, &DocumentFormController::changed, this, &LinesCard::sync);
    connect(&form, &DocumentFormController::priceModeChanged, this, &LinesCard::sync);
    sync();
    applyClass();
}

LinesWidthClass LinesCard::widthClassFor(int width)
{
    if (width < kStackedFrom)
        return LinesWidthClass::compact;
    if (width < kWideFrom)
        return LinesWidthClass::stacked;
    return LinesWidthClass::wide;
}

LineRow *LinesCard::rowFor(qint64 uid) const
{
    const auto it = _rows.find(uid);
    return it == _rows.end() ? nullptr : it->second;
}

QList<LineRow *> LinesCard::rows() const
{
    QList<LineRow *> out;
    for (qint64 uid : _order)
        out << rowFor(uid);
    return out;
}

bool LinesCard::showsHeader() const
{
    return _class == LinesWidthClass::wide;
}

LineDraft *LinesCard::append(int kind)
{
    LineDraft *line = _form.addLine(LineKind(kind));
    if (LineRow *row = line ? rowFor(line->uid) : nullptr; row && LineKind(kind) == LineKind::product)
        row->focusFirst();
    return line;
}

QString LinesCard::discountError() const
{
    return _discountMessage ? _discountMessage->text() : QString();
}

QWidget *LinesCard::makeHeader()
{
    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, style::theme(this).tableHeaderFill);
    header->setPalette(pal);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(8, 6, 12, 6);
    row->setSpacing(style::kRowGap);
    row->addSpacing(20);
    row->addWidget(new LinesHeaderCell(pv::tr(QStringLiteral("Produit / Description")), std::nullopt, false, header),
                   1);
    _headerQty = new LinesHeaderCell(pv::tr(QStringLiteral("Qté")), 70, false, header);
    row->addWidget(_headerQty);
    // One cell per price mode; the form's mode shows one of them.
    for (const bool ttc : {false, true}) {
        auto *cell = new LinesHeaderCell(pv::tr(ttc ? QStringLiteral("Prix unitaire TTC") : QStringLiteral("Prix unitaire HT")),
                                         136, false, header);
        cell->setObjectName(ttc ? QStringLiteral("headerPriceTtc") : QStringLiteral("headerPriceHt"));
        row->addWidget(cell);
    }
    row->addWidget(new LinesHeaderCell(pv::tr(QStringLiteral("TVA")), 90, false, header));
    row->addWidget(new LinesHeaderCell(pv::tr(QStringLiteral("Réduction")), 96, false, header));
    for (const bool ttc : {false, true}) {
        auto *cell = new LinesHeaderCell(pv::tr(ttc ? QStringLiteral("Total TTC") : QStringLiteral("Total HT")), 116,
                                         true, header);
        cell->setObjectName(ttc ? QStringLiteral("headerTotalTtc") : QStringLiteral("headerTotalHt"));
        row->addWidget(cell);
    }
    row->addSpacing(LineRow::kActionsWidth);
    return header;
}

QWidget *LinesCard::makeDiscountBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(PvLabel::translated(QStringLiteral("Remise globale"),
                                       [](const PvTheme &t) { return PvText::s13(t.text, 600); }, 1, bar));
    QPointer<LinesCard> self(this);
    auto apply = [self] {
        if (!self)
            return;
        const auto error = self->_form.applyGlobalDiscount();
        self->_discountMessage->setText(error.value_or(QString()));
        self->_discountMessage->setVisible(error.has_value());
    };
    PvTextFieldOptions o;
    o.hint = QStringLiteral("0");
    o.dense = true;
    o.initialValue = _form.globalDiscount.text();
    o.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    o.suffixText = _form.globalDiscountInEur ? QStringLiteral("€") : QStringLiteral("%");
    o.onChanged = [self](const QString &text) {
        if (self)
            self->_form.globalDiscount.setText(text);
    };
    o.onSubmitted = [apply](const QString &) { apply(); };
    auto *field = new PvTextField(std::move(o), bar);
    field->setObjectName(QStringLiteral("globalDiscount"));
    field->setFixedWidth(120);
    row->addWidget(field);
    PvButtonOptions look;
    look.variant = PvButtonVariant::outline;
    look.size = PvButtonSize::sm;
    row->addWidget(new PvButton(QStringLiteral("Appliquer à toutes les lignes"), apply, look, bar));
    _discountMessage = new QLabel(bar);
    _discountMessage->setTextFormat(Qt::PlainText);
    QPalette pal = _discountMessage->palette();
    pal.setColor(QPalette::WindowText, style::negative(this));
    _discountMessage->setPalette(pal);
    _discountMessage->hide();
    row->addWidget(_discountMessage);
    row->addStretch(1);
    return bar;
}

// Called on every change of the form: cheap when no line came, went or moved.
void LinesCard::sync()
{
    QList<qint64> order;
    order.reserve(_form.lines.size());
    bool anyProduct = false;
    for (const LineDraft *line : _form.lines) {
        order << line->uid;
        anyProduct = anyProduct || line->kind == LineKind::product;
    }
    if (order != _order) {
        std::map<qint64, LineRow *> kept;
        for (const LineDraft *line : _form.lines) {
            auto it = _rows.find(line->uid);
            if (it != _rows.end()) {
                kept[line->uid] = it->second;
                _rows.erase(it);
            } else {
                auto *row = new LineRow(_form, *const_cast<LineDraft *>(line), _class, _onSave);
                row->setShowQuantity(anyProduct);
                kept[line->uid] = row;
            }
        }
        for (auto &[uid, row] : _rows)
            row->deleteLater();
        _rows = std::move(kept);
        // Place each row at its index; a row already there is not touched.
        for (int i = 0; i < order.size(); ++i) {
            LineRow *row = _rows.at(order.at(i));
            QLayoutItem *here = _rowsBox->itemAt(i);
            if (here && here->widget() == row)
                continue;
            _rowsBox->removeWidget(row);
            _rowsBox->insertWidget(i, row);
        }
        _order = order;
    }
    if (anyProduct != _showQuantity) {
        _showQuantity = anyProduct;
        for (auto &[uid, row] : _rows)
            row->setShowQuantity(anyProduct);
        _headerQty->setVisible(anyProduct);
    }
    const bool ttc = _form.priceMode() == LinePriceMode::ttc;
    if (ttc != _headerTtc) {
        _headerTtc = ttc;
        for (const char *name : {"headerPriceHt", "headerTotalHt"})
            _header->findChild<QWidget *>(QString::fromLatin1(name))->setVisible(!ttc);
        for (const char *name : {"headerPriceTtc", "headerTotalTtc"})
            _header->findChild<QWidget *>(QString::fromLatin1(name))->setVisible(ttc);
    }
    const auto issue = _form.showIssues ? _form.issueFor(QStringLiteral("lines")) : std::nullopt;
    _issue->setText(issue.value_or(QString()));
    _issue->setVisible(issue.has_value());
    _discountBar->setVisible(_form.advancedMode);
    if (_class == LinesWidthClass::compact) {
        const FormTotals t = _form.totals();
        _totalsText->setText(pv::tr(QStringLiteral("HT")) + QLatin1Char(' ') + formatMoney(t.net) + QStringLiteral("   ")
                             + pv::tr(QStringLiteral("TVA")) + QLatin1Char(' ') + formatMoney(t.vat)
                             + QStringLiteral("   ") + pv::tr(QStringLiteral("TTC")) + QLatin1Char(' ')
                             + formatMoney(t.total));
    }
}

void LinesCard::applyClass()
{
    _header->setVisible(showsHeader());
    _totals->setVisible(_class == LinesWidthClass::compact);
    for (auto &[uid, row] : _rows)
        row->setWidthClass(_class);
    sync();
}

QSize LinesCard::minimumSizeHint() const
{
    return QSize(0, QWidget::minimumSizeHint().height());
}

void LinesCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const LinesWidthClass next = widthClassFor(event->size().width());
    if (next != _class) {
        _class = next;
        applyClass();
    }
}

} // namespace pv::documents
