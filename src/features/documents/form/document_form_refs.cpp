#include "features/documents/form/document_form_refs.h"

#include "core/json/json_helpers.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/settings_repository.h"
#include "data/repositories/suppliers_repository.h"
#include "data/repositories/vehicles_repository.h"
#include "features/documents/document_type_meta.h"

#include <algorithm>

namespace pv::documents {

namespace {

// Any failure of one reference request gives its fallback, silently.
template <typename T>
QCoro::Task<T> orFallback(QCoro::Task<T> task, T fallback)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return fallback;
    }
}

template <typename T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

std::optional<QString> textOf(const Json &map, std::initializer_list<std::string_view> keys)
{
    return asTextOrNull(firstOf(map, keys));
}

QCoro::Task<QList<PartyOption>> partiesOf(Repositories *repos, bool suppliers)
{
    QList<PartyOption> parties;
    if (suppliers) {
        const auto page = co_await repos->suppliers->list(SupplierListOptions().withPerPage(500));
        for (const Supplier &s : page.items)
            parties << PartyOption::fromSupplier(s.raw.get());
    } else {
        const auto page = co_await repos->customers->list(CustomerListOptions().withPerPage(500));
        for (const Customer &c : page.items)
            parties << PartyOption::fromCustomer(c.raw.get());
    }
    co_return parties;
}

QCoro::Task<QList<DocumentSetting>> settingsOf(Repositories *repos)
{
    co_return (co_await repos->settings->documentSettings()).settings;
}

QCoro::Task<QList<DocumentSummary>> invoicesOf(Repositories *repos)
{
    co_return (co_await repos->documents->list(DocumentListOptions().withDocumentTypeId(2).withLimit(300))).items;
}

QCoro::Task<std::optional<Paginated<Product>>> productsOf(Repositories *repos)
{
    co_return co_await repos->products->list(500);
}

} // namespace

bool PartyOption::vatRegimeBlocked() const
{
    return vatRegime == QStringLiteral("franchise") || vatRegime == QStringLiteral("non_assujetti");
}

QString PartyOption::subtitle() const
{
    QStringList parts;
    for (const auto &value : {vatNumber, email, city})
        if (value && !value->isEmpty() && parts.size() < 2)
            parts << *value;
    return parts.join(QStringLiteral(" · "));
}

PartyOption PartyOption::fromCustomer(const Json &map)
{
    PartyOption p;
    p.id = asInt(field(map, "id"));
    QString name = asText(firstOf(map, {"display_name", "name", "company"}));
    const QString person =
        (asText(field(map, "first_name")) + QLatin1Char(' ') + asText(field(map, "last_name"))).trimmed();
    if (name.isEmpty())
        name = person;
    if (name.isEmpty())
        name = asText(field(map, "company"));
    if (name.isEmpty())
        name = person;
    p.name = name;
    p.email = textOf(map, {"default_email", "email"});
    p.vatNumber = textOf(map, {"company_identification", "vat_number"});
    p.city = textOf(map, {"city"});
    p.peppolIdentifier = textOf(map, {"peppol_identifier"});
    if (!p.peppolIdentifier)
        p.peppolIdentifier = asTextOrNull(field(field(map, "peppol"), "identifier"));
    p.vatReasonId = asIntOrNull(field(map, "vat_reason_id"));
    p.vatExemptionArticleId = asIntOrNull(field(map, "vat_exemption_article_id"));
    p.vatExemptionMention = textOf(map, {"vat_exemption_mention"});
    p.avatarUrl = textOf(map, {"avatar_url", "display_icon", "resolved_logo", "display_logo", "profile_image"});
    p.shopId = asIntOrNull(field(map, "shop_id"));
    const auto regime = textOf(map, {"vat_regime"});
    static const QStringList regimes{QStringLiteral("normal"), QStringLiteral("franchise"),
                                     QStringLiteral("non_assujetti"), QStringLiteral("a_verifier")};
    if (regime && regimes.contains(*regime))
        p.vatRegime = regime;
    return p;
}

