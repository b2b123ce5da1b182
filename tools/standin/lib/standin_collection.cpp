#include "standin_collection.h"

#include <algorithm>

namespace pv {

Json StandinCollection::withId(qint64 id, const Json &record)
{
    Json stored = Json::object();
    stored["id"] = id;
    if (record.is_object()) {
        for (const auto &[key, value] : record.items()) {
            if (key != "id")
                stored[key] = value;
        }
    }
    return stored;
}

// Stored records start with their integer "id", so the look-up stops at once.
qint64 StandinCollection::idAt(const Json &record)
{
    const auto it = record.find("id");
    return it != record.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

void StandinCollection::append(Json stored, qint64 id)
{
    if (!_records.empty() && id <= idAt(_records.back()))
        _ascending = false;
    _records.push_back(std::move(stored));
}

size_t StandinCollection::firstAbove(qint64 id) const
{
    const auto it = std::upper_bound(_records.begin(), _records.end(), id,
                                     [](qint64 value, const Json &record) { return value < idAt(record); });
    return size_t(it - _records.begin());
}

Json StandinCollection::insert(const Json &record)
{
    const auto idIt = record.is_object() ? record.find("id") : record.end();
    if (record.is_object() && idIt != record.end() && idIt->is_number_integer()) {
        const qint64 id = idIt->get<qint64>();
        Json stored = withId(id, record);
        if (Json *existing = find(id))
            *existing = stored;
        else
            append(stored, id);
        _nextId = std::max(_nextId, id + 1);
        return stored;
    }
    return create(record);
}

Json StandinCollection::create(const Json &record)
{
    const qint64 id = _nextId++;
    Json stored = withId(id, record);
    append(stored, id);
    return stored;
}

const Json *StandinCollection::find(qint64 id) const
{
    if (_ascending) {
        const size_t at = firstAbove(id - 1);
        return at < _records.size() && idAt(_records[at]) == id ? &_records[at] : nullptr;
    }
    for (const Json &record : _records) {
        const auto it = record.find("id");
        if (it != record.end() && it->is_number_integer() && it->get<qint64>() == id)
            return &record;
    }
    return nullptr;
}

Json *StandinCollection::find(qint64 id)
{
    return const_cast<Json *>(std::as_const(*this).find(id));
}

std::optional<Json> StandinCollection::update(qint64 id, const Json &changes)
{
    Json *record = find(id);
    if (!record)
        return std::nullopt;
    if (changes.is_object()) {
        for (const auto &[key, value] : changes.items()) {
            if (key != "id")
                (*record)[key] = value;
        }
    }
    return *record;
}

bool StandinCollection::remove(qint64 id)
{
    for (auto it = _records.begin(); it != _records.end(); ++it) {
        const auto idIt = it->find("id");
        if (idIt != it->end() && idIt->is_number_integer() && idIt->get<qint64>() == id) {
            _records.erase(it);
            return true;
        }
    }
    return false;
}

void StandinCollection::clear()
{
    _records.clear();
    _nextId = 1;
    _ascending = true;
}

} // namespace pv
