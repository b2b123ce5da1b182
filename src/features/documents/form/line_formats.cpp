// The request, draft and server forms of a line, and its copy.
#include "features/documents/form/line_draft.h"

#include "data/models/documents/document_line.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QRegularExpression>

namespace pv::documents {

namespace {

Json dateOrNull(const std::optional<QDate> &date)
{
    return date ? Json(apiDate(*date).toStdString()) : Json(nullptr);
}

std::optional<QDate> dateOf(const Json &value)
{
    const auto dateTime = asDateTime(value);
    if (!dateTime)
        return std::nullopt;
    return dateTime->date();
}

const char *kindName(LineKind kind)
{
    switch (kind) {
    case LineKind::section: return "section";
    case LineKind::text: return "text";
    case LineKind::pageBreak: return "pageBreak";
    case LineKind::product: break;
    }
    return "product";
}

void putIfSet(Json &map, const char *key, const std::optional<qint64> &value)
{
    if (value)
        map[key] = *value;
}

} // namespace

QString LineDraft::sectionHtml(const QString &title)
{
    QString escaped = title.trimmed();
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return QStringLiteral("<p><strong>") + escaped + QStringLiteral("</strong></p>");
}

Json LineDraft::toJson() const
{
    Json map = Json::object();
    putIfSet(map, "id", lineId);
    switch (kind) {
    case LineKind::pageBreak:
        map["type"] = "page_break";
        map["page_break"] = true;
        return map;
    case LineKind::text:
        map["type"] = "text";
        map["text"] = text.text().toStdString();
        return map;
    case LineKind::section:
        map["type"] = "text";
        map["text"] = sectionHtml(title.text()).toStdString();
        return map;
    case LineKind::product:
        break;
    }
    const double p = price();
    const double d = disc();
    map["type"] = "product";
    putIfSet(map, "product_id", productId);
    map["description"] = titleText().toStdString();
    map["product_name"] = titleText().toStdString();
    map["details"] = description.text().toStdString();
    map["quantity"] = qty();
    map["unit_price"] = p;
    map["sale_price"] = p;
    map["tax_rate"] = taxRate;
    map["discount"] = d;
    if (d > 0)
        map["discount_percent"] = d;
    putIfSet(map, "attribute_id", attributeId);
    map["accounting_code_id"] = jsonOrNull(accountingCodeId);
    const QString code = accountingCode.text().trimmed();
    map["accounting_code"] = code.isEmpty() ? Json(nullptr) : Json(code.toStdString());
    map["purchase_category_id"] = jsonOrNull(purchaseCategoryId);
    putIfSet(map, "vat_reason_id", vatReasonId);
    putIfSet(map, "vat_exemption_article_id", vatExemptionArticleId);
    if (vatExemptionMention && !vatExemptionMention->isEmpty())
        map["vat_exemption_mention"] = vatExemptionMention->toStdString();
    map["purchase_price"] = jsonOrNull(cost());
    map["internal_note"] = note.text().trimmed().toStdString();
    map["hide_on_pdf"] = hideOnPdf;
    map["period_start"] = dateOrNull(periodStart);
    map["period_end"] = dateOrNull(periodEnd);
    map["total_ht"] = totalHt();
    return map;
}

Json LineDraft::toDraft() const
{
    Json map = Json::object();
    map["kind"] = kindName(kind);
    map["line_id"] = jsonOrNull(lineId);
    map["product_id"] = jsonOrNull(productId);
    map["product_reference"] = jsonOrNull(productReference);
    map["product_code"] = jsonOrNull(productCode);
    map["title"] = title.text().toStdString();
    map["description_html"] = description.text().toStdString();
    map["text_html"] = text.text().toStdString();
    map["quantity"] = qty();
    map["unit_price"] = price();
    map["tax_rate"] = taxRate;
    map["discount"] = disc();
    map["attribute_id"] = jsonOrNull(attributeId);
    map["vat_reason_id"] = jsonOrNull(vatReasonId);
    map["vat_exemption_article_id"] = jsonOrNull(vatExemptionArticleId);
    map["vat_exemption_mention"] = jsonOrNull(vatExemptionMention);
    map["accounting_code"] = accountingCode.text().toStdString();
    map["accounting_code_id"] = jsonOrNull(accountingCodeId);
    map["accounting_code_label"] = jsonOrNull(accountingCodeLabel);
    map["cost_price"] = jsonOrNull(cost());
    map["purchase_category_id"] = jsonOrNull(purchaseCategoryId);
    map["note"] = note.text().toStdString();
    map["hide_on_pdf"] = hideOnPdf;
    map["price_mode"] = priceModeOverride ? Json(*priceModeOverride == LinePriceMode::ttc ? "ttc" : "ht")
                                          : Json(nullptr);
    map["discount_in_eur"] = discountInEur();
    map["period_start"] = dateOrNull(periodStart);
    map["period_end"] = dateOrNull(periodEnd);
    return map;
}

LineDraft *LineDraft::fromDraft(const Json &map, QObject *parent)
{
    LineDraftInit init;
    const QString kind = asText(field(map, "kind"));
    init.kind = kind == QLatin1String("section") ? LineKind::section
                : kind == QLatin1String("text")  ? LineKind::text
                : kind == QLatin1String("pageBreak") ? LineKind::pageBreak
                                                     : LineKind::product;
    init.lineId = asIntOrNull(field(map, "line_id"));
    init.productId = asIntOrNull(field(map, "product_id"));
    init.attributeId = asIntOrNull(field(map, "attribute_id"));
    init.vatReasonId = asIntOrNull(field(map, "vat_reason_id"));
    init.vatExemptionArticleId = asIntOrNull(field(map, "vat_exemption_article_id"));
    init.accountingCodeId = asIntOrNull(field(map, "accounting_code_id"));
    init.purchaseCategoryId = asIntOrNull(field(map, "purchase_category_id"));
    init.productReference = asTextOrNull(field(map, "product_reference"));
    init.productCode = asTextOrNull(field(map, "product_code"));
    init.vatExemptionMention = asTextOrNull(field(map, "vat_exemption_mention"));
    init.accountingCodeLabel = asTextOrNull(field(map, "accounting_code_label"));
    init.title = asText(field(map, "title"));
    init.descriptionHtml = asText(field(map, "description_html"));
    init.textHtml = asText(field(map, "text_html"));
    init.accountingCode = asText(field(map, "accounting_code"));
    init.note = asText(field(map, "note"));
    init.quantity = asDouble(field(map, "quantity"), 1);
    init.unitPrice = asDouble(field(map, "unit_price"), 0);
    init.taxRate = asDouble(field(map, "tax_rate"), 21);
    init.discount = asDouble(field(map, "discount"), 0);
    init.costPrice = asDoubleOrNull(field(map, "cost_price"));
    init.hideOnPdf = asBool(field(map, "hide_on_pdf"));
    init.discountInEur = asBool(field(map, "discount_in_eur"));
    const QString mode = asText(field(map, "price_mode"));
    if (mode == QLatin1String("ttc"))
        init.priceModeOverride = LinePriceMode::ttc;
    else if (mode == QLatin1String("ht"))
        init.priceModeOverride = LinePriceMode::ht;
    init.periodStart = dateOf(field(map, "period_start"));
    init.periodEnd = dateOf(field(map, "period_end"));
    return new LineDraft(init, parent);
}

LineDraft *LineDraft::fromApi(const DocumentLine &line, bool keepIds, QObject *parent)
{
    static const QRegularExpression section(
        QStringLiteral("^\\s*<p>\\s*<(strong|b)>(.*?)</\\1>\\s*</p>\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const Json &raw = line.raw.get();
    LineDraftInit init;
    const QString type = asText(field(raw, "type"));
    const QString rawText = asText(field(raw, "text"));
    if (line.pageBreak || type == QLatin1String("page_break")) {
        init.kind = LineKind::pageBreak;
    } else if (type == QLatin1String("text") || !rawText.isEmpty()) {
        const auto match = section.match(rawText);
        if (match.hasMatch() && !match.captured(2).contains(QLatin1Char('<'))) {
            init.kind = LineKind::section;
            init.title = htmlPlainText(match.captured(2));
        } else {
            init.kind = LineKind::text;
            init.textHtml = rawText;
        }
    } else {
        init.kind = LineKind::product;
        const QString description = line.description.value_or(QString());
        if (!line.productName.isEmpty()) {
            init.title = line.productName;
            init.descriptionHtml = description;
        } else {
            init.title = htmlPlainText(description);
        }
        init.productId = line.productId;
        init.quantity = line.quantity;
        init.unitPrice = line.unitPrice;
        init.taxRate = line.taxRate;
        init.discount = line.discount;
        init.attributeId = line.attributeId;
        init.vatReasonId = line.vatReasonId;
        init.vatExemptionArticleId = line.vatExemptionArticleId;
        init.vatExemptionMention = line.vatExemptionMention;
        init.purchaseCategoryId = line.purchaseCategoryId;
        init.accountingCodeId = asIntOrNull(field(raw, "accounting_code_id"));
        init.accountingCode = asText(field(raw, "accounting_code"));
        init.costPrice = asDoubleOrNull(field(raw, "purchase_price"));
        init.note = asText(field(raw, "internal_note"));
        init.hideOnPdf = asBool(field(raw, "hide_on_pdf"));
    }
    if (keepIds) {
        init.lineId = line.id;
        init.periodStart = dateOf(field(raw, "period_start"));
        init.periodEnd = dateOf(field(raw, "period_end"));
    }
    return new LineDraft(init, parent);
}

LineDraft *LineDraft::duplicate(QObject *parent) const
{
    LineDraftInit init;
    init.kind = kind;
    init.productId = productId;
    init.productReference = productReference;
    init.productCode = productCode;
    init.title = title.text();
    init.descriptionHtml = description.text();
    init.textHtml = text.text();
    init.quantity = qty();
    init.unitPrice = price();
    init.taxRate = taxRate;
    init.discount = disc();
    init.attributeId = attributeId;
    init.vatReasonId = vatReasonId;
    init.vatExemptionArticleId = vatExemptionArticleId;
    init.vatExemptionMention = vatExemptionMention;
    init.accountingCode = accountingCode.text();
    init.accountingCodeId = accountingCodeId;
    init.accountingCodeLabel = accountingCodeLabel;
    init.costPrice = cost();
    init.purchaseCategoryId = purchaseCategoryId;
    init.note = note.text();
    init.hideOnPdf = hideOnPdf;
    init.priceModeOverride = priceModeOverride;
    init.periodStart = periodStart;
    init.periodEnd = periodEnd;
    init.discountInEur = discountInEur();
    return new LineDraft(init, parent);
}

} // namespace pv::documents