PartyOption PartyOption::fromSupplier(const Json &map)
{
    PartyOption p;
    p.id = asInt(field(map, "id"));
    QString name = asText(firstOf(map, {"display_name", "company"}));
    if (name.isEmpty())
        name = asText(firstOf(map, {"company", "name"}));
    p.name = name;
    p.email = textOf(map, {"email"});
    p.vatNumber = textOf(map, {"vat_number", "company_identification"});
    p.city = textOf(map, {"city"});
    p.peppolIdentifier = textOf(map, {"peppol_identifier"});
    p.avatarUrl = textOf(map, {"display_logo", "profile_image", "display_icon"});
    p.shopId = asIntOrNull(field(map, "shop_id"));
    p.defaultPurchaseCategoryId = asIntOrNull(field(map, "default_purchase_category_id"));
    return p;
}

PartySuggestion PartySuggestion::fromJson(const Json &map)
{
    PartySuggestion s;
    s.id = asInt(field(map, "id"));
    s.name = asText(firstOf(map, {"company", "name"}));
    s.vatNumber = asTextOrNull(field(map, "vat_number"));
    s.city = asTextOrNull(field(map, "city"));
    s.score = asDouble(field(map, "score"));
    s.reason = asText(firstOf(map, {"why", "reason"}));
    return s;
}

BuilderDesignOption BuilderDesignOption::fromJson(const Json &map)
{
    BuilderDesignOption d;
    d.id = asInt(field(map, "id"));
    d.name = asText(field(map, "name"));
    d.isTypeDefault = asBool(field(map, "is_type_default"));
    d.kind = asText(field(map, "kind"));
    if (d.kind.isEmpty())
        d.kind = QStringLiteral("builder");
    return d;
}

QCoro::Task<DocumentFormRefs> DocumentFormRefs::load(Repositories *repos, const DocumentTypeMeta *type)
{
    const bool purchases = type->slug() == QLatin1String("purchases");
    const bool creditNotes = type->id() == 5;
    // Every request starts here, before the first wait: one wave, not sixteen.
    auto taxes = orFallback(repos->reference->taxes(), {});
    auto reasons = orFallback(repos->reference->vatReasons(), {});
    auto articles = orFallback(repos->reference->vatExemptionArticles(), {});
    auto attributes = orFallback(repos->documents->lineAttributes(), {});
    auto templates = orFallback(repos->documents->templates(), {});
    auto settings = orFallback(settingsOf(repos), {});
    auto banks = orFallback(repos->settings->bankAccounts(), {});
    auto languages = orFallback(repos->reference->languages(), {});
    auto countries = orFallback(repos->reference->countries(), {});
    auto paymentTypes = purchases ? orFallback(repos->reference->paymentTypes(), {}) : ready(QList<PaymentType>());
    auto categories = orFallback(repos->products->purchaseCategoriesDropdown(), {});
    auto products = orFallback(productsOf(repos), std::optional<Paginated<Product>>());
    auto parties = orFallback(partiesOf(repos, purchases), {});
    auto types = orFallback(repos->reference->documentTypes(), {});
    auto vehicles = purchases ? orFallback(repos->vehicles->list(), {}) : ready(QList<Vehicle>());
    auto invoices = creditNotes ? orFallback(invoicesOf(repos), {}) : ready(QList<DocumentSummary>());

    DocumentFormRefs refs;
    refs.taxes = co_await std::move(taxes);
    std::stable_sort(refs.taxes.begin(), refs.taxes.end(),
                     [](const Tax &a, const Tax &b) { return a.rate < b.rate; });
    refs.vatReasons = co_await std::move(reasons);
    refs.exemptionArticles = co_await std::move(articles);
    refs.lineAttributes = co_await std::move(attributes);
    refs.templates = co_await std::move(templates);
    for (const DocumentTemplate &t : refs.templates)
        if (t.isSelected)
            refs.selectedTemplateId = t.id;
    refs.documentSettings = co_await std::move(settings);
    for (const ShopBankAccount &account : co_await std::move(banks))
        if (account.isActive)
            refs.bankAccounts << account;
    refs.languages = co_await std::move(languages);
    refs.countries = co_await std::move(countries);
    refs.paymentTypes = co_await std::move(paymentTypes);
    refs.purchaseCategories = co_await std::move(categories);
    if (const auto page = co_await std::move(products)) {
        refs.products = page->items;
        refs.stockEnabled = asBool(field(page->raw.get(), "stock_enabled"));
    }
    refs.parties = co_await std::move(parties);
    refs.documentTypes = co_await std::move(types);
    refs.vehicles = co_await std::move(vehicles);
    refs.invoices = co_await std::move(invoices);
    co_return refs;
}

