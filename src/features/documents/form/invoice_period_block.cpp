#include "features/documents/form/invoice_period_block.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/invoice_period_presets.h"
#include "features/documents/form/ogm.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"
#include "ui/components/text_field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// A date edit that can also hold no date: its minimum stands for none.
const QDate kNoDate(2000, 1, 1);

QDateEdit *dateEdit(QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral("jj-mm-aaaa"));
    edit->setDate(kNoDate);
    return edit;
}

std::optional<QDateTime> dateOf(const QDateEdit *edit)
{
    if (edit->date() == kNoDate)
        return std::nullopt;
    return QDateTime(edit->date(), QTime(0, 0));
}


} // namespace

InvoicePeriodBlock::InvoicePeriodBlock(DocumentFormController &form, QWidget *parent) : QWidget(parent), _form(form)
{
    const PvTheme &t = style::theme(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    _header = new QWidget(this);
    auto *head = new QHBoxLayout(_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new PvIcon(PvIconData{0xE429}, 18, t.textSecondary));
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Mode avancé")), PvText::sm(t.text, 600)));
    _summary = plainLabel(QString(), PvText::xs(t.textMuted));
    head->addWidget(_summary, 1);
    _chevron = plainLabel(QString(), PvText::sm(t.textSecondary, 700));
    head->addWidget(_chevron);
    _header->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_header);
    _body = buildBody();
    layout->addWidget(_body);
    connect(&form, &DocumentFormController::changed, this, &InvoicePeriodBlock::refresh);
    refresh();
}

bool InvoicePeriodBlock::showsOrderReference() const { return _form.showsCustomerOrderRef(); }
bool InvoicePeriodBlock::showsPeriod() const { return _form.showsInvoicePeriod(); }

