#pragma once

// The smaller reference lists that forms and documents choose from.

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct Language
{
    qint64 id = 0;
    QString name;
    QString code;

    static Language fromJson(const Json &json);
    Json toJson() const;
};

struct LegalForm
{
    qint64 id = 0;
    QString code;
    QString name;
    std::optional<QString> translatedName;
    std::optional<QString> translatedCode;
    RawJson raw;

    static LegalForm fromJson(const Json &json);
    Json toJson() const;
};

// A business category of companies, in a tree.
struct ShopCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<qint64> parentId;
    bool isActive = true;
    std::optional<QString> icon;
    std::optional<QString> iconClass;
    std::optional<QString> sfSymbol;
    std::optional<QString> slug;
    QList<ShopCategory> children;

    static ShopCategory fromJson(const Json &json);
    Json toJson() const;
};

// A social-insurance fund of self-employed workers.
struct EnterpriseCounter
{
    qint64 id = 0;
    QString slug;
    QString name;
    std::optional<QString> description;
    std::optional<QString> logo;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> address;
    std::optional<QString> postcode;
    std::optional<QString> city;

    static EnterpriseCounter fromJson(const Json &json);
    Json toJson() const;
};

// The VAT case of a document or a line; "vat_applicable" is the ordinary one.
struct VatReason
{
    qint64 id = 0;
    QString code;
    QString slug;
    bool taxIncluded = true;
    QString label;
    std::optional<QString> description;

    static VatReason fromJson(const Json &json);
    Json toJson() const;
};

// The legal article printed when no VAT is charged.
struct VatExemptionArticle
{
    qint64 id = 0;
    QString code;
    std::optional<QString> countryCode;
    QString article;
    QString label;
    std::optional<QString> mention;
    std::optional<QString> peppolCode;
    std::optional<QString> regime;
    bool isLocal = false;

    static VatExemptionArticle fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
