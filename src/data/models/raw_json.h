#pragma once

#include "core/json.h"

#include <iosfwd>
#include <memory>
#include <string_view>

namespace pv {

// A record's copy of the map it was read from (its `raw`), with value
// semantics: copies share one immutable value and the first change gives the
// changing copy a value of its own.
//
// Records read through Paginated<T>::fromResponse share their row with the
// page's answer instead of copying it, so a page of 20,000 rows is held once.
// A record kept after its page is dropped keeps that answer alive.
//
// Reads look like reads of a const Json: `raw.contains("x")`, `raw["x"]` (a
// missing key or a non-map gives null), `field(raw, "x")`, `raw->items()`.
// Changes go through edit(): `raw.edit()["x"] = 1`.
class RawJson
{
public:
    // An empty map.
    RawJson() noexcept;
    // A copy of `value`, or a share of it when it lies in the page being read
    // (see SharedPageScope).
    RawJson(const Json &value); // NOLINT(google-explicit-constructor): stands where a Json stood
    RawJson(Json &&value);      // NOLINT(google-explicit-constructor)
    // The whole of `owner`.
    explicit RawJson(std::shared_ptr<Json> owner) noexcept;

    RawJson &operator=(const Json &value) { return *this = RawJson(value); }
    RawJson &operator=(Json &&value) { return *this = RawJson(std::move(value)); }
    RawJson(const RawJson &) = default;
    RawJson(RawJson &&) noexcept = default;
    RawJson &operator=(const RawJson &) = default;
    RawJson &operator=(RawJson &&) noexcept = default;
    ~RawJson() = default;

    const Json &get() const noexcept { return *m_value; }
    operator const Json &() const noexcept { return *m_value; } // NOLINT(google-explicit-constructor)
    const Json *operator->() const noexcept { return m_value; }
    const Json &operator*() const noexcept { return *m_value; }

    const Json &operator[](std::string_view key) const;
    bool is_object() const noexcept { return m_value->is_object(); }
    bool is_null() const noexcept { return m_value->is_null(); }
    bool empty() const noexcept { return m_value->empty(); }
    std::size_t size() const noexcept { return m_value->size(); }
    bool contains(std::string_view key) const { return m_value->is_object() && m_value->contains(key); }
    Json::const_iterator find(std::string_view key) const { return m_value->find(key); }
    Json::const_iterator begin() const noexcept { return m_value->cbegin(); }
    Json::const_iterator end() const noexcept { return m_value->cend(); }
    template <typename T>
    T value(std::string_view key, const T &fallback) const
    {
        return m_value->is_object() ? m_value->value(key, fallback) : fallback;
    }
    std::string dump(int indent = -1) const { return m_value->dump(indent); }

    // A value of its own that can be changed; a shared one is copied first.
    Json &edit();
    // Whether this copy shares its value with another (for tests and checks).
    bool isShared() const noexcept;

    friend bool operator==(const RawJson &a, const RawJson &b) { return a.get() == b.get(); }
    friend bool operator==(const RawJson &a, const Json &b) { return a.get() == b; }

private:
    std::shared_ptr<Json> m_owner; // null for the empty map
    const Json *m_value;
};

std::ostream &operator<<(std::ostream &out, const RawJson &raw);
// For nlohmann's conversions: `json["x"] = record.raw`.
void to_json(Json &json, const RawJson &raw);

// `value` when it is a map, else an empty map; shared like RawJson(value).
RawJson rawMap(const Json &value);

// While a scope lives on the current thread, RawJson built from one of the
// rows of `rows` (a list inside `*owner`), or from a value directly inside
// the row last entered, shares it with `owner` instead of copying it. Any
// other value (a temporary, a deeper map) is copied as usual. Scopes nest.
class SharedPageScope
{
public:
    SharedPageScope(std::shared_ptr<Json> owner, const Json &rows) noexcept;
    ~SharedPageScope();
    SharedPageScope(const SharedPageScope &) = delete;
    SharedPageScope &operator=(const SharedPageScope &) = delete;

    // The row about to be read.
    void enterRow(const Json &row) noexcept;

    // The scope of this thread that holds `value`, or null.
    static const SharedPageScope *holding(const Json &value) noexcept;
    const std::shared_ptr<Json> &owner() const noexcept { return m_owner; }

private:
    bool holds(const Json &value) const noexcept;

    std::shared_ptr<Json> m_owner;
    const void *m_rowsBegin = nullptr;
    const void *m_rowsEnd = nullptr;
    const void *m_rowBegin = nullptr;
    const void *m_rowEnd = nullptr;
    SharedPageScope *m_outer = nullptr;
};

} // namespace pv
