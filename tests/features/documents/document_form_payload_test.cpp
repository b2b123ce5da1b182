#include "core/api/api_exception.h"
#include "document_form_fixture.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class DocumentFormPayload : public test::DocumentFormFixture
{
};

std::string bodyText(const DocumentFormController &c)
{
    return c.payload().dump();
}

void fillLine(LineDraft &line, const char *title, const char *qty, const char *price, const char *discount = "")
{
    line.title.setText(QString::fromUtf8(title));
    line.quantity.setText(QString::fromLatin1(qty));
    line.unitPrice.setText(QString::fromLatin1(price));
    line.discount.setText(QString::fromLatin1(discount));
}

} // namespace

TEST_F(DocumentFormPayload, NewInvoiceForACustomer)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/due-terms/resolve") == 1 && c.paymentTermDays == 30; }));
    EXPECT_EQ(c.number.text(), QStringLiteral("F-2026-0001"));
    EXPECT_FALSE(c.dirty);
    c.setParty(11);
    ASSERT_TRUE(waitUntil([&] { return c.paymentTermDays == 14 && c.delivery && c._deliveryPartyId == 11; }));
    fillLine(*c.lines.first(), "Fût de 20 l", "2", "89,50", "10");
    c.addProductLine(); // left blank: not sent
    c.object.setText(QStringLiteral("  Fûts de janvier "));
    c.customerOrderReference.setText(QStringLiteral("PO-1"));
    EXPECT_TRUE(c.validate().isEmpty());
    EXPECT_EQ(bodyText(c), R"json({"document_type_id":2,"customer_id":11,"date":"2026-01-15","due_date":"2026-01-29","invoice_period_start":null,"invoice_period_end":null,"invoice_period_code":null,"customer_order_reference":"PO-1","notes":"","object":"Fûts de janvier","internal_note":"","document_number":"F-2026-0001","language_id":2,"bank_account_id":5,"document_template_id":3,"vat_reason_id":1,"tax_included":true,"is_recurring":false,"lines":[{"type":"product","description":"Fût de 20 l","product_name":"Fût de 20 l","details":"","quantity":2.0,"unit_price":89.5,"sale_price":89.5,"tax_rate":21.0,"discount":10.0,"discount_percent":10.0,"attribute_id":31,"accounting_code_id":null,"accounting_code":null,"purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":161.1}]})json");
}

TEST_F(DocumentFormPayload, EditedInvoiceWithUnchangedDeliveryOptions)
{
    auto &c = loaded(DocumentTypeMeta::invoices(), 501);
    EXPECT_FALSE(c.readOnly);
    EXPECT_EQ(c.conditionsKey, QStringLiteral("conditions"));
    EXPECT_EQ(bodyText(c), R"json({"document_type_id":2,"customer_id":11,"date":"2026-01-05","due_date":"2026-02-04","invoice_period_start":"2026-01-01","invoice_period_end":"2026-01-31","invoice_period_code":"M","customer_order_reference":"PO-7788","notes":"Merci pour votre confiance.","object":"Fûts de mars","internal_note":"","conditions":"Paiement à 30 jours.","document_number":"F-2025-0042","document_template_id":4,"vat_reason_id":1,"tax_included":true,"is_recurring":false,"lines":[{"id":7001,"type":"product","description":"Fût de 20 l","product_name":"Fût de 20 l","details":"","quantity":3.0,"unit_price":89.5,"sale_price":89.5,"tax_rate":21.0,"discount":0.0,"accounting_code_id":null,"accounting_code":"700000","purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":268.5},{"id":7002,"type":"text","text":"<p><strong>Livraison</strong></p>"},{"id":7003,"type":"product","description":"Transport","product_name":"Transport","details":"","quantity":1.0,"unit_price":25.0,"sale_price":25.0,"tax_rate":21.0,"discount":0.0,"accounting_code_id":null,"accounting_code":null,"purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":25.0}]})json");
}

