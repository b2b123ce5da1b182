#include "features/documents/form/line_draft.h"

#include "data/models/documents/document_line.h"
#include "features/common/documents/doc_formats.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace pv::documents {

namespace {

qint64 nextUid()
{
    static std::atomic<qint64> counter{0};
    return ++counter;
}

QString fieldText(double value)
{
    return value == 0 ? QString() : numToField(value);
}

} // namespace

double round2(double value) { return DocumentLine::round2(value); }
double round4(double value) { return DocumentLine::round4(value); }

LineAmounts lineAmounts(double quantity, double unitPrice, double discountPercent)
{
    const double q = round2(quantity);
    const double g = q * unitPrice;
    const double d = std::clamp(discountPercent, 0.0, 100.0);
    LineAmounts amounts;
    amounts.discount = d != 0 ? round2(g * d / 100) : 0;
    amounts.gross = round2(g);
    amounts.net = round2(g - amounts.discount);
    return amounts;
}

LineDraft::LineDraft(const LineDraftInit &init, QObject *parent)
    : QObject(parent), uid(nextUid()), kind(init.kind), lineId(init.lineId), productId(init.productId),
      productReference(init.productReference), productCode(init.productCode), title(init.title),
      description(init.descriptionHtml), text(init.textHtml), quantity(numToField(init.quantity)),
      unitPrice(fieldText(init.unitPrice)), discount(fieldText(init.discount)), accountingCode(init.accountingCode),
      accountingCodeId(init.accountingCodeId), accountingCodeLabel(init.accountingCodeLabel),
      costPrice(init.costPrice ? fieldText(*init.costPrice) : QString()), note(init.note), taxRate(init.taxRate),
      attributeId(init.attributeId), vatReasonId(init.vatReasonId),
      vatExemptionArticleId(init.vatExemptionArticleId), vatExemptionMention(init.vatExemptionMention),
      purchaseCategoryId(init.purchaseCategoryId), hideOnPdf(init.hideOnPdf),
      priceModeOverride(init.priceModeOverride), periodStart(init.periodStart), periodEnd(init.periodEnd),
      _discountInEur(init.discountInEur)
{
    for (FormTextField *field : {&title, &description, &text, &quantity, &unitPrice, &discount, &accountingCode,
                                 &costPrice, &note})
        connect(field, &FormTextField::changed, this, &LineDraft::changed);
}

LineDraft::~LineDraft() = default;

double LineDraft::qty() const { return parseDecimal(quantity.text()); }
double LineDraft::price() const { return parseDecimal(unitPrice.text()); }
double LineDraft::disc() const { return std::clamp(parseDecimal(discount.text()), 0.0, 100.0); }

std::optional<double> LineDraft::cost() const
{
    if (costPrice.isBlank())
        return std::nullopt;
    return parseDecimal(costPrice.text());
}

void LineDraft::setDiscountInEur(bool on)
{
    if (_discountInEur == on)
        return;
    _discountInEur = on;
    emit changed();
}

bool LineDraft::isBlank() const
{
    return title.isBlank() && price() == 0 && htmlPlainText(description.text()).isEmpty();
}

LineAmounts LineDraft::_amounts() const { return lineAmounts(qty(), price(), disc()); }

double LineDraft::grossHt() const { return kind == LineKind::product ? _amounts().gross : 0; }
double LineDraft::discountAmount() const { return kind == LineKind::product ? _amounts().discount : 0; }
double LineDraft::totalHt() const { return kind == LineKind::product ? _amounts().net : 0; }

double LineDraft::totalVat() const
{
    return kind == LineKind::product ? round2(totalHt() * taxRate / 100) : 0;
}

double LineDraft::totalTtc() const { return round2(totalHt() + totalVat()); }

double LineDraft::unitTtc() const
{
    const double ht = price();
    if (_typedUnitTtc && _typedUnitHt && *_typedUnitHt == ht)
        return *_typedUnitTtc;
    return round2(ht * (1 + taxRate / 100));
}

std::optional<double> LineDraft::margin() const
{
    const auto c = cost();
    if (!c)
        return std::nullopt;
    return round2(price() - *c);
}

std::optional<double> LineDraft::marginPercent() const
{
    const auto c = cost();
    const double p = price();
    if (!c || p == 0)
        return std::nullopt;
    return round2((p - *c) / p * 100);
}

bool LineDraft::hasAdvancedData() const
{
    return !htmlPlainText(description.text()).isEmpty() || !accountingCode.isBlank() || accountingCodeId
           || !costPrice.isBlank() || !note.isBlank() || hideOnPdf || periodStart || periodEnd
           || purchaseCategoryId;
}

double LineDraft::totalShown(LinePriceMode mode) const
{
    return mode == LinePriceMode::ttc ? totalTtc() : totalHt();
}

double LineDraft::grossShown(LinePriceMode mode) const
{
    const double gross = grossHt();
    return mode == LinePriceMode::ttc ? round2(gross * (1 + taxRate / 100)) : gross;
}

bool LineDraft::unreadable(const FormTextField &field)
{
    return !field.isBlank() && !tryParseDecimal(field.text());
}

void LineDraft::setUnitHt(double value)
{
    _typedUnitTtc.reset();
    _typedUnitHt.reset();
    unitPrice.setText(fieldText(value));
}

void LineDraft::setUnitFromTtc(double value)
{
    const double h = round2(value / (1 + taxRate / 100));
    unitPrice.setText(fieldText(h));
    _typedUnitTtc = value;
    _typedUnitHt = h;
}

void LineDraft::setTotalShown(LinePriceMode mode, double total)
{
    double n = qty();
    if (n == 0)
        n = 1;
    const double k = 1 - disc() / 100;
    if (!(k > 0))
        return;
    if (mode == LinePriceMode::ttc)
        total = total / (1 + taxRate / 100);
    setUnitHt(round4(total / n / k));
}

bool LineDraft::setDiscountPercent(double percent)
{
    if (percent > 100)
        return false;
    discount.setText(percent > 0 ? numToField(round4(percent)) : QString());
    return true;
}

bool LineDraft::setDiscountFromAmount(LinePriceMode mode, double amount)
{
    const double a = grossShown(mode);
    if (a > 0 && amount > a + 0.005)
        return false;
    const double p = a > 0 ? amount / a * 100 : 0;
    discount.setText(p > 0 ? numToField(round4(p)) : QString());
    return true;
}

void LineDraft::dispose()
{
    _disposed = true;
    disconnect();
}

} // namespace pv::documents
