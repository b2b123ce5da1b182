#pragma once

#include "core/json.h"
#include "data/models/bank/bank_records.h"
#include "data/models/documents/document_settings.h"
#include "data/models/documents/document_summary.h"
#include "data/models/products/product.h"
#include "data/models/products/product_options.h"
#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"
#include "data/models/transaction/payment_type.h"
#include "data/models/vat_rate/tax.h"
#include "data/models/vehicles/vehicle.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
}

namespace pv::documents {

class DocumentTypeMeta;

// An entry of the party picker: a customer, or a supplier for purchases.
struct PartyOption
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> vatNumber;
    std::optional<QString> city;
    std::optional<QString> peppolIdentifier;
    std::optional<qint64> vatReasonId;
    std::optional<qint64> vatExemptionArticleId;
    std::optional<QString> vatExemptionMention;
    std::optional<QString> avatarUrl;
    std::optional<qint64> shopId;
    std::optional<qint64> defaultPurchaseCategoryId;
    std::optional<QString> vatRegime;

    bool hasPeppol() const { return peppolIdentifier && !peppolIdentifier->isEmpty(); }
    bool vatRegimeBlocked() const;
    QString subtitle() const;

    // From the raw map of a customer or a supplier record.
    static PartyOption fromCustomer(const Json &map);
    static PartyOption fromSupplier(const Json &map);
};

// A party the server matched to an imported document.
struct PartySuggestion
{
    qint64 id = 0;
    QString name;
    std::optional<QString> vatNumber;
    std::optional<QString> city;
    double score = 0;
    QString reason;

    static PartySuggestion fromJson(const Json &map);
};

// A design of the design builder offered for the type.
struct BuilderDesignOption
{
    qint64 id = 0;
    QString name;
    bool isTypeDefault = false;
    QString kind;

    static BuilderDesignOption fromJson(const Json &map);
};

// The reference data of one editor, loaded in one parallel batch in which
// every request has its own fallback: a failing resource never stops the form.
struct DocumentFormRefs
{
    QList<Tax> taxes; // by rate, ascending
    QList<VatReason> vatReasons;
    QList<VatExemptionArticle> exemptionArticles;
    QList<DocumentLineAttribute> lineAttributes;
    QList<DocumentTemplate> templates;
    std::optional<qint64> selectedTemplateId;
    QList<DocumentSetting> documentSettings;
    QList<ShopBankAccount> bankAccounts; // active only
    QList<Language> languages;
    QList<Country> countries;
    QList<PaymentType> paymentTypes;
    QList<PurchaseCategory> purchaseCategories;
    QList<Product> products;
    QList<PartyOption> parties;
    QList<DocumentType> documentTypes;
    QList<Vehicle> vehicles;
    QList<DocumentSummary> invoices;
    bool stockEnabled = false;

    static QCoro::Task<DocumentFormRefs> load(Repositories *repos, const DocumentTypeMeta *type);

    std::optional<DocumentSetting> settingFor(std::optional<qint64> typeId) const;
    std::optional<VatReason> vatReason(std::optional<qint64> id) const;
    std::optional<VatReason> normalVatReason() const;
    QList<VatExemptionArticle> articlesFor(const std::optional<QString> &regime) const;
    std::optional<VatExemptionArticle> article(std::optional<qint64> id) const;
    std::optional<PartyOption> party(std::optional<qint64> id) const;
    double defaultTaxRate() const;
    bool isVehicleCategory(std::optional<qint64> id) const;
    QSet<qint64> vehicleCategoryIds() const;
};

} // namespace pv::documents