QWidget *InvoicePeriodBlock::buildBody()
{
    const PvTheme &t = style::theme(this);
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(10);

    const bool purchase = _form.type.id() == 7;
    v->addWidget(plainLabel(pv::tr(QStringLiteral("Communication structurée")), PvText::xs(t.textSecondary, 600)));
    _communication = new QLineEdit(body);
    _communication->setPlaceholderText(QStringLiteral("000/0000/00000"));
    _communication->setReadOnly(!purchase);
    if (purchase)
        connect(_communication, &QLineEdit::textEdited, this, [this](const QString &text) {
            const QString masked = Ogm::mask(text);
            _communication->setText(masked);
            _communication->setCursorPosition(int(masked.size()));
            _form.communicationEdit.setText(masked);
            _form.touch();
        });
    v->addWidget(_communication);

    if (showsOrderReference()) {
        PvTextFieldOptions o;
        o.label = QStringLiteral("Réf. commande client");
        o.hint = QStringLiteral("Ex. : PO-2026-0451");
        o.helper = QStringLiteral("Numéro de commande de votre client (Peppol, champ OrderReference). Facultatif, 200 "
                                  "caractères max.");
        o.maxLength = 200;
        o.initialValue = _form.customerOrderReference.text();
        _orderRef = new PvTextField(o, body);
        connect(_orderRef->input(), &QLineEdit::textEdited, this, [this](const QString &text) {
            _form.customerOrderReference.setText(text);
            _form.touch();
        });
        v->addWidget(_orderRef);
    }

    if (showsPeriod()) {
        _period = new QWidget(body);
        auto *p = new QVBoxLayout(_period);
        p->setContentsMargins(0, 0, 0, 0);
        p->addWidget(plainLabel(pv::tr(QStringLiteral("Période de facturation")), PvText::xs(t.textSecondary, 600)));
        p->addWidget(plainLabel(pv::tr(QStringLiteral("Période couverte par la facture (Peppol BG-14). Facultatif.")),
                           PvText::xs(t.textMuted)));
        auto *grid = new QGridLayout;
        _start = dateEdit(_period);
        _end = dateEdit(_period);
        _code = new QComboBox(_period);
        _code->addItem(pv::tr(QStringLiteral("Aucun")), QString());
        _code->addItem(pv::tr(QStringLiteral("Date de la facture")), QStringLiteral("3"));
        _code->addItem(pv::tr(QStringLiteral("Date de livraison")), QStringLiteral("35"));
        _code->addItem(pv::tr(QStringLiteral("Date de paiement")), QStringLiteral("432"));
        grid->addWidget(plainLabel(pv::tr(QStringLiteral("Du")), PvText::xs(t.textSecondary)), 0, 0);
        grid->addWidget(plainLabel(pv::tr(QStringLiteral("Au")), PvText::xs(t.textSecondary)), 0, 1);
        grid->addWidget(plainLabel(pv::tr(QStringLiteral("Code de date de TVA (facultatif)")), PvText::xs(t.textSecondary)),
                        0, 2);
        grid->addWidget(_start, 1, 0);
        grid->addWidget(_end, 1, 1);
        grid->addWidget(_code, 1, 2);
        p->addLayout(grid);
        connect(_start, &QDateEdit::dateChanged, this, [this] {
            if (!_writing)
                _form.setInvoicePeriod(dateOf(_start), _form.invoicePeriodEnd);
        });
        connect(_end, &QDateEdit::dateChanged, this, [this] {
            if (!_writing)
                _form.setInvoicePeriod(_form.invoicePeriodStart, dateOf(_end));
        });
        connect(_code, &QComboBox::activated, this, [this](int index) {
            const QString code = _code->itemData(index).toString();
            _form.setInvoicePeriodCode(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
        });
        _error = plainLabel(QString(), PvText::xs(style::negative(this)));
        _error->setWordWrap(true);
        p->addWidget(_error);
        auto *chips = new QHBoxLayout;
        const char *presets[] = {PV_TR_NOOP("Mois courant"), PV_TR_NOOP("Mois précédent"),
                                 PV_TR_NOOP("Trimestre courant"), PV_TR_NOOP("Trimestre précédent")};
        for (int i = 0; i < 4; ++i) {
            auto *chip = new QPushButton(pv::tr(QString::fromUtf8(presets[i])), _period);
            chip->setCursor(Qt::PointingHandCursor);
            connect(chip, &QPushButton::clicked, this, [this, i] { _form.applyInvoicePeriodPreset(i); });
            chips->addWidget(chip);
        }
        auto *clear = new QPushButton(pv::tr(QStringLiteral("Effacer")), _period);
        connect(clear, &QPushButton::clicked, this, [this] { _form.setInvoicePeriod(std::nullopt, std::nullopt); });
        chips->addWidget(clear);
        chips->addStretch();
        _clear = clear;
        p->addLayout(chips);
        v->addWidget(_period);
    }
    return body;
}

bool InvoicePeriodBlock::isOpen() const
{
    if (_expanded)
        return *_expanded;
    return (showsPeriod() && (_form.invoicePeriodStart || _form.invoicePeriodEnd))
           || (showsOrderReference() && !_form.customerOrderReference.isBlank()) || _form.communicationError();
}

void InvoicePeriodBlock::toggle()
{
    _expanded = !isOpen();
    refresh();
}

QString InvoicePeriodBlock::summary() const
{
    if (isOpen())
        return {};
    if (showsOrderReference() && !_form.customerOrderReference.isBlank())
        return _form.customerOrderReference.text().trimmed();
    if (showsPeriod() && (_form.invoicePeriodStart || _form.invoicePeriodEnd)) {
        const auto side = [](const std::optional<QDateTime> &d) {
            return d ? fmtDate(d) : QStringLiteral("…");
        };
        return side(_form.invoicePeriodStart) + QStringLiteral(" → ") + side(_form.invoicePeriodEnd);
    }
    return {};
}

QString InvoicePeriodBlock::errorText() const
{
    const auto day = [](const std::optional<QDateTime> &d) {
        return d ? std::optional<QDate>(d->date()) : std::nullopt;
    };
    if (InvoicePeriodPresets::endBeforeStart(day(_form.invoicePeriodStart), day(_form.invoicePeriodEnd)))
        return pv::tr(QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    if (_form.showIssues)
        if (const auto issue = _form.issueFor(QStringLiteral("invoice_period")))
            return *issue;
    return {};
}

void InvoicePeriodBlock::refresh()
{
    const bool open = isOpen();
    _body->setVisible(open);
    _summary->setText(summary());
    _chevron->setText(open ? QStringLiteral("⌃") : QStringLiteral("⌄"));
    const bool purchase = _form.type.id() == 7;
    if (purchase) {
        if (_communication->text() != _form.communicationEdit.text())
            _communication->setText(_form.communicationEdit.text());
    } else {
        const QString wire = _form.communication.text().trimmed();
        _communication->setText(wire.isEmpty() ? pv::tr(QStringLiteral("Générée automatiquement à l'enregistrement"))
                                               : wire);
    }
    if (_period) {
        _writing = true;
        _start->setDate(_form.invoicePeriodStart ? _form.invoicePeriodStart->date() : kNoDate);
        _end->setDate(_form.invoicePeriodEnd ? _form.invoicePeriodEnd->date() : kNoDate);
        _code->setCurrentIndex(std::max(0, _code->findData(_form.invoicePeriodCode.value_or(QString()))));
        _writing = false;
        const QString error = errorText();
        _error->setText(error);
        _error->setVisible(!error.isEmpty());
        _clear->setVisible(_form.invoicePeriodStart || _form.invoicePeriodEnd);
    }
}

void InvoicePeriodBlock::mouseReleaseEvent(QMouseEvent *event)
{
    if (_header->geometry().contains(event->position().toPoint()))
        toggle();
}

void InvoicePeriodBlock::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(t.border);
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace pv::documents
