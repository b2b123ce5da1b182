#include "data/models/cloud/cloud.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"

namespace pv {

namespace {

QStringList textsOfList(const Json &value)
{
    return value.is_array() ? asStringList(value) : QStringList();
}

} // namespace

CloudFirm CloudFirm::fromJson(const Json &json)
{
    CloudFirm f;
    f.id = asInt(field(json, "id"));
    f.name = asText(field(json, "name"));
    f.cloudShared = asBool(field(json, "cloud_shared"));
    f.lastAccessAt = asDateTime(field(json, "last_access_at"));
    return f;
}

CloudInfo CloudInfo::fromJson(const Json &json)
{
    const Json &usage = field(json, "usage");
    const Json &accountant = field(json, "accountant");
    CloudInfo c;
    c.usedBytes = asInt(field(usage, "used_bytes"));
    c.limitBytes = asInt(field(usage, "limit_bytes"));
    c.canUpload = asBool(field(json, "can_upload"));
    c.canEdit = asBool(field(json, "can_edit"));
    c.canDelete = asBool(field(json, "can_delete"));
    c.canManage = asBool(field(accountant, "can_manage"));
    c.sharingPath = asText(field(accountant, "sharing_path"), QStringLiteral("/accountant-sharing"));
    c.firms = recordsOfList(field(accountant, "firms"), CloudFirm::fromJson);
    c.accessCount30d = asInt(field(accountant, "access_count_30d"));
    return c;
}

CloudYearNode CloudYearNode::fromJson(const Json &json)
{
    return {asIntOrNull(field(json, "year")), asInt(field(json, "count"))};
}

CloudCategoryNode CloudCategoryNode::fromJson(const Json &json)
{
    CloudCategoryNode n;
    n.category = asText(field(json, "category"));
    n.count = asInt(field(json, "count"));
    n.years = recordsOfList(field(json, "years"), CloudYearNode::fromJson);
    return n;
}

CloudTree CloudTree::fromJson(const Json &json)
{
    const Json &facets = field(json, "facets");
    CloudTree t;
    t.tree = recordsOfList(field(json, "tree"), CloudCategoryNode::fromJson);
    t.thirdParties = textsOfList(field(facets, "third_parties"));
    t.tags = textsOfList(field(facets, "tags"));
    return t;
}

std::optional<CloudCategoryNode> CloudTree::node(const QString &category) const
{
    for (const CloudCategoryNode &n : tree) {
        if (n.category == category)
            return n;
    }
    return std::nullopt;
}

qint64 CloudTree::total() const
{
    qint64 sum = 0;
    for (const CloudCategoryNode &n : tree)
        sum += n.count;
    return sum;
}

CloudItem CloudItem::fromJson(const Json &json)
{
    CloudItem i;
    i.id = asInt(field(json, "id"));
    i.category = asText(field(json, "category"));
    i.title = asText(field(json, "title"));
    i.date = asTextOrNull(field(json, "date"));
    i.thirdParty = asTextOrNull(field(json, "third_party"));
    i.amount = asDoubleOrNull(field(json, "amount"));
    i.extension = asTextOrNull(field(json, "extension"));
    i.mime = asTextOrNull(field(json, "mime"));
    i.snippet = asTextOrNull(field(json, "snippet"));
    i.cloudFileId = asIntOrNull(field(json, "cloud_file_id"));
    i.documentId = asIntOrNull(field(json, "document_id"));
    i.documentType = asTextOrNull(field(json, "document_type"));
    i.documentToken = asTextOrNull(field(json, "document_token"));
    i.canManage = asBool(field(json, "can_manage"));
    return i;
}

QString CloudItem::lowerExtension() const
{
    return extension.value_or(QString()).toLower();
}

QString CloudItem::filename() const
{
    const QString ext = lowerExtension();
    if (ext.isEmpty() || title.toLower().endsWith(QLatin1Char('.') + ext))
        return title;
    return title + QLatin1Char('.') + ext;
}

bool CloudItem::isPreviewable() const
{
    static const QStringList previewable = {QStringLiteral("pdf"),  QStringLiteral("png"),  QStringLiteral("jpg"),
                                            QStringLiteral("jpeg"), QStringLiteral("webp"), QStringLiteral("gif")};
    return previewable.contains(lowerExtension());
}

bool CloudItem::isDownloadable() const
{
    return !(documentId && !cloudFileId);
}

CloudPageData CloudPageData::fromJson(const Json &json)
{
    CloudPageData p;
    p.items = recordsOfList(field(json, "items"), CloudItem::fromJson);
    p.total = asInt(field(json, "total"));
    p.tokens = textsOfList(field(json, "tokens"));
    p.tookMs = asIntOrNull(field(json, "took_ms"));
    return p;
}

CloudTrashItem CloudTrashItem::fromJson(const Json &json)
{
    CloudTrashItem t;
    t.fileId = asInt(field(json, "file_id"));
    t.name = asText(field(json, "name"));
    t.size = asIntOrNull(field(json, "size"));
    t.deletedAt = asDateTime(field(json, "deleted_at"));
    t.daysLeft = asIntOrNull(field(json, "days_left"));
    return t;
}

CloudAuditEntry CloudAuditEntry::fromJson(const Json &json)
{
    CloudAuditEntry e;
    e.event = asText(field(json, "event"));
    e.actorName = asTextOrNull(field(json, "actor_name"));
    e.actorFirm = asTextOrNull(field(json, "actor_firm"));
    e.subjectLabel = asTextOrNull(field(json, "subject_label"));
    e.occurredAtLocal = asTextOrNull(field(json, "occurred_at_local"));
    e.occurredAt = asTextOrNull(field(json, "occurred_at"));
    return e;
}

CloudAuditPage CloudAuditPage::fromJson(const Json &json)
{
    return {recordsOfList(field(json, "items"), CloudAuditEntry::fromJson), asInt(field(json, "total"))};
}

CloudUploadResult CloudUploadResult::fromJson(const Json &json)
{
    CloudUploadResult r;
    if (const Json &files = field(json, "files"); files.is_array()) {
        for (const Json &f : files) {
            if (f.is_object())
                r.files.append(asText(field(f, "name")));
        }
    }
    if (const Json &errors = field(json, "errors"); errors.is_array()) {
        for (const Json &e : errors) {
            if (e.is_object())
                r.errors.append({asText(field(e, "name")), asText(field(e, "message"))});
        }
    }
    return r;
}

QString cloudFormatBytes(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 o").arg(bytes);
    static const char *const units[] = {"Ko", "Mo", "Go", "To"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    // QString::number ignores the C locale: the point is ours to replace.
    QString number = QString::number(value, 'f', value < 100 ? 1 : 0);
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString cloudFold(const QString &text)
{
    static const QString from = QStringLiteral("àâäáãéèêëíîïóôöõúùûüçñÀÂÄÁÃÉÈÊËÍÎÏÓÔÖÕÚÙÛÜÇÑ");
    static const QString to = QStringLiteral("aaaaaeeeeiiioooouuuucnAAAAAEEEEIIIOOOOUUUUCN");
    QString folded = text;
    for (QChar &c : folded) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return folded.toLower();
}

QList<std::pair<qsizetype, qsizetype>> cloudHighlightRanges(const QString &text, const QStringList &words)
{
    QStringList folded;
    for (const QString &word : words) {
        if (word.size() >= 2)
            folded.append(cloudFold(word));
    }
    QList<std::pair<qsizetype, qsizetype>> ranges;
    if (folded.isEmpty())
        return ranges;
    const QString haystack = cloudFold(text);
    if (haystack.size() != text.size())
        return ranges;

    qsizetype from = 0;
    while (from <= haystack.size()) {
        qsizetype best = -1;
        qsizetype bestLength = 0;
        for (const QString &word : std::as_const(folded)) {
            const qsizetype at = haystack.indexOf(word, from);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                bestLength = word.size();
            }
        }
        if (best < 0)
            break;
        ranges.append({best, best + bestLength});
        from = best + bestLength;
    }
    return ranges;
}

} // namespace pv
