#pragma once

#include "core/json.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace pv {

// A list query the emulation refuses (a page below 1, a negative offset):
// the gateway then falls back to the recorded answer.
class OfflineListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server's list rules for the collection paths, applied to the records
// kept on the device (provisional ones first). Pure functions.
namespace offline_lists {

// Search: trimmed, lower-cased; empty matches all; else one value's lower-cased text contains it.
bool matches(const QString &search, const std::vector<Json> &values);
QString partyName(const Json &record);
// "sync_meta"."date_iso", else "date" with dd-mm-yyyy rewritten to yyyy-mm-dd.
QString docDate(const Json &record);
// "from"/"to" bounds on a record date text.
bool withinDates(const Json &query, const QString &date);
// The page style shared by the party, product and payment lists.
Json paged(const std::vector<Json> &records, const Json &query, const char *listKey);

Json documentsList(const std::vector<Json> &records, const Json &query);
Json partyList(const std::vector<Json> &records, const Json &query, const char *listKey);
Json productsList(const std::vector<Json> &records, const Json &query);
Json paymentsList(const std::vector<Json> &records, const Json &query);
Json bankList(const std::vector<Json> &lines, const std::vector<Json> &accounts, const Json &query);
Json supportingList(const std::vector<Json> &records, const std::vector<Json> &accounts, const Json &query);

} // namespace offline_lists
} // namespace pv
