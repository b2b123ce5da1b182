#include "features/suppliers/form/supplier_form_options.h"

namespace pv::suppliers {

std::vector<PvSelectItem> supplierTreeOptions(const QList<FormOption> &options)
{
    std::vector<PvSelectItem> items;
    for (const FormOption &option : options) {
        PvSelectItem item;
        item.id = option.id;
        item.name = option.parentId ? QStringLiteral("  \u21B3 ") + option.label : option.label;
        item.searchText = option.label;
        items.push_back(item);
    }
    return items;
}

std::vector<PvSelectItem> supplierBankAccountOptions(const QList<FormOption> &options)
{
    std::vector<PvSelectItem> items;
    for (const FormOption &option : options) {
        PvSelectItem item;
        item.id = option.id;
        item.name = option.label;
        item.subtitle = option.subtitle.value_or(QString());
        items.push_back(item);
    }
    return items;
}

std::vector<PvSelectItem> supplierBankCardOptions(const QList<FormOption> &options)
{
    std::vector<PvSelectItem> items;
    for (const FormOption &option : options) {
        PvSelectItem item;
        item.id = option.id;
        item.name = option.label;
        const QString lastFour = option.subtitle.value_or(QString()).trimmed();
        if (!lastFour.isEmpty())
            item.subtitle = QStringLiteral("\u2022\u2022\u2022\u2022 ") + lastFour;
        items.push_back(item);
    }
    return items;
}

std::vector<PvSelectItem> supplierAccountingCodeOptions(const QList<FormOption> &options)
{
    std::vector<PvSelectItem> items;
    for (const FormOption &option : options) {
        PvSelectItem item;
        item.id = option.id;
        const QString code = option.subtitle.value_or(option.code.value_or(QString()));
        item.name = (code + QLatin1Char(' ') + option.label).trimmed();
        item.searchText = code + QLatin1Char(' ') + option.label;
        items.push_back(item);
    }
    return items;
}

} // namespace pv::suppliers
