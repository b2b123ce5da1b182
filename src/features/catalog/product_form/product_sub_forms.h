#pragma once

// The values of the product form's small dialogs (a warehouse adjustment, a
// lot, a variant, an option type) and the request bodies they send. Lots,
// variants and adjustments go to the server at once, outside the form's save.

#include "core/json.h"
#include "data/models/products/product_full.h"
#include "data/models/products/product_options.h"
#include "theme/pv_tones.h"

#include <QDate>

#include <array>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace pv::catalog {

// "Actif", "Expiré", "Rappelé", "Consommé"; any other status as it stands.
QString batchStatusLabel(const QString &status);
// Green, red, amber for the first three; grey for "consumed" and the unknown.
PvBadgeVariant batchStatusTone(const QString &status);
// "2026-03-07"; empty for none.
QString batchDateText(const std::optional<QDate> &date);

// The new level typed in the adjustment dialog: 0 when blank, none when the
// text is not a quantity (the dialog then shows an error and sends nothing).
std::optional<double> adjustedLevel(const QString &typed);
// The decimals of the adjustment field: those given, or 3 when none are given
// and the warehouse already holds a fraction.
int adjustDecimals(int given, double current);
// The body of one warehouse adjustment: the level, and the reason when not blank.
Json adjustBody(qint64 warehouseId, double level, const QString &reason);

struct BatchFormState
{
    enum Field { batch, lot, serial, qty, location, supplierRef, price, notes, count };
    std::optional<qint64> batchId;
    std::array<QString, count> texts;
    std::optional<QDate> made, expiry;
    QString status = QStringLiteral("active");

    // The lot's values, or those of a new lot (quantity "1", status "active").
    static BatchFormState of(const std::optional<ProductBatch> &batch);
    // A quantity or price that does not read as a number, by field.
    std::map<Field, QString> errors() const;
    // Every key, blank texts as null, in the order the server lists them.
    Json payload() const;
};

struct VariantFormState
{
    enum Field { name, reference, barcode, ean, price, buy, count };
    std::optional<qint64> variantId;
    std::array<QString, count> texts;
    bool active = true;
    bool stockable = true;
    QList<ProductOptionType> types;
    // Chosen value per option type, in the order the types were first chosen.
    std::vector<std::pair<qint64, std::optional<qint64>>> selected;

    static VariantFormState of(const std::optional<ProductVariant> &variant, QList<ProductOptionType> types,
                               double defaultPrice);
    std::optional<qint64> selectedValue(qint64 typeId) const;
    void select(qint64 typeId, std::optional<qint64> valueId);
    // The company's list after a value was added to `typeId`: that type's
    // last value becomes its choice.
    void adoptTypes(QList<ProductOptionType> next, std::optional<qint64> addedToType = std::nullopt);
    // Why a new variant cannot be sent yet (no option and no name); empty when it can.
    QString refusal() const;
    // Prices that do not read as amounts, by field.
    std::map<Field, QString> errors() const;
    Json payload() const;
};

// Keywords typed as "bois, Chêne, bois": trimmed, empty ones and repeats (ignoring case) dropped.
QStringList keywordList(const QString &typed);

// The values of an option type typed as "Rouge, Bleu ,, Vert": trimmed, empty ones dropped.
QStringList optionTypeValues(const QString &typed);

} // namespace pv::catalog
