#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QString>

#include <optional>

namespace pv {

// One line of a document. The editor reads more keys from `raw` ("type",
// "text", "accounting_code_id", "purchase_price", "period_start", ...).
struct DocumentLine
{
    std::optional<qint64> id;
    std::optional<qint64> productId;
    QString productName;
    std::optional<QString> description; // may hold HTML
    double quantity = 1;
    double unitPrice = 0; // excluding VAT
    double discount = 0;  // percent
    double taxRate = 0;   // percent
    std::optional<double> subtotal; // net amount given by the server
    std::optional<qint64> attributeId; // unit
    std::optional<qint64> purchaseCategoryId;
    std::optional<qint64> vatReasonId;
    std::optional<qint64> vatExemptionArticleId;
    std::optional<QString> vatExemptionMention;
    bool pageBreak = false;
    RawJson raw;

    // Net amount excluding VAT: the server's subtotal, else computed with the
    // quantity rounded first and the discount clamped to 0..100.
    double totalHt() const;

    // Commercial rounding to cents: through 15 significant digits (absorbing
    // the binary representation error), then halves away from zero;
    // 1.005 gives 1.01. A value whose hundredfold is not finite is returned.
    // The one commercial rounding of amounts (round2) and of unit prices
    // worked back from a total and discount percentages (round4).
    static double round2(double value);
    static double round4(double value);
    static double roundCommercial(double value, double factor);

    static DocumentLine fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
