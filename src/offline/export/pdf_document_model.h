#pragma once

#include "core/json.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// What the device-made PDF knows of one stored document: the stored record
// comes from several places (server JSON, detail read, edited form, sync
// metadata), so each value has its alternative keys and a default.
namespace pv::localpdf {

// One view over the four maps of a stored document, in lookup order.
class DocSource
{
public:
    explicit DocSource(const Json &document);

    const Json &document() const { return m_document; }
    const Json &detail() const { return m_detail; }
    const Json &syncMeta() const { return m_syncMeta; }
    const Json &edit() const { return m_edit; }

    // First usable value: null and blank text are skipped.
    std::optional<Json> pick(const char *key) const;
    // The picked scalar's text form, untrimmed.
    std::optional<QString> str(const char *key) const;
    std::optional<long long> typeId() const;
    QString typeSlug() const;

private:
    Json m_document;
    Json m_detail;
    Json m_syncMeta;
    Json m_edit;
};

// Identifier, slug and type name of the fixed document-type table.
struct DocumentType
{
    int id;
    const char *slug;
    const char *name;
};
const std::vector<DocumentType> &documentTypes();

enum class LineKind { product, text, pageBreak };

struct PdfLine
{
    LineKind kind = LineKind::product;
    std::optional<QString> text;
    QString name;
    std::optional<QString> description;
    QString reference;
    double qty = 0;
    double price = 0;
    double taxRate = 0;
    double discount = 0;
    bool hidden = false;

    double qty2() const;
    double discountAmount() const;
    double subTotal() const;
};

struct PdfParty
{
    QString name;
    std::optional<QString> address, postalCode, city, country, vatNumber, email, phone, customerCode, walletBarcode;
};

struct PdfAccount
{
    std::optional<long long> id;
    QString bankName;
    QString iban;
    QString bic;
    bool isDefault = false;
    std::optional<QColor> color;
};

struct PdfPayment
{
    std::optional<QDate> date;
    QString method;
    std::optional<QString> reason;
    double amount = 0;
    std::optional<QString> otherNumber;
};

struct DocumentModel
{
    QString slug;
    int typeId = 2;
    bool isPurchase = false;
    bool isSale = true;
    QString currency;
    QString dateFmt;
    std::optional<Json> setting;
    bool belgian = false;
    std::vector<PdfLine> lines;
    double totalBeforeDiscount = 0, totalDiscount = 0, totalHt = 0, totalTax = 0, totalTtc = 0;
    std::vector<PdfPayment> payments;
    double paid = 0;
    double amountDue = 0;
    std::optional<PdfParty> customer;
    std::optional<PdfParty> supplier;
    std::optional<QString> communication;
    std::vector<PdfAccount> accounts;
    std::optional<PdfAccount> defaultAccount;
    bool hasDiscount = false;
    bool hasWallet = false;
    bool hasQrColumn = false;
    bool payable = false;
};

// Derives the whole model in one pass; never fails on data.
DocumentModel readDocumentModel(const DocSource &source, const Json &shop, const std::vector<Json> &bankAccounts,
                                bool provisional);

// The stored date forms, read with the company's format for d/m order.
std::optional<QDate> parsePdfDate(const Json &value, const QString &dateFmt);
// The company's country code, upper case.
std::optional<QString> shopCountryCode(const Json &shop);
// The country of a party or the company: a map's name or a plain text.
std::optional<QString> countryName(const Json &country, const Json &countryName);
// Title of the document in the label language, upper case.
QString documentTitle(const DocSource &source, int typeId, const QString &lang);

} // namespace pv::localpdf
