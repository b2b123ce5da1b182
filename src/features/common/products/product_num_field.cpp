#include "features/common/products/product_num_field.h"

#include <QRegularExpressionValidator>

namespace pv {

QString productNumPattern(const ProductNumFieldOptions &o)
{
    if (o.decimals)
        return *o.decimals > 0 ? QStringLiteral("-?[0-9]*([.,][0-9]{0,%1})?").arg(*o.decimals) : QStringLiteral("-?[0-9]*");
    return o.integer ? QStringLiteral("[0-9-]*") : QStringLiteral("[0-9.,\\-]*");
}

namespace {

PvTextFieldOptions numFieldOptions(const QString &text, const ProductNumFieldOptions &o)
{
    PvTextFieldOptions f;
    f.label = o.label;
    f.hint = o.hint;
    f.required = o.required;
    f.initialValue = text;
    f.suffixText = o.suffix;
    f.helper = o.helpText;
    f.onChanged = o.onChanged;
    f.validator = new QRegularExpressionValidator(QRegularExpression(productNumPattern(o)));
    return f;
}

} // namespace

ProductNumField::ProductNumField(const QString &text, ProductNumFieldOptions options, QWidget *parent)
    : PvTextField(numFieldOptions(text, options), parent)
{
}

} // namespace pv
