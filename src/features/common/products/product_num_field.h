#pragma once

// The numeric field of the product screens (and of the editor's quick
// service form): a text field that lets through only the characters of a
// number. Reading the value stays with the owner.

#include "ui/components/text_field.h"

#include <optional>

namespace pv {

struct ProductNumFieldOptions
{
    QString label; // French source texts
    QString hint;
    std::optional<int> decimals; // a quantity with this many decimals, sign allowed
    QString suffix;
    QString helpText;
    bool required = false;
    bool integer = false;
    std::function<void(const QString &)> onChanged;
};

// The characters a numeric field lets through: "[0-9.,\-]", "[0-9-]" for an
// integer, and for a quantity with decimals a sign, digits and at most that
// many decimals.
QString productNumPattern(const ProductNumFieldOptions &options);

class ProductNumField : public PvTextField
{
    Q_OBJECT
public:
    explicit ProductNumField(const QString &text, ProductNumFieldOptions options = {}, QWidget *parent = nullptr);
};

} // namespace pv
