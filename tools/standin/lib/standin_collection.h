#pragma once

#include "core/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace pv {

// A list of JSON records with integer ids, served by the generic list, read,
// create, update and delete routes, and seeded or read by tests and handlers.
class StandinCollection
{
public:
    explicit StandinCollection(QString name) : _name(std::move(name)) {}

    const QString &name() const { return _name; }

    // Stores a record and returns it as stored. A record that brings an
    // integer "id" keeps it (and replaces a record with that id); otherwise it
    // gets the next free id. "id" is always the first key.
    Json insert(const Json &record);
    // Stores a record under a new id, ignoring any "id" it brings.
    Json create(const Json &record);

    const Json *find(qint64 id) const;
    Json *find(qint64 id);
    // Merges the top-level keys of `changes` into the record (the id stays);
    // none when there is no such record.
    std::optional<Json> update(qint64 id, const Json &changes);
    bool remove(qint64 id);
    void clear();

    const std::vector<Json> &records() const { return _records; }
    qsizetype size() const { return qsizetype(_records.size()); }
    // Whether records() is in ascending id order (true unless a record was
    // inserted under an id below an existing one): pages can then start by a
    // binary search instead of a scan.
    bool idsAscending() const { return _ascending; }
    // The index of the first record whose id is above `id`; only while idsAscending().
    size_t firstAbove(qint64 id) const;

private:
    static Json withId(qint64 id, const Json &record);
    static qint64 idAt(const Json &record);
    void append(Json stored, qint64 id);

    QString _name;
    std::vector<Json> _records;
    qint64 _nextId = 1;
    bool _ascending = true;
};

} // namespace pv
