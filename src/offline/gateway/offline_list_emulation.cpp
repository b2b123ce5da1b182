#include "offline/gateway/offline_list_emulation.h"

#include "offline/store/offline_values.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace pv::offline_lists {

using offline::firstPresent;
using offline::intOf;
using offline::member;
using offline::textOf;

namespace {

std::optional<qint64> intParam(const Json &query, const char *name)
{
    return intOf(member(query, name));
}

QString textParam(const Json &query, const char *name)
{
    return textOf(member(query, name));
}

bool isTrueOrOne(const Json &value)
{
    return (value.is_boolean() && value.get<bool>()) || intOf(value) == 1;
}

std::vector<Json> valuesOf(const Json &record, std::initializer_list<const char *> keys)
{
    std::vector<Json> values;
    for (const char *key : keys)
        values.push_back(member(record, key));
    return values;
}

std::vector<Json> slice(const std::vector<Json> &records, qint64 from, qint64 count)
{
    std::vector<Json> out;
    for (qint64 i = from; i < qint64(records.size()) && i < from + count; ++i)
        out.push_back(records[size_t(i)]);
    return out;
}

Json jsonList(std::vector<Json> items)
{
    Json list = Json::array();
    for (Json &item : items)
        list.push_back(std::move(item));
    return list;
}

// Page number and size of the page, bank and supporting styles.
struct Page
{
    qint64 page;
    qint64 perPage;
    qint64 last;
    Json items;
};

Page pageOf(const std::vector<Json> &records, const Json &query, qint64 defaultPerPage, qint64 maxPerPage)
{
    const qint64 page = intParam(query, "page").value_or(1);
    if (page < 1)
        throw OfflineListError("page < 1");
    const qint64 perPage = std::clamp<qint64>(intParam(query, "per_page").value_or(defaultPerPage), 1, maxPerPage);
    const qint64 total = qint64(records.size());
    const qint64 last = total == 0 ? 1 : (total - 1) / perPage + 1;
    const qint64 start = perPage * (page - 1);
    return Page{page, perPage, last, jsonList(slice(records, start, perPage))};
}

// Descending by a text, stable for equal texts.
void sortDescending(std::vector<Json> &records, QString (*key)(const Json &))
{
    std::vector<std::pair<QString, Json>> keyed;
    keyed.reserve(records.size());
    for (Json &record : records)
        keyed.emplace_back(key(record), std::move(record));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    records.clear();
    for (auto &entry : keyed)
        records.push_back(std::move(entry.second));
}

} // namespace

bool matches(const QString &search, const std::vector<Json> &values)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    for (const Json &value : values) {
        if (!value.is_null() && textOf(value).toLower().contains(needle))
            return true;
    }
    return false;
}

QString partyName(const Json &record)
{
    QStringList parts;
    for (const char *key : {"company", "customer_name", "supplier_name", "party_name"})
        parts << textOf(member(record, key));
    const Json &party = firstPresent(record, {"customer", "supplier", "party"});
    if (party.is_object()) {
        for (const char *key : {"company", "name", "first_name", "last_name"})
            parts << textOf(member(party, key));
    }
    return parts.join(QLatin1Char(' '));
}

QString docDate(const Json &record)
{
    const Json &meta = member(record, "sync_meta");
    if (meta.is_object() && !member(meta, "date_iso").is_null())
        return textOf(meta["date_iso"]);
    const QString date = textOf(member(record, "date"));
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const QRegularExpressionMatch match = dayFirst.match(date);
    if (match.hasMatch())
        return match.captured(3) + QLatin1Char('-') + match.captured(2) + QLatin1Char('-') + match.captured(1);
    return date;
}

bool withinDates(const Json &query, const QString &date)
{
    const QString from = textParam(query, "from");
    const QString to = textParam(query, "to");
    if (!from.isEmpty() && !date.isEmpty() && date < from)
        return false;
    if (!to.isEmpty() && !date.isEmpty() && date.left(10) > to)
        return false;
    return true;
}

