// Line operations of the form: adding, filling from a product, moving,
// duplicating, VAT rate, global discount and the two form modes.
#include "features/documents/form/document_form_controller.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/form/document_draft_store.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace pv::documents {

double DocumentFormController::defaultTaxRate() const
{
    return zeroVatRegime() ? 0 : refs.defaultTaxRate();
}

LineDraft *DocumentFormController::_newProductLine() const
{
    LineDraftInit init;
    init.taxRate = defaultTaxRate();
    if (!refs.lineAttributes.isEmpty())
        init.attributeId = refs.lineAttributes.first().id;
    if (zeroVatRegime()) {
        init.vatReasonId = vatReasonId;
        init.vatExemptionArticleId = vatExemptionArticleId;
        if (!vatExemptionMention.isBlank())
            init.vatExemptionMention = vatExemptionMention.text().trimmed();
    }
    return new LineDraft(init);
}

LineDraft *DocumentFormController::_adopt(LineDraft *line, std::optional<int> at)
{
    line->setParent(this);
    if (at && *at >= 0 && *at < lines.size())
        lines.insert(*at, line);
    else
        lines << line;
    return line;
}

LineDraft *DocumentFormController::addProductLine()
{
    return addLine(LineKind::product);
}

LineDraft *DocumentFormController::addLine(LineKind kind, std::optional<int> at)
{
    LineDraft *line = nullptr;
    if (kind == LineKind::product) {
        line = _newProductLine();
    } else {
        LineDraftInit init;
        init.kind = kind;
        init.taxRate = defaultTaxRate();
        line = new LineDraft(init);
    }
    _adopt(line, at);
    touch();
    return line;
}

void DocumentFormController::pickProduct(LineDraft &line, const std::optional<Product> &product,
                                         const QString &freeText)
{
    if (!product) {
        line.productId.reset();
        line.productReference.reset();
        line.productCode.reset();
        line.title.setText(freeText);
        touch();
        return;
    }
    line.productId = product->id;
    line.productReference = product->reference;
    line.productCode = product->productCode;
    line.title.setText(product->name);
    line.unitPrice.setText(numToField(product->salePrice));
    if (product->buyPrice && *product->buyPrice > 0)
        line.costPrice.setText(numToField(*product->buyPrice));
    if (product->description && !htmlPlainText(*product->description).isEmpty()
        && htmlPlainText(line.description.text()).isEmpty())
        line.description.setText(*product->description);
    std::optional<double> rate;
    if (product->tax)
        rate = product->tax->rate;
    else
        rate = asDoubleOrNull(field(field(product->raw.get(), "tax"), "rate"));
    if (rate && !zeroVatRegime())
        line.taxRate = *rate;
    touch();
}

void DocumentFormController::removeLine(LineDraft *line)
{
    if (!lines.removeOne(line))
        return;
    _retire(line);
    if (lines.isEmpty())
        _adopt(_newProductLine());
    touch();
}

void DocumentFormController::moveLine(int from, int to)
{
    if (from < 0 || from >= lines.size())
        return;
    LineDraft *line = lines.takeAt(from);
    const int target = std::clamp(from < to ? to - 1 : to, 0, int(lines.size()));
    lines.insert(target, line);
    touch();
}

void DocumentFormController::duplicateLine(LineDraft *line)
{
    const int index = int(lines.indexOf(line));
    LineDraft *copy = line->duplicate();
    _adopt(copy, index < 0 ? 0 : index + 1);
    touch();
}

void DocumentFormController::toggleAdvanced(LineDraft &line)
{
    line.expanded = !line.expanded;
    _notify();
}

void DocumentFormController::setLineTaxRate(LineDraft &line, double rate)
{
    // The cash journal's line keeps its own rules for its amounts.
    if (modeFor(line) == LinePriceMode::ttc && typeid(line) == typeid(LineDraft)) {
        const double shown = line.unitTtc();
        line.taxRate = rate;
        line.setUnitFromTtc(shown);
    } else {
        line.taxRate = rate;
    }
    touch();
}

std::optional<QString> DocumentFormController::applyGlobalDiscount()
{
    // A typed value that does not read as a number is reported, never spread
    // over the lines as 0 (which would wipe their discounts).
    const QString typed = globalDiscount.text();
    std::optional<double> read = typed.trimmed().isEmpty() ? std::optional<double>(0) : tryParseDecimal(typed);
    if (!read || !std::isfinite(*read))
        return pv::tr(QStringLiteral("Remise globale invalide."));
    double v = *read;
    if (globalDiscountInEur) {
        const double subtotal = totals().subtotal;
        v = subtotal > 0 ? round2(v / subtotal * 100) : 0;
    }
    const double p = std::clamp(v, 0.0, 100.0);
    QString text;
    if (p != 0)
        text = p == std::floor(p) ? QString::number(qint64(p)) : numToField(p);
    for (LineDraft *line : lines)
        if (line->kind == LineKind::product)
            line->discount.setText(text);
    touch();
    return std::nullopt;
}

void DocumentFormController::resetConditions()
{
    conditions.setText(defaultConditions());
    touch();
}

void DocumentFormController::setAdvancedMode(bool on)
{
    advancedMode = on;
    _notify();
    DocumentDraftStore::setAdvancedMode(on);
}

} // namespace pv::documents
