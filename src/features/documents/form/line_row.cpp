#include "features/documents/form/line_row.h"

#include "data/repositories/repositories.h"
#include "features/documents/form/line_drawer.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_cells.h"
#include "features/documents/form/line_draft.h"
#include "features/documents/form/product_picker.h"
#include "features/documents/form/quick_service_form.h"
#include "features/documents/document_type_meta.h"
#include "data/repositories/repositories.h"
#include "core/async/detach.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"
#include "theme/pv_theme_host.h"

#include <QGridLayout>
#include <memory>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace pv::documents {

namespace {

// Keeps a design-system field and a form text in step both ways.
PvTextField *boundField(DocumentFormController &form, FormTextField &text, const QString &hint, bool dense,
                        Qt::Alignment align, QWidget *owner)
{
    PvTextFieldOptions o;
    o.hint = hint;
    o.dense = dense;
    o.initialValue = text.text();
    o.textAlign = align;
    QPointer<DocumentFormController> guard(&form);
    FormTextField *target = &text;
    o.onChanged = [guard, target](const QString &value) {
        if (!guard || value == target->text())
            return;
        target->setText(value);
        guard->touch();
    };
    auto *field = new PvTextField(std::move(o), owner);
    field->input()->setCursorPosition(0); // a narrow field shows the start of its text
    QObject::connect(&text, &FormTextField::changed, field, [field, target] {
        if (field->input()->text() != target->text())
            field->setText(target->text());
    });
    return field;
}

QString rateText(double rate)
{
    return QString::number(rate, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

} // namespace

LineRow::LineRow(DocumentFormController &form, LineDraft &line, LinesWidthClass widthClass,
                 std::function<void()> onSave, QWidget *parent)
    : QWidget(parent), _form(form), _line(&line), _class(widthClass), _onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("lineRow"));
    // Rows keep their own height: spare room never spreads over them, so an
    // added line moves no other row.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An opaque row spares the painter a walk through its cells when the
    // card's other rows repaint.
    setAutoFillBackground(true);
    applyLook();
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, &LineRow::applyLook);
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(8, 6, 12, 6);
    _grid->setHorizontalSpacing(style::kRowGap);
    _grid->setVerticalSpacing(6);

    auto *handle = new PvLabel(QString(QChar(0x2807)), [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 1,
                               this);
    handle->setFixedWidth(20);
    handle->setCursor(Qt::OpenHandCursor);
    handle->setToolTip(pv::tr(QStringLiteral("Glisser pour déplacer")));
    _handle = handle;

    QPointer<LineDraft> guard(&line);
    QPointer<DocumentFormController> formGuard(&form);
    auto *actions = new QWidget(this);
    auto *actionsBox = new QHBoxLayout(actions);
    actionsBox->setContentsMargins(0, 0, 0, 0);
    actionsBox->setSpacing(2);
    PvIconButtonOptions small;
    small.size = 30;
    small.iconSize = 13;
    if (line.kind == LineKind::product) {
        small.tooltip = PV_TR_NOOP(QStringLiteral("Champs avancés"));
        _drawerToggle = new PvIconButton(PvIconData{0xF06E, PvIconData::Font::faSolid}, [formGuard, guard] {
            if (formGuard && guard)
                formGuard->toggleAdvanced(*guard);
        }, small, actions);
        _drawerToggle->setObjectName(QStringLiteral("drawerToggle"));
        actionsBox->addWidget(_drawerToggle);
    } else {
        actionsBox->addSpacing(30 + 2);
    }
    small.tooltip = QStringLiteral("Dupliquer la ligne");
    actionsBox->addWidget(new PvIconButton(PvIconData{0xF0C5, PvIconData::Font::faSolid}, [formGuard, guard] {
        if (formGuard && guard)
            formGuard->duplicateLine(guard);
    }, small, actions));
    small.tooltip = QStringLiteral("Supprimer la ligne");
    actionsBox->addWidget(new PvIconButton(PvIconData{0xF1F8, PvIconData::Font::faSolid}, [formGuard, guard] {
        if (formGuard && guard)
            formGuard->removeLine(guard);
    }, small, actions));
    actions->setFixedWidth(kActionsWidth);
    _actions = actions;

    switch (line.kind) {
    case LineKind::product: {
        _title = boundField(form, line.title, pv::tr(QStringLiteral("Produit ou description")), true,
                            Qt::AlignLeft | Qt::AlignVCenter, this);
        new ProductPicker(_title, linePickerOptions(this, form, line));
        _quantity = boundField(form, line.quantity, QStringLiteral("1"), true, Qt::AlignRight | Qt::AlignVCenter,
                               this);
        _quantity->setFixedWidth(70);
        _price = new LinePriceField(form, line, {}, this);
        _price->setFixedWidth(136);
        // The button opens the menu under itself: it learns its own address once made.
        auto anchor = std::make_shared<QPointer<PvButton>>();
        auto openRates = [formGuard, guard, anchor] {
            QPointer<PvButton> vatGuard = *anchor;
            if (!formGuard || !guard || !vatGuard)
                return;
            PvMenuEntries entries;
            for (const auto &tax : formGuard->refs.taxes) {
                PvMenuItem item;
                item.label = rateText(tax.rate);
                item.selected = tax.rate == guard->taxRate;
                const double rate = tax.rate;
                item.onTap = [formGuard, guard, rate] {
                    if (formGuard && guard)
                        formGuard->setLineTaxRate(*guard, rate);
                };
                entries.push_back(item);
            }
            PvDropdownOptions o;
            o.width = 140;
            (void)PvDropdownMenu::show(vatGuard, std::move(entries), o);
        };
        auto *vat = new PvButton(rateText(line.taxRate), openRates,
                                 PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm}, this);
        *anchor = vat;
        vat->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(&line, &LineDraft::changed, vat, [vat, guard] {
            if (guard)
                vat->setText(rateText(guard->taxRate));
        });
        vat->setFixedWidth(90);
        _vat = vat;
        _discount = new LineDiscountField(form, line, true, std::nullopt, this);
        _discount->setFixedWidth(96);
        _total = new LineTotalField(form, line, true, false, this);
        _total->setFixedWidth(116);
        break;
    }
    case LineKind::section:
        _kindBadge = badge(QStringLiteral("Titre"));
        _title = boundField(form, line.title, pv::tr(QStringLiteral("Titre de section")), true,
                            Qt::AlignLeft | Qt::AlignVCenter, this);
        break;
    case LineKind::text:
        _kindBadge = badge(QStringLiteral("Texte"));
        _title = boundField(form, line.text, pv::tr(QStringLiteral("Texte libre")), true,
                            Qt::AlignLeft | Qt::AlignVCenter, this);
        break;
    case LineKind::pageBreak:
        _kindBadge = badge(QStringLiteral("Saut de page"));
        break;
    }
    arrange();
    if (_drawerToggle) {
        connect(&form, &DocumentFormController::changed, this, &LineRow::followDrawer);
        followDrawer();
    }
}

