#include "features/documents/form/summary_card.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"
#include "ui/components/count_up.h"
#include "ui/components/icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv::documents {

namespace {


QString rateKey(double rate)
{
    return numToField(rate);
}

// The grand total block, on the accent gradient.
class GrandTotal : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, t.accent);
        gradient.setColorAt(1, t.accent.darker(125));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(rect(), 12, 12);
    }
};

} // namespace

SummaryCard::SummaryCard(DocumentFormController &form, QList<QWidget *> actions, QWidget *parent)
    : QWidget(parent), _form(form)
{
    const PvTheme &t = style::theme(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::kCardPadding, style::kCardPadding, style::kCardPadding, style::kCardPadding);
    layout->setSpacing(style::kRowGap);

    auto *head = new QHBoxLayout;
    head->addWidget(new PvIcon(PvIconData{0xF071}, 18, t.accent));
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Résumé")), PvText::base(t.text, 700)));
    head->addStretch();
    _header = plainLabel(QString(), PvText::xs(t.textMuted));
    head->addWidget(_header);
    layout->addLayout(head);

    layout->addWidget(amountRow(pv::tr(QStringLiteral("Sous-total HT")), &_subtotal));
    _discountRows = new QWidget;
    auto *discounts = new QVBoxLayout(_discountRows);
    discounts->setContentsMargins(0, 0, 0, 0);
    discounts->setSpacing(style::kRowGap);
    QLabel *discountLabel = nullptr;
    discounts->addWidget(amountRow(pv::tr(QStringLiteral("Remise")), &_discount, &discountLabel));
    discounts->addWidget(amountRow(pv::tr(QStringLiteral("Net HT")), &_net));
    layout->addWidget(_discountRows);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(t.divider.name(QColor::HexArgb)));
    layout->addWidget(divider);

    auto *vatBox = new QWidget;
    _vatRows = new QVBoxLayout(vatBox);
    _vatRows->setContentsMargins(0, 0, 0, 0);
    _vatRows->setSpacing(style::kRowGap);
    layout->addWidget(vatBox);
    _vatTotalRow = amountRow(pv::tr(QStringLiteral("Total TVA")), &_vatTotal);
    layout->addWidget(_vatTotalRow);

    auto *grand = new GrandTotal;
    auto *grandLayout = new QHBoxLayout(grand);
    grandLayout->setContentsMargins(16, 12, 16, 12);
    auto *titles = new QVBoxLayout;
    titles->addWidget(plainLabel(pv::tr(QStringLiteral("TOTAL TTC")), PvText::xs(style::onAccent(this), 700)));
    _currency = plainLabel(QString(), PvText::xxs(style::onAccentMuted(this)));
    titles->addWidget(_currency);
    grandLayout->addLayout(titles);
    grandLayout->addStretch();
    _total = new PvCountUp(0, [](double v) { return fmtMoney(v); }, PvText::xl(style::onAccent(this)), 600,
                           Qt::AlignRight | Qt::AlignVCenter);
    grandLayout->addWidget(_total);
    layout->addWidget(grand);

    _paidRows = new QWidget;
    auto *paid = new QVBoxLayout(_paidRows);
    paid->setContentsMargins(0, 0, 0, 0);
    paid->setSpacing(style::kRowGap);
    paid->addWidget(amountRow(pv::tr(QStringLiteral("Déjà payé")), &_paid));
    paid->addWidget(amountRow(pv::tr(QStringLiteral("Restant dû")), &_due));
    layout->addWidget(_paidRows);

    _mentionBox = new QWidget;
    _mentionBox->setObjectName(QStringLiteral("mention"));
    const PvBannerTone tone = style::notice(this);
    _mentionBox->setStyleSheet(QStringLiteral("#mention{background:%1;border-radius:10px;}")
                                   .arg(tone.background.name(QColor::HexArgb)));
    auto *mention = new QVBoxLayout(_mentionBox);
    mention->addWidget(plainLabel(pv::tr(QStringLiteral("Mention légale TVA")), PvText::xs(tone.title, 700)));
    _mention = plainLabel(QString(), PvText::xs(tone.message));
    _mention->setWordWrap(true);
    mention->addWidget(_mention);
    layout->addWidget(_mentionBox);

    if (!actions.isEmpty()) {
        layout->addSpacing(16);
        for (QWidget *action : actions)
            layout->addWidget(action);
    }
    layout->addStretch();
    discountLabel->setPalette([&] {
        QPalette palette = discountLabel->palette();
        palette.setColor(QPalette::WindowText, style::positive(this));
        return palette;
    }());
    connect(&form, &DocumentFormController::changed, this, &SummaryCard::refresh);
    refresh();
}

