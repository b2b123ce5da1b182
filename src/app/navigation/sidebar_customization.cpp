#include "app/navigation/sidebar_customization.h"

#include <QHash>
#include <algorithm>

namespace pv {

std::optional<SidebarCustomSection> SidebarCustomization::section(const QString &key) const
{
    for (const SidebarCustomSection &s : sections) {
        if (s.key() == key)
            return s;
    }
    return std::nullopt;
}

QList<SidebarCustomSection> SidebarCustomization::sortedSections() const
{
    QList<SidebarCustomSection> out = sections;
    std::stable_sort(out.begin(), out.end(),
                     [](const SidebarCustomSection &a, const SidebarCustomSection &b) { return a.order < b.order; });
    return out;
}

SidebarCustomization SidebarCustomization::withSections(QList<SidebarCustomSection> list) const
{
    SidebarCustomization copy = *this;
    copy.sections = std::move(list);
    return copy;
}

SidebarCustomization SidebarCustomization::withItem(const QString &slug, const SidebarItemCustomization &settings) const
{
    SidebarCustomization copy = *this;
    if (settings.isDefault())
        copy.items.remove(slug);
    else
        copy.items.insert(slug, settings);
    return copy;
}

std::optional<int> SidebarEditorSection::customId() const
{
    if (!custom || !key.startsWith(QLatin1String("custom_")))
        return std::nullopt;
    bool ok = false;
    const int id = key.mid(7).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

bool SidebarEditorSection::allHidden() const
{
    if (items.isEmpty())
        return false;
    return std::all_of(items.begin(), items.end(), [](const SidebarEditorItem &i) { return i.hidden || i.lockHide; });
}

bool SidebarEditorSection::hasLockedItem() const
{
    return std::any_of(items.begin(), items.end(), [](const SidebarEditorItem &i) { return i.lockHide; });
}

std::optional<int> sidebarMenuId(const QString &slug)
{
    static const QHash<QString, int> ids = [] {
        const std::pair<const char *, int> table[] = {
            {"dashboard", 1}, {"fiduciary-access", 2}, {"documents", 4}, {"documents-invoices", 5},
            {"documents-estimates", 6}, {"documents-orders", 7}, {"documents-credit-notes", 8},
            {"documents-receipts", 9}, {"peppol-inbox", 10}, {"customers", 11}, {"documents-purchases", 12},
            {"suppliers", 13}, {"catalogue", 15}, {"catalogue-products", 16}, {"catalogue-product-categories", 17},
            {"catalogue-inventory", 18}, {"catalogue-tags", 19}, {"repairs", 20}, {"transactions", 21},
            {"daily-journal", 110}, {"cash-management", 22}, {"cash-receipts", 23}, {"cash-book", 24},
            {"cash-register", 25}, {"aggregate-invoices", 26}, {"payment-plans", 27}, {"credits", 28}, {"vat", 29},
            {"vat-declarations", 30}, {"vat-deductions", 31}, {"fixed-charges", 32}, {"leases", 33},
            {"social-contributions", 34}, {"tax-estimation", 35}, {"depreciations", 36}, {"contracts", 37},
            {"agenda", 38}, {"zumicloud", 39}, {"route-sheets", 40}, {"consultations", 41}, {"marketing", 42},
            {"reports", 43}, {"reports-general", 44}, {"reports-income-statement", 45}, {"community", 46},
            {"integrations", 47}, {"api", 48}, {"settings", 49}, {"changelog", 50}, {"legal", 51},
            {"legal-terms", 52}, {"legal-mentions", 53}, {"legal-cookies", 54}, {"customer-list", 103},
            {"customer-groups", 104}, {"recurring-invoices", 105}, {"hr", 106}, {"supporting-documents", 107},
            {"garage", 111}, {"storesav-dashboard", 112}, {"storesav-aftersales", 113}, {"storesav-connect", 114},
            {"sav-froid", 115}, {"sav-froid-dashboard", 116}, {"sav-froid-equipments", 117},
            {"sav-froid-contracts", 118}, {"sav-froid-interventions", 119}, {"sav-froid-fgas", 120},
            {"sav-froid-urgencies", 121}, {"sav-froid-oncall", 122}, {"storesav-store", 123}, {"storesav-sav", 126},
            {"garage-dashboard", 129}, {"garage-stock", 130}, {"garage-atelier", 131}, {"garage-entretiens", 132},
            {"quote-requests", 134}, {"quoterequests-index", 134}, {"website", 135}, {"website-gallery", 136},
            {"website-gallery-settings", 137}};
        QHash<QString, int> out;
        for (const auto &[slug, id] : table)
            out.insert(QString::fromLatin1(slug), id);
        return out;
    }();
    const auto it = ids.find(slug);
    return it == ids.end() ? std::nullopt : std::optional<int>(*it);
}

} // namespace pv