QWidget *LineRow::badge(const QString &label)
{
    auto *l = PvLabel::translated(label, [](const PvTheme &t) { return PvText::xxs(t.textMuted, 700); }, 1, this);
    return l;
}

void LineRow::applyLook()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, style::theme(this).surface);
    setPalette(pal);
}

QString lineRateText(double rate)
{
    return rateText(rate);
}

ProductPickerOptions linePickerOptions(QWidget *owner, DocumentFormController &form, LineDraft &line)
{
    QPointer<LineDraft> guard(&line);
    QPointer<DocumentFormController> formGuard(&form);
    ProductPickerOptions picking;
    picking.products = form.refs.products;
    picking.showStock = form.refs.stockEnabled;
    picking.onProduct = [formGuard, guard](const Product &product) {
        if (formGuard && guard)
            formGuard->pickProduct(*guard, product);
    };
    picking.onFreeText = [formGuard, guard](const QString &text) {
        if (formGuard && guard)
            formGuard->pickProduct(*guard, std::nullopt, text);
    };
    if (form.type.id() != 7) {
        QPointer<QWidget> ownerGuard(owner);
        picking.onCreateService = [ownerGuard, formGuard, guard](const QString &text) {
            if (ownerGuard && formGuard && guard)
                detach(createServiceForLine(ownerGuard, formGuard, guard, text, Repositories::of(ownerGuard)),
                       QStringLiteral("quick service"));
        };
    }
    return picking;
}