QWidget *SummaryCard::amountRow(const QString &label, PvCountUp **value, QLabel **labelOut)
{
    const PvTheme &t = style::theme(this);
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    QLabel *text = plainLabel(label, PvText::sm(t.textSecondary));
    h->addWidget(text);
    h->addStretch();
    *value = new PvCountUp(0, [](double v) { return fmtMoney(v); }, PvText::sm(t.text, 600), 500,
                           Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(*value);
    if (labelOut)
        *labelOut = text;
    return row;
}

std::optional<double> SummaryCard::paidAmount() const
{
    return asDoubleOrNull(firstOf(_form.editMap, {"total_paid", "paid_amount", "amount_paid"}));
}

QString SummaryCard::headerText() const
{
    int count = 0;
    for (const LineDraft *line : _form.lines)
        if (line->kind == LineKind::product && !line->isBlank())
            ++count;
    const FormTotals totals = _form.totals();
    return pv::trN(count, QStringLiteral("{lineCount} ligne · qté {quantity}"),
                   QStringLiteral("{lineCount} lignes · qté {quantity}"),
                   {{QStringLiteral("lineCount"), count}, {QStringLiteral("quantity"), numToField(totals.quantity)}});
}

QStringList SummaryCard::vatLabels() const { return _vatLabels; }
bool SummaryCard::showsDiscount() const { return !_discountRows->isHidden(); }
bool SummaryCard::showsPaid() const { return !_paidRows->isHidden(); }
bool SummaryCard::showsMention() const { return !_mentionBox->isHidden(); }

void SummaryCard::rebuildVat()
{
    const FormTotals totals = _form.totals();
    QList<double> rates;
    for (const auto &[rate, vat] : totals.vatByRate)
        rates << rate;
    if (rates != _rates || _vatValues.isEmpty()) {
        // The set of rates changed: only then are the VAT rows made again.
        while (QLayoutItem *item = _vatRows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        _vatValues.clear();
        _vatLabels.clear();
        _rates = rates;
        if (rates.isEmpty()) {
            PvCountUp *value = nullptr;
            _vatLabels << pv::tr(QStringLiteral("TVA"));
            _vatRows->addWidget(amountRow(_vatLabels.last(), &value));
            _vatValues << value;
        }
        for (double rate : rates) {
            PvCountUp *value = nullptr;
            _vatLabels << pv::tr(QStringLiteral("TVA {key} %"), {{QStringLiteral("key"), rateKey(rate)}});
            _vatRows->addWidget(amountRow(_vatLabels.last(), &value));
            _vatValues << value;
        }
    }
    for (int i = 0; i < int(totals.vatByRate.size()); ++i)
        _vatValues[i]->setValue(totals.vatByRate[size_t(i)].second);
    if (totals.vatByRate.empty())
        _vatValues.first()->setValue(0);
}

void SummaryCard::refresh()
{
    const FormTotals totals = _form.totals();
    _header->setText(headerText());
    _subtotal->setValue(totals.subtotal);
    _discountRows->setVisible(totals.discount > 0);
    _discount->setValue(-totals.discount);
    _net->setValue(totals.net);
    rebuildVat();
    _vatTotalRow->setVisible(totals.vatByRate.size() >= 2);
    _vatTotal->setValue(totals.vat);
    _currency->setText(_form.currency);
    _total->setValue(totals.total);
    const auto paid = paidAmount();
    _paidRows->setVisible(paid.has_value());
    if (paid) {
        _paid->setValue(*paid);
        _due->setValue(std::max(0.0, totals.total - *paid));
    }
    const auto reason = _form.vatReason();
    const QString mention = _form.legalMention();
    _mentionBox->setVisible(reason && !reason->taxIncluded && !mention.isEmpty());
    _mention->setText(mention);
}

void SummaryCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(t.border);
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style::kCardRadius, style::kCardRadius);
}

} // namespace pv::documents