Json paged(const std::vector<Json> &records, const Json &query, const char *listKey)
{
    const Page page = pageOf(records, query, 50, 1000);
    const qint64 total = qint64(records.size());
    Json answer = Json::object();
    answer["data"] = page.items;
    answer[listKey] = page.items;
    answer["meta"] = {{"current_page", page.page}, {"last_page", page.last}, {"total", total},
                      {"per_page", page.perPage}};
    answer["current_page"] = page.page;
    answer["last_page"] = page.last;
    answer["total"] = total;
    return answer;
}

Json documentsList(const std::vector<Json> &records, const Json &query)
{
    const std::optional<qint64> typeId = intParam(query, "document_type_id");
    const QString status = textParam(query, "status").toLower();
    const QString source = textParam(query, "source");
    const QString search = textParam(query, "search");
    std::vector<Json> kept;
    for (const Json &record : records) {
        if (typeId && intOf(firstPresent(record, {"document_type_id", "type_id"})) != typeId)
            continue;
        if (!status.isEmpty() && status != QLatin1String("all")
            && textOf(member(record, "status")).toLower() != status
            && textOf(member(record, "status_key")).toLower() != status)
            continue;
        if (!source.isEmpty() && source != QLatin1String("all")) {
            const QString own = textOf(member(record, "source"));
            if (!own.isEmpty() && own != source)
                continue;
        }
        if (!withinDates(query, docDate(record)))
            continue;
        if (!search.isEmpty()) {
            std::vector<Json> values = valuesOf(record, {"document_number", "total", "amount_ttc", "reference", "notes"});
            values.push_back(partyName(record).toStdString());
            if (!matches(search, values))
                continue;
        }
        kept.push_back(record);
    }
    std::vector<std::pair<std::pair<QString, qint64>, Json>> keyed;
    for (Json &record : kept)
        keyed.push_back({{docDate(record), intOf(member(record, "id")).value_or(0)}, std::move(record)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });

    const qint64 offset = intParam(query, "offset").value_or(0);
    std::optional<qint64> limit = intParam(query, "limit");
    if (!limit)
        limit = intParam(query, "per_page");
    const qint64 count = limit.value_or(50);
    if (offset < 0 || count < 0)
        throw OfflineListError("offset or limit < 0");
    std::vector<Json> sorted;
    for (auto &entry : keyed)
        sorted.push_back(std::move(entry.second));
    const qint64 total = qint64(sorted.size());
    Json page = jsonList(slice(sorted, offset, count));
    const qint64 pageSize = qint64(page.size());
    Json answer = Json::object();
    answer["data"] = std::move(page);
    answer["pagination"] = {{"offset", offset}, {"limit", count}, {"total", total},
                            {"has_more", offset + pageSize < total}};
    answer["count"] = total;
    return answer;
}

