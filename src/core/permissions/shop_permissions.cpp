#include "core/permissions/shop_permissions.h"

#include "core/api/api_client.h"
#include "core/json/json_helpers.h"

#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>
#include <utility>

namespace pv {

namespace {

struct Rule
{
    const char *prefix;
    const char *key;
};

// Document types by the slug after "/documents/".
constexpr Rule kDocumentKeys[] = {
    {"invoices", "invoices"},       {"credit-notes", "credit_notes"}, {"estimates", "quotes"},
    {"proforma-invoices", "quotes"}, {"orders", "orders"},            {"delivery-notes", "orders"},
    {"purchases", "purchases"},     {"receipts", "pos"},              {"entry-notes", "products"},
    {"exit-notes", "products"},     {"inventories", "products"},      {"consultation", "operations"},
};

// Searched in this order; the first prefix that covers the path decides.
constexpr Rule kPathKeys[] = {
    {"/peppol", "peppol_inbox"},
    {"/customers", "customers"},
    {"/customer-groups", "customers"},
    {"/suppliers", "suppliers"},
    {"/products", "products"},
    {"/product-categories", "products"},
    {"/warehouses", "products"},
    {"/stock", "products"},
    {"/transactions", "bank"},
    {"/bank", "bank"},
    {"/payment-plans", "payments"},
    {"/credits", "payments"},
    {"/payment-terminals", "payments"},
    {"/vat", "tax"},
    {"/vat-declarations", "tax"},
    {"/estimation-fiscale", "tax"},
    {"/tax-estimation", "tax"},
    {"/depreciations", "tax"},
    {"/amortissements", "tax"},
    {"/fixed-charges", "tax"},
    {"/reports", "reports"},
    {"/analytics", "reports"},
    {"/data-export", "reports"},
    {"/messenger", "messenger"},
    {"/zumicloud", "cloud"},
    {"/cloud", "cloud"},
    {"/files", "cloud"},
    {"/agenda", "agenda"},
    {"/calendar", "agenda"},
    {"/todo", "agenda"},
    {"/pos", "pos"},
    {"/cash-receipts", "pos"},
    {"/daily-journal", "pos"},
    {"/cash-book", "bank"},
    {"/hr", "employees"},
    {"/employees", "employees"},
    {"/supporting-documents", "supporting_docs"},
    {"/document-review", "supporting_docs"},
    {"/route-sheets", "operations"},
    {"/repairs", "operations"},
    {"/contracts", "operations"},
    {"/vehicles", "operations"},
    {"/marketing", "marketing"},
    {"/modules/marketing", "marketing"},
    {"/modules/emailing", "marketing"},
    {"/integrations", "settings"},
    {"/api-keys", "settings"},
    {"/settings/shop", "settings"},
};

QString permissionText(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : asText(value);
}

} // namespace

ShopPermissions &ShopPermissions::instance()
{
    static ShopPermissions *permissions = new ShopPermissions();
    return *permissions;
}

void ShopPermissions::_resetState()
{
    _unrestricted = true;
    _canManage = false;
    _loaded = false;
    _modules.clear();
}

void ShopPermissions::reset()
{
    ++_generation;
    _resetState();
    emit changed();
}

QCoro::Task<void> ShopPermissions::load(ApiClient &client)
{
    const quint64 generation = ++_generation;
    bool applied = false;
    try {
        auto pending = client.get(QStringLiteral("/shop-roles/me"));
        const Json answer = co_await std::move(pending);
        if (generation != _generation)
            co_return;
        const Json &data = field(answer, "data");
        if (data.is_object()) {
            QHash<QString, QStringList> modules;
            const Json &permissions = field(data, "permissions");
            if (permissions.is_object()) {
                for (const auto &[key, actions] : permissions.items()) {
                    if (!actions.is_array())
                        throw std::runtime_error("permission actions are not a list");
                    QStringList list;
                    for (const Json &action : actions)
                        list.append(permissionText(action));
                    modules.insert(QString::fromStdString(key), list);
                }
            }
            const Json &unrestricted = field(data, "unrestricted");
            const Json &canManage = field(data, "can_manage");
            _unrestricted = unrestricted.is_boolean() && unrestricted.get<bool>();
            _canManage = canManage.is_boolean() && canManage.get<bool>();
            _modules = std::move(modules);
            _loaded = true;
            applied = true;
        }
    } catch (...) {
        if (generation != _generation)
            co_return;
    }
    if (!applied)
        _resetState();
    emit changed();
}

bool ShopPermissions::can(const QString &key) const
{
    if (_unrestricted)
        return true;
    const auto it = _modules.constFind(key);
    return it != _modules.constEnd() && it->contains(QStringLiteral("view"));
}

std::optional<QString> ShopPermissions::keyForPath(const QString &path)
{
    static const QRegularExpression documentPattern(QStringLiteral("^/documents/([a-z-]+)"));
    const QRegularExpressionMatch match = documentPattern.match(path);
    if (match.hasMatch()) {
        const QString slug = match.captured(1);
        for (const Rule &rule : kDocumentKeys) {
            if (slug == QLatin1String(rule.prefix))
                return QString::fromLatin1(rule.key);
        }
        return std::nullopt;
    }
    for (const Rule &rule : kPathKeys) {
        const QLatin1String prefix(rule.prefix);
        if (path == prefix || (path.startsWith(prefix) && path.mid(prefix.size()).startsWith(QLatin1Char('/'))))
            return QString::fromLatin1(rule.key);
    }
    return std::nullopt;
}

bool ShopPermissions::allowsPath(const std::optional<QString> &path) const
{
    if (_unrestricted || !path || path->isEmpty())
        return true;
    const QString onlyPath = QUrl(*path).path();
    const std::optional<QString> key = keyForPath(onlyPath);
    return !key || can(*key);
}

} // namespace pv