std::optional<DocumentSetting> DocumentFormRefs::settingFor(std::optional<qint64> typeId) const
{
    for (const DocumentSetting &s : documentSettings)
        if (typeId && s.documentTypeId == typeId)
            return s;
    return std::nullopt;
}

std::optional<VatReason> DocumentFormRefs::vatReason(std::optional<qint64> id) const
{
    for (const VatReason &r : vatReasons)
        if (id && r.id == *id)
            return r;
    return std::nullopt;
}

std::optional<VatReason> DocumentFormRefs::normalVatReason() const
{
    for (const VatReason &r : vatReasons)
        if (r.code == QLatin1String("vat_applicable") || r.taxIncluded)
            return r;
    return std::nullopt;
}

QList<VatExemptionArticle> DocumentFormRefs::articlesFor(const std::optional<QString> &regime) const
{
    if (!regime)
        return exemptionArticles;
    QList<VatExemptionArticle> matching;
    for (const VatExemptionArticle &a : exemptionArticles)
        if (a.regime == regime)
            matching << a;
    return matching.isEmpty() ? exemptionArticles : matching;
}

std::optional<VatExemptionArticle> DocumentFormRefs::article(std::optional<qint64> id) const
{
    for (const VatExemptionArticle &a : exemptionArticles)
        if (id && a.id == *id)
            return a;
    return std::nullopt;
}

std::optional<PartyOption> DocumentFormRefs::party(std::optional<qint64> id) const
{
    for (const PartyOption &p : parties)
        if (id && p.id == *id)
            return p;
    return std::nullopt;
}

double DocumentFormRefs::defaultTaxRate() const
{
    for (const Tax &t : taxes)
        if (t.isDefault)
            return t.rate;
    return taxes.isEmpty() ? 21 : taxes.last().rate;
}

bool DocumentFormRefs::isVehicleCategory(std::optional<qint64> id) const
{
    return id && vehicleCategoryIds().contains(*id);
}

QSet<qint64> DocumentFormRefs::vehicleCategoryIds() const
{
    const auto label = [](const PurchaseCategory &c) {
        return c.code.value_or(QString()).toLower() + QLatin1Char(' ') + c.name;
    };
    const auto isVehicle = [&](const PurchaseCategory &c) {
        const QString l = label(c);
        for (const char *word : {"vehicule", "véhicule", "vehicle", "voiture"})
            if (l.contains(QString::fromUtf8(word)))
                return true;
        return false;
    };
    QSet<qint64> ids;
    const PurchaseCategory *root = nullptr;
    for (const PurchaseCategory &c : purchaseCategories)
        if (!c.parentId && isVehicle(c)) {
            root = &c;
            break;
        }
    if (root) {
        ids.insert(root->id);
        for (const PurchaseCategory &c : purchaseCategories)
            if (c.parentId == root->id)
                ids.insert(c.id);
        for (const PurchaseCategory &c : root->children)
            ids.insert(c.id);
        return ids;
    }
    for (const PurchaseCategory &c : purchaseCategories)
        if (isVehicle(c))
            ids.insert(c.id);
    return ids;
}

} // namespace pv::documents
