#include "data/models/income_statement/income_statement.h"

#include "core/json/json_helpers.h"

namespace pv {

IncomeStatementKpis IncomeStatementKpis::fromJson(const Json &json)
{
    IncomeStatementKpis k;
    k.revenue = asDouble(field(json, "revenue"));
    k.cogs = asDouble(field(json, "cogs"));
    k.grossMargin = asDouble(field(json, "gross_margin"));
    k.grossMarginPct = asDoubleOrNull(field(json, "gross_margin_pct"));
    k.operatingExpenses = asDouble(field(json, "operating_expenses"));
    k.socialContributions = asDouble(field(json, "social_contributions"));
    k.operatingResult = asDouble(field(json, "operating_result"));
    k.financialResult = asDouble(field(json, "financial_result"));
    k.exceptionalResult = asDouble(field(json, "exceptional_result"));
    k.resultBeforeTax = asDouble(field(json, "result_before_tax"));
    k.taxes = asDouble(field(json, "taxes"));
    k.netResult = asDouble(field(json, "net_result"));
    k.isProfit = asBool(field(json, "is_profit"), k.netResult >= 0);
    k.monthlyIncomeBeforeTax = asDouble(field(json, "monthly_income_before_tax"));
    return k;
}

IncomeStatementLine IncomeStatementLine::fromJson(const Json &json)
{
    IncomeStatementLine l;
    l.glNumber = asText(field(json, "gl_number"));
    l.glLabel = asText(field(json, "gl_label"));
    l.direction = asText(field(json, "direction"), QStringLiteral("entry"));
    l.amountHt = asDouble(field(json, "amount_ht"));
    l.taxDeduction = asDoubleOrNull(field(json, "tax_deduction"));
    l.taxDeductionMixed = asBool(field(json, "tax_deduction_mixed"));
    l.count = asInt(field(json, "count"));
    return l;
}

IncomeTaxInfo IncomeTaxInfo::fromJson(const Json &json)
{
    IncomeTaxInfo t;
    t.regime = asText(field(json, "regime"), QStringLiteral("AUTRE"));
    t.entity = asText(field(json, "entity"));
    t.country = asText(field(json, "country"));
    t.rate = asDouble(field(json, "rate"));
    t.monthlyNet = asDouble(field(json, "monthly_net"));
    return t;
}

IncomeStatementReport IncomeStatementReport::fromJson(const Json &json)
{
    IncomeStatementReport r;
    r.months = asInt(field(field(json, "period"), "months"), 1);
    r.currency = asText(field(json, "currency"), QStringLiteral("€"));
    r.kpis = IncomeStatementKpis::fromJson(asMap(field(json, "kpis")));
    for (const Json &row : asMapList(field(json, "lines")))
        r.lines.append(IncomeStatementLine::fromJson(row));
    r.taxInfo = IncomeTaxInfo::fromJson(asMap(field(json, "tax_info")));
    r.verification = AccountingVerification::fromJson(asMap(field(json, "verification")));
    r.countryCode = asText(field(field(json, "gates"), "country_code")).toUpper();
    return r;
}

IncomeAccountPiece IncomeAccountPiece::fromJson(const Json &json)
{
    IncomeAccountPiece p;
    p.kind = asText(field(json, "kind"), QStringLiteral("document"));
    p.id = asInt(field(json, "id"));
    p.typeSlug = asText(field(json, "type_slug"));
    p.typeName = asText(field(json, "type_name"));
    p.typeId = asIntOrNull(field(json, "type_id"));
    p.number = asText(field(json, "number"));
    p.date = asDateTime(field(json, "date"));
    p.dateEnd = asDateTime(field(json, "date_end"));
    p.partyName = asTextOrNull(field(json, "party_name"));
    p.partyLogo = asTextOrNull(field(json, "party_logo"));
    p.category = asTextOrNull(field(json, "category"));
    p.taxDeduction = asDoubleOrNull(field(json, "tax_deduction"));
    p.amountHt = asDouble(field(json, "amount_ht"));
    p.amountTtc = asDouble(field(json, "amount_ttc"));
    p.isPaid = asBool(field(json, "is_paid"));
    p.label = asText(field(json, "label"));
    p.reference = asText(field(json, "reference"));
    p.detail = asText(field(json, "detail"));
    return p;
}

IncomeAccountDetail IncomeAccountDetail::fromJson(const Json &json)
{
    IncomeAccountDetail d;
    d.amountHt = asDouble(field(field(json, "account"), "amount_ht"));
    for (const Json &row : asMapList(field(json, "documents")))
        d.documents.append(IncomeAccountPiece::fromJson(row));
    return d;
}

} // namespace pv