Json partyList(const std::vector<Json> &records, const Json &query, const char *listKey)
{
    const std::optional<qint64> archived = intParam(query, "archived");
    const QString search = textParam(query, "search");
    std::vector<std::pair<QString, Json>> keyed;
    for (const Json &record : records) {
        const bool isArchived = isTrueOrOne(member(record, "archived")) || !member(record, "archived_at").is_null()
                                || isTrueOrOne(member(record, "is_archived"));
        if (archived ? isArchived != (*archived == 1) : isArchived)
            continue;
        if (!matches(search, valuesOf(record, {"name", "company", "first_name", "last_name", "email", "vat_number",
                                               "company_identification", "phone", "city"})))
            continue;
        keyed.emplace_back(textOf(firstPresent(record, {"company", "name"})).toLower(), record);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Json> sorted;
    for (auto &entry : keyed)
        sorted.push_back(std::move(entry.second));
    return paged(sorted, query, listKey);
}

Json productsList(const std::vector<Json> &records, const Json &query)
{
    const std::optional<qint64> category = intParam(query, "category_id");
    const QString search = textParam(query, "search");
    std::vector<Json> kept;
    for (const Json &record : records) {
        if (category && intOf(firstPresent(record, {"category_id", "product_category_id"})) != category)
            continue;
        if (!matches(search, valuesOf(record, {"name", "code", "sku", "reference", "barcode", "description"})))
            continue;
        kept.push_back(record);
    }
    return paged(kept, query, "products");
}

Json paymentsList(const std::vector<Json> &records, const Json &query)
{
    const std::optional<qint64> typeId = intParam(query, "payment_type_id");
    const QString search = textParam(query, "search");
    std::vector<Json> kept;
    for (const Json &record : records) {
        if (!withinDates(query, textOf(firstPresent(record, {"date", "created_at"}))))
            continue;
        if (typeId && intOf(member(record, "payment_type_id")) != typeId)
            continue;
        if (!search.isEmpty()) {
            std::vector<Json> values = valuesOf(record, {"document_number", "amount", "note", "customer_name", "company"});
            values.push_back(partyName(record).toStdString());
            if (!matches(search, values))
                continue;
        }
        kept.push_back(record);
    }
    sortDescending(kept, [](const Json &r) { return textOf(firstPresent(r, {"date", "created_at"})); });
    return paged(kept, query, "transactions");
}

Json bankList(const std::vector<Json> &lines, const std::vector<Json> &accounts, const Json &query)
{
    const QString account = textParam(query, "account");
    std::optional<qint64> accountId;
    if (!account.isEmpty()) {
        for (const Json &candidate : accounts) {
            if (textOf(member(candidate, "token")) == account || textOf(member(candidate, "id")) == account)
                accountId = intOf(member(candidate, "id"));
        }
    }
    const bool unreadOnly = intParam(query, "unread") == 1;
    const QString search = textParam(query, "q");
    std::vector<Json> kept;
    for (const Json &line : lines) {
        if (accountId) {
            if (intOf(firstPresent(line, {"bank_account_id", "account_id"})) != accountId)
                continue;
        } else if (!account.isEmpty() && textOf(member(line, "account_token")) != account) {
            continue;
        }
        if (unreadOnly && (isTrueOrOne(member(line, "is_read")) || !member(line, "read_at").is_null()))
            continue;
        if (!withinDates(query, textOf(firstPresent(line, {"booking_date", "value_date", "date"}))))
            continue;
        if (!matches(search, valuesOf(line, {"counterparty_name", "counterparty", "remittance_information",
                                             "communication", "description", "amount", "label"})))
            continue;
        kept.push_back(line);
    }
    sortDescending(kept, [](const Json &r) { return textOf(firstPresent(r, {"booking_date", "value_date", "date"})); });
    const Page page = pageOf(kept, query, 50, 100);
    Json answer = Json::object();
    answer["transactions"] = page.items;
    answer["data"] = page.items;
    answer["total"] = qint64(kept.size());
    answer["page"] = page.page;
    answer["last"] = page.last;
    answer["per_page"] = page.perPage;
    answer["accounts"] = jsonList(accounts);
    return answer;
}

Json supportingList(const std::vector<Json> &records, const std::vector<Json> &accounts, const Json &query)
{
    const QString category = textParam(query, "category");
    const QString status = textParam(query, "status");
    const std::optional<qint64> accountId = intParam(query, "account_id");
    const QString search = textParam(query, "q");
    std::vector<Json> kept;
    for (const Json &record : records) {
        if (!category.isEmpty() && textOf(member(record, "category")) != category
            && textOf(member(record, "category_slug")) != category
            && textOf(member(record, "purchase_category_id")) != category)
            continue;
        const bool linked = !member(record, "bank_transaction_id").is_null()
                            || (member(record, "linked").is_boolean() && member(record, "linked").get<bool>());
        if (status == QLatin1String("unlinked") && linked)
            continue;
        if (status == QLatin1String("linked") && !linked)
            continue;
        if (accountId && intOf(firstPresent(record, {"bank_account_id", "account_id"})) != accountId)
            continue;
        if (!matches(search, valuesOf(record, {"name", "label", "supplier_name", "amount", "note", "original_name"})))
            continue;
        kept.push_back(record);
    }
    sortDescending(kept, [](const Json &r) { return textOf(firstPresent(r, {"date", "created_at"})); });
    const Page page = pageOf(kept, query, 25, 200);
    Json answer = Json::object();
    answer["documents"] = page.items;
    answer["data"] = page.items;
    answer["total"] = qint64(kept.size());
    answer["page"] = page.page;
    answer["last"] = page.last;
    answer["per_page"] = page.perPage;
    answer["accounts"] = jsonList(accounts);
    answer["pending"] = Json::array();
    answer["stats"] = Json::object();
    return answer;
}

} // namespace pv::offline_lists