TEST_F(DocumentFormPayload, ForeignCurrencyPurchase)
{
    auto &c = loaded(DocumentTypeMeta::purchases());
    c.setParty(22);
    c.setCurrency(QStringLiteral("USD"));
    c.exchangeRate.setText(QStringLiteral("1,08"));
    c.exchangeRateDate = QDateTime(QDate(2026, 1, 14), QTime(12, 0));
    fillLine(*c.lines.first(), "Hébergement", "1", "200");
    EXPECT_TRUE(c.validate().isEmpty());
    EXPECT_EQ(bodyText(c), R"json({"document_type_id":7,"supplier_id":22,"date":"2026-01-15","due_date":"2026-02-14","invoice_period_start":null,"invoice_period_end":null,"invoice_period_code":null,"notes":"","object":"","internal_note":"","document_number":"A-2026-0001","currency":"USD","original_currency":"USD","exchange_rate":1.08,"exchange_rate_date":"2026-01-14","language_id":2,"bank_account_id":5,"document_template_id":3,"vat_reason_id":1,"tax_included":true,"purchase_category_id":null,"vehicle_id":null,"in_route_sheet":false,"distance_km":null,"lines":[{"type":"product","description":"Hébergement","product_name":"Hébergement","details":"","quantity":1.0,"unit_price":200.0,"sale_price":200.0,"tax_rate":21.0,"discount":0.0,"attribute_id":31,"accounting_code_id":null,"accounting_code":null,"purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":200.0}],"document_kind":"invoice"})json");
}

TEST_F(DocumentFormPayload, PurchaseCreditNote)
{
    auto &c = loaded(DocumentTypeMeta::purchases(), 505);
    EXPECT_TRUE(c.creditNote);
    ASSERT_EQ(c.lines.size(), 2);
    EXPECT_EQ(c.lines[0]->unitPrice.text(), QStringLiteral("12,5"));
    EXPECT_EQ(c.communicationEdit.text(), QStringLiteral("123/4567/89002"));
    EXPECT_EQ(bodyText(c), R"json({"document_type_id":7,"supplier_id":21,"date":"2026-01-10","due_date":"2026-01-10","invoice_period_start":null,"invoice_period_end":null,"invoice_period_code":null,"notes":"","object":"","internal_note":"","document_number":"A-2026-0003","currency":"EUR","original_currency":"EUR","document_template_id":3,"vat_reason_id":1,"tax_included":true,"purchase_category_id":60,"vehicle_id":null,"in_route_sheet":false,"distance_km":null,"lines":[{"id":7401,"type":"product","description":"Retour pneus","product_name":"Retour pneus","details":"","quantity":1.0,"unit_price":12.5,"sale_price":12.5,"tax_rate":21.0,"discount":0.0,"accounting_code_id":null,"accounting_code":null,"purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":12.5},{"id":7402,"type":"product","description":"Remise","product_name":"Remise","details":"","quantity":2.0,"unit_price":14.45,"sale_price":14.45,"tax_rate":21.0,"discount":0.0,"accounting_code_id":null,"accounting_code":null,"purchase_category_id":null,"purchase_price":null,"internal_note":"","hide_on_pdf":false,"period_start":null,"period_end":null,"total_ht":28.9}],"document_kind":"credit_note"})json");
}

TEST_F(DocumentFormPayload, VatRegimeConflictRefusesTheBody)
{
    auto &c = loaded(DocumentTypeMeta::invoices(), 506);
    try {
        c.payload();
        FAIL() << "the body was built";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.statusCode(), 422);
        EXPECT_EQ(e.code(), QStringLiteral("vat_regime"));
        EXPECT_EQ(e.message(), QStringLiteral("Ce client est franchisé (petite entreprise) : l'autoliquidation et "
                                              "l'exonération intracommunautaire ne sont pas applicables. "
                                              "Appliquez la TVA."));
    }
}
