#pragma once

#include "core/json.h"
#include "offline/export/local_pdf_input.h"

#include <QDateTime>

namespace pv::test {

// A Belgian company with one default account and the QR column on.
inline Json belgianShop()
{
    return Json::parse(R"({
        "name": "Atelier Lumière SRL", "address": "Rue de la Loi 16", "postcode": "1000", "city": "Bruxelles",
        "country": {"code": "BE", "name": "Belgique"}, "company_identification": "BE0123456749",
        "email": "hello@atelier.be", "phone": "+32 2 123 45 67",
        "document_setting": {"qrcode": true, "footer_content": "Merci pour votre confiance - {shop_name}"},
        "bank_accounts": [
            {"id": 7, "iban": "BE71 0961 2345 6769", "bic": "gkccbebb", "bank_name": "Belfius", "is_default": true}
        ]
    })");
}

inline Json belgianInvoice()
{
    return Json::parse(R"({
        "id": 501, "document_type_id": 2, "document_number": "F-2024-0042",
        "date": "2024-05-06", "due_date": "2024-06-05", "communication": "+++090/9337/55493+++",
        "customer": {"company": "Brasserie du Parc", "address": "Avenue Louise 54", "postal_code": "1050",
                     "city": "Ixelles", "vat_number": "BE0987654321", "email": "compta@parc.be"},
        "lines": [
            {"product_name": "Chaise", "quantity": 3, "amount": 19.99, "tax_rate": 21, "discount": 10,
             "description": "<p>Chêne <b>massif</b></p>"},
            {"product_name": "Coussin", "quantity": 2, "amount": 4.125, "tax_rate": 6}
        ]
    })");
}

inline localpdf::LocalDocumentPdfInput inputFor(Json document, Json shop)
{
    localpdf::LocalDocumentPdfInput in;
    in.document = std::move(document);
    in.shop = std::move(shop);
    in.locale = QStringLiteral("fr");
    in.dataDate = QDateTime(QDate(2025, 1, 5), QTime(14, 7));
    return in;
}

} // namespace pv::test
