#include "features/offline/offline_op_label.h"

#include "core/i18n/pv_i18n.h"

#include <initializer_list>

namespace pv::offline {

namespace {

using Font = PvIconData::Font;

// Plain text of a JSON scalar; none and maps give the empty text.
QString scalarText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return QString();
}

QString pickText(const Json &local, const Json &payload, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        for (const Json *from : {&local, &payload}) {
            if (!from->is_object() || !from->contains(key))
                continue;
            const QString text = scalarText((*from)[key]).trimmed();
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

QString withName(const QString &kind, const QString &name)
{
    return name.isEmpty() ? kind : kind + QLatin1Char(' ') + name;
}

} // namespace

QString offlineOpLabel(const Json &op)
{
    const QString entity = op.is_object() && op.contains("entity") ? scalarText(op["entity"]) : QString();
    const Json payload = op.is_object() && op.contains("payload") && op["payload"].is_object() ? op["payload"]
                                                                                               : Json::object();
    const Json local = payload.contains("_local") && payload["_local"].is_object() ? payload["_local"] : Json::object();
    if (entity == QLatin1String("document")) {
        QString type = pickText(local, payload, {"type_label", "document_type_name", "type_name"});
        if (type.isEmpty())
            type = pv::tr("Document");
        QString number = pickText(local, payload, {"document_number", "number"});
        if (number.isEmpty() && op.contains("provisional_number"))
            number = scalarText(op["provisional_number"]).trimmed();
        const QString party = pickText(local, payload, {"customer_name", "company", "supplier_name"});
        QString label = number.isEmpty() ? type : type + QLatin1Char(' ') + number;
        if (!party.isEmpty())
            label += QStringLiteral(" · ") + party;
        return label;
    }
    if (entity == QLatin1String("customer"))
        return withName(pv::tr("Client"), pickText(local, payload, {"name", "company", "display_name", "last_name", "email"}));
    if (entity == QLatin1String("supplier"))
        return withName(pv::tr("Fournisseur"),
                        pickText(local, payload, {"name", "company", "display_name", "last_name", "email"}));
    if (entity == QLatin1String("product"))
        return withName(pv::tr("Produit"), pickText(local, payload, {"name", "label", "reference", "sku"}));
    if (entity == QLatin1String("payment"))
        return withName(pv::tr("Paiement"), pickText(local, payload, {"amount", "total"}));
    if (entity == QLatin1String("bank_transaction"))
        return withName(pv::tr("Transaction bancaire"), pickText(local, payload, {"amount", "label", "communication"}));
    return entity;
}

std::vector<OpDiff> offlineOpDiffs(const Json &op)
{
    std::vector<OpDiff> diffs;
    if (!op.is_object() || !op.contains("payload") || !op.contains("result"))
        return diffs;
    const Json &payload = op["payload"];
    const Json &result = op["result"];
    if (!payload.is_object() || !result.is_object() || !result.contains("server") || !result["server"].is_object())
        return diffs;
    const Json &server = result["server"];
    const QString empty = QStringLiteral("∅");
    for (auto it = payload.begin(); it != payload.end() && diffs.size() < 6; ++it) {
        const std::string &key = it.key();
        if (key == "force" || key.starts_with('_') || !server.contains(key))
            continue;
        const Json &theirs = server[key];
        if (it->is_structured() || theirs.is_structured())
            continue;
        const QString mine = scalarText(*it).trimmed();
        const QString other = scalarText(theirs).trimmed();
        if (mine == other)
            continue;
        diffs.push_back({QString::fromStdString(key), mine.isEmpty() ? empty : mine, other.isEmpty() ? empty : other});
    }
    return diffs;
}

PvIconData offlineEntityIcon(const QString &entity)
{
    static const QHash<QString, PvIconData> icons{
        {QStringLiteral("document"), {0xF570, Font::faSolid}},  {QStringLiteral("customer"), {0xF007, Font::faRegular}},
        {QStringLiteral("supplier"), {0xF0D1, Font::faSolid}}, {QStringLiteral("product"), {0xF466, Font::faSolid}},
        {QStringLiteral("payment"), {0xF153, Font::faSolid}},    {QStringLiteral("bank_transaction"), {0xF19C, Font::faSolid}},
    };
    return icons.value(entity, PvIconData{0xF192, Font::faRegular});
}

PvIconData offlineKindIcon(const QString &kind)
{
    static const QHash<QString, PvIconData> icons{
        {QStringLiteral("documents"), {0xF570, Font::faSolid}},
        {QStringLiteral("customers"), {0xF0C0, Font::faSolid}},
        {QStringLiteral("suppliers"), {0xF0D1, Font::faSolid}},
        {QStringLiteral("products"), {0xF466, Font::faSolid}},
        {QStringLiteral("product_categories"), {0xF02C, Font::faSolid}},
        {QStringLiteral("payments"), {0xF153, Font::faSolid}},
        {QStringLiteral("bank_accounts"), {0xF19C, Font::faSolid}},
        {QStringLiteral("bank_transactions"), {0xF362, Font::faSolid}},
        {QStringLiteral("supporting_documents"), {0xF0C6, Font::faSolid}},
        {QStringLiteral("attachments"), {0xF1C1, Font::faRegular}},
    };
    return icons.value(kind, PvIconData{0xF1C0, Font::faSolid});
}

} // namespace pv::offline
