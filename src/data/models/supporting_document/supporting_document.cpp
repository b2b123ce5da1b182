#include "data/models/supporting_document/supporting_document.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"

namespace pv {

namespace {

// The first of the values that is not none once read as text.
std::optional<QString> firstTextAfterReading(std::initializer_list<std::reference_wrapper<const Json>> values)
{
    for (const Json &value : values) {
        if (auto text = asTextOrNull(value))
            return text;
    }
    return std::nullopt;
}

} // namespace

QString supportingCategoryLabel(const QString &key)
{
    if (key == QLatin1String("social_contribution"))
        return pv::tr(QStringLiteral("Cotisations sociales"));
    if (key == QLatin1String("vat_special"))
        return pv::tr(QStringLiteral("Compte spécial TVA"));
    if (key == QLatin1String("fine"))
        return pv::tr(QStringLiteral("Amende"));
    if (key == QLatin1String("tax"))
        return pv::tr(QStringLiteral("Impôts & taxes"));
    if (key == QLatin1String("insurance"))
        return pv::tr(QStringLiteral("Assurance"));
    return pv::tr(QStringLiteral("Autre"));
}

SupportingLink SupportingLink::fromJson(const Json &json)
{
    const Json &tx = field(json, "transaction");
    SupportingLink l;
    l.date = asDateTime(firstPresent({field(json, "date"), field(json, "value_date"), field(tx, "value_date")}));
    l.amount = asDouble(firstPresent({field(json, "tx_amount"), field(json, "amount"), field(tx, "amount")}));
    l.bankName = asTextOrNull(firstPresent({field(json, "bank_name"),
                                            field(field(tx, "bank_account"), "bank_name")}));
    l.counterpart = asTextOrNull(firstPresent({field(json, "counterpart"), field(tx, "counterpart_name")}));
    l.communication = asTextOrNull(firstPresent({field(json, "communication"), field(tx, "communication")}));
    l.classification = asTextOrNull(field(json, "classification"));
    l.currentAccountId = asIntOrNull(field(json, "current_account_id"));
    l.currentAccountLabel = asTextOrNull(field(json, "current_account_label"));
    l.raw = json;
    return l;
}

SupportingDocument SupportingDocument::fromJson(const Json &json)
{
    const Json &category = field(json, "purchase_category");
    SupportingDocument d;
    d.id = asInt(field(json, "id"));
    d.label = asText(field(json, "label"));
    d.category = asText(field(json, "category"), QStringLiteral("other"));
    d.purchaseCategoryName = firstTextAfterReading(
        {field(category, "translated_name"), field(category, "name"), field(json, "purchase_category_name")});
    d.amount = asDoubleOrNull(field(json, "amount"));
    d.date = asDateTime(firstOf(json, {"doc_date", "date"}));
    d.counterpartyName = asTextOrNull(firstOf(json, {"counterparty_name", "counterparty"}));
    d.notes = asTextOrNull(field(json, "notes"));
    d.fileUrl = asTextOrNull(firstOf(json, {"file_url", "url"}));
    d.fileExt = asTextOrNull(field(json, "file_ext"));
    d.fileMime = asTextOrNull(field(json, "file_mime"));
    d.fileName = asTextOrNull(field(json, "file_name"));
    d.fileApiPath = asTextOrNull(field(json, "file_api_path"));
    const Json &filePath = field(json, "file_path");
    const bool fileKnown = d.fileUrl.has_value() || (filePath.is_string() && !filePath.get_ref<const std::string &>().empty());
    d.hasFile = asBool(field(json, "has_file"), fileKnown);
    d.links = mapList(field(json, "links"), SupportingLink::fromJson);
    d.raw = json;
    return d;
}

std::optional<SupportingLink> SupportingDocument::accountLink() const
{
    for (const SupportingLink &link : links) {
        if (link.currentAccountId)
            return link;
    }
    return std::nullopt;
}

QString SupportingDocument::extension() const
{
    if (fileExt && !fileExt->isEmpty())
        return fileExt->toLower();
    if (fileMime) {
        const QString mime = fileMime->toLower();
        if (mime.contains(QLatin1String("pdf")))
            return QStringLiteral("pdf");
        if (mime.contains(QLatin1String("png")))
            return QStringLiteral("png");
        if (mime.contains(QLatin1String("jpeg")) || mime.contains(QLatin1String("jpg")))
            return QStringLiteral("jpg");
    }
    const QString url = fileUrl.value_or(QString());
    const QString path = url.left(url.indexOf(QLatin1Char('?'))).toLower();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && path.size() - dot - 1 <= 4)
        return path.mid(dot + 1);
    return {};
}