// The drawer opens and closes with the line's flag; the eye says whether
// anything advanced is set while it is closed.
void LineRow::followDrawer()
{
    if (!_line || !_drawerToggle)
        return;
    const bool open = _line->expanded;
    _drawerToggle->setToolTip(open ? pv::tr(QStringLiteral("Masquer les options"))
                                   : pv::tr(QStringLiteral("Description, PCMN, catégorie...")));
    _drawerToggle->setProperty("advancedData", _line->hasAdvancedData());
    if (open && !_drawer) {
        auto *host = new QWidget(this);
        auto *box = new QVBoxLayout(host);
        // Under the title, past the drag handle.
        box->setContentsMargins(36 - 8, 0, 0, 6);
        box->addWidget(new LineAdvancedDrawer(_form, *_line, Repositories::of(this), false, host));
        _drawer = host;
        _grid->addWidget(_drawer, 10, 0, 1, -1);
    }
    if (_drawer)
        _drawer->setVisible(open);
}

void LineRow::setWidthClass(LinesWidthClass widthClass)
{
    if (widthClass == _class)
        return;
    _class = widthClass;
    arrange();
}

void LineRow::setShowQuantity(bool show)
{
    if (show == _showQuantity)
        return;
    _showQuantity = show;
    arrange();
}

void LineRow::focusFirst()
{
    if (_title)
        _title->input()->setFocus(Qt::OtherFocusReason);
}

// The cells stay the same widgets: only their places in the grid change.
void LineRow::arrange()
{
    const QList<QWidget *> cells{_handle, _kindBadge, _title, _quantity, _price, _vat, _discount, _total, _actions};
    for (QWidget *w : cells)
        if (w)
            _grid->removeWidget(w);
    if (_drawer)
        _grid->removeWidget(_drawer);
    for (int c = 0; c < _grid->columnCount(); ++c)
        _grid->setColumnStretch(c, 0);
    if (_drawer)
        _grid->addWidget(_drawer, 10, 0, 1, -1);
    const bool product = _line && _line->kind == LineKind::product;
    if (_quantity)
        _quantity->setVisible(_showQuantity);
    if (!product) {
        int col = 0;
        _grid->addWidget(_handle, 0, col++);
        _grid->addWidget(_kindBadge, 0, col++);
        if (_title)
            _grid->addWidget(_title, 0, col++);
        else
            _grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, col++);
        _grid->setColumnStretch(col - 1, 1);
        _grid->addWidget(_actions, 0, col);
        return;
    }
    if (_class == LinesWidthClass::wide) {
        _quantity->setFixedWidth(70);
        _price->setFixedWidth(136);
        _vat->setFixedWidth(90);
        _discount->setFixedWidth(96);
        _total->setFixedWidth(116);
        int col = 0;
        _grid->addWidget(_handle, 0, col++);
        _grid->addWidget(_title, 0, col);
        _grid->setColumnStretch(col++, 1);
        _grid->addWidget(_quantity, 0, col++);
        _grid->addWidget(_price, 0, col++);
        _grid->addWidget(_vat, 0, col++);
        _grid->addWidget(_discount, 0, col++);
        _grid->addWidget(_total, 0, col++);
        _grid->addWidget(_actions, 0, col);
        return;
    }
    // Stacked and compact: the title on its own row, the numbers below it.
    for (QWidget *w : {static_cast<QWidget *>(_quantity), static_cast<QWidget *>(_price), _vat,
                       static_cast<QWidget *>(_discount), static_cast<QWidget *>(_total)}) {
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    _grid->addWidget(_handle, 0, 0);
    _grid->addWidget(_title, 0, 1, 1, _class == LinesWidthClass::stacked ? 5 : 2);
    _grid->addWidget(_actions, 0, _class == LinesWidthClass::stacked ? 6 : 3);
    if (_class == LinesWidthClass::stacked) {
        _grid->addWidget(_quantity, 1, 1);
        _grid->addWidget(_price, 1, 2);
        _grid->addWidget(_vat, 1, 3);
        _grid->addWidget(_discount, 1, 4);
        _grid->addWidget(_total, 1, 5);
        for (int c = 1; c <= 5; ++c)
            _grid->setColumnStretch(c, 1);
    } else {
        _grid->addWidget(_quantity, 1, 1);
        _grid->addWidget(_price, 1, 2);
        _grid->addWidget(_vat, 2, 1);
        _grid->addWidget(_discount, 2, 2);
        _grid->addWidget(_total, 3, 1, 1, 2);
        _grid->setColumnStretch(1, 1);
        _grid->setColumnStretch(2, 1);
    }
}

void LineRow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && _onSave) {
        _onSave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LineRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(style::theme(this).divider);
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}

} // namespace pv::documents