bool SupportingDocument::isPdf() const
{
    return extension() == QLatin1String("pdf");
}

bool SupportingDocument::isImage() const
{
    static const QStringList images = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    return images.contains(extension());
}

QString SupportingDocument::categoryLabel() const
{
    if (auto label = asTextOrNull(field(raw, "category_label")))
        return *label;
    return supportingCategoryLabel(category);
}

QString CurrentAccount::initials() const
{
    const QString name = counterparty.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    return name.left(2).toUpper();
}

CurrentAccount CurrentAccount::fromJson(const Json &json)
{
    CurrentAccount a;
    a.id = asInt(field(json, "id"));
    a.label = asText(field(json, "label"));
    a.counterparty = asText(firstOf(json, {"counterparty_name", "counterparty"}));
    a.balance = asDouble(field(json, "balance"));
    return a;
}

PendingAssignment PendingAssignment::fromJson(const Json &json)
{
    PendingAssignment p;
    p.id = asInt(field(json, "id"));
    p.date = asDateTime(field(json, "date"));
    p.amount = asDouble(firstOf(json, {"amount_paid", "amount"}));
    p.bankName = asTextOrNull(firstPresent({field(json, "bank_name"), field(field(json, "bank_account"), "bank_name")}));
    p.reason = asTextOrNull(firstOf(json, {"reason", "communication"}));
    return p;
}

SupportingStats SupportingStats::fromJson(const Json &json)
{
    SupportingStats s;
    s.documentsCount = asInt(field(json, "documents_count"));
    s.documentsTotal = asDouble(field(json, "documents_total"));
    s.accountsCount = asInt(field(json, "accounts_count"));
    s.receivable = asDouble(field(json, "receivable"));
    s.pendingCount = asInt(field(json, "pending_count"));
    s.unlinkedCount = asInt(field(json, "unlinked_count"));
    s.linkedCount = asInt(field(json, "linked_count"), s.documentsCount - s.unlinkedCount);
    s.monthCount = asInt(field(json, "month_count"));
    s.monthTotal = asDouble(field(json, "month_total"));
    s.unjustifiedAmount = asDouble(field(json, "unjustified_amount"));
    return s;
}

SupportingFeed SupportingFeed::fromJson(const Json &json)
{
    SupportingFeed f;
    const Json &documents = field(json, "documents");
    // A paged answer nests the rows and their paging under "documents".
    const bool nested = documents.is_object();
    const Json &paging = nested ? documents : json;
    f.documents = mapList(nested ? field(documents, "data") : documents, SupportingDocument::fromJson);
    f.accounts = mapList(field(json, "accounts"), CurrentAccount::fromJson);
    f.pending = mapList(firstOf(json, {"pending", "pending_assignment"}), PendingAssignment::fromJson);
    f.stats = SupportingStats::fromJson(asMap(field(json, "stats")));
    f.total = asInt(field(paging, "total"), f.documents.size());
    f.page = asInt(firstOf(paging, {"page", "current_page"}), 1);
    f.lastPage = asInt(firstOf(paging, {"last", "last_page"}), 1);
    return f;
}

SupportingPurchaseCategory SupportingPurchaseCategory::fromJson(const Json &json)
{
    SupportingPurchaseCategory c;
    c.id = asInt(field(json, "id"));
    c.name = asTextOrNull(field(json, "translated_name")).value_or(asText(field(json, "name")));
    c.code = asTextOrNull(field(json, "code"));
    return c;
}

SupportingTxCandidate SupportingTxCandidate::fromBankSync(const Json &json)
{
    SupportingTxCandidate c;
    c.id = asInt(field(json, "id"));
    c.date = asDateTime(field(json, "date"));
    c.amount = asDouble(field(json, "amount"));
    c.bankName = asTextOrNull(field(json, "bank_name"));
    c.counterpart = asTextOrNull(field(json, "counterpart"));
    c.label = firstTextAfterReading({field(json, "communication"), field(json, "raw_label")});
    c.remaining = asDouble(field(json, "remaining"));
    return c;
}

} // namespace pv
