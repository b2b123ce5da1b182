#include "data/models/raw_json.h"

#include "core/json/json_helpers.h"

#include <functional>
#include <ostream>

namespace pv {

namespace {

const Json &emptyMap()
{
    static const Json empty = Json::object();
    return empty;
}

thread_local SharedPageScope *tCurrentScope = nullptr;

bool within(const void *p, const void *begin, const void *end) noexcept
{
    // std::less gives a total order even across unrelated objects.
    const std::less<const void *> less;
    return begin && !less(p, begin) && less(p, end);
}

// The byte range of the direct values of `json` (a list's items, a map's
// key/value pairs): both are stored contiguously.
std::pair<const void *, const void *> storageOf(const Json &json) noexcept
{
    if (json.is_array()) {
        const auto &items = json.get_ref<const Json::array_t &>();
        return {items.data(), items.data() + items.size()};
    }
    if (json.is_object()) {
        const auto &entries = json.get_ref<const Json::object_t &>();
        return {entries.data(), entries.data() + entries.size()};
    }
    return {nullptr, nullptr};
}

} // namespace

RawJson::RawJson() noexcept : m_value(&emptyMap()) {}

RawJson::RawJson(const Json &value)
{
    if (const SharedPageScope *scope = SharedPageScope::holding(value)) {
        m_owner = scope->owner();
        m_value = &value;
        return;
    }
    m_owner = std::make_shared<Json>(value);
    m_value = m_owner.get();
}

RawJson::RawJson(Json &&value) : m_owner(std::make_shared<Json>(std::move(value))), m_value(m_owner.get()) {}

RawJson::RawJson(std::shared_ptr<Json> owner) noexcept
    : m_owner(std::move(owner)), m_value(m_owner ? m_owner.get() : &emptyMap())
{
}

const Json &RawJson::operator[](std::string_view key) const
{
    return field(*m_value, key);
}

Json &RawJson::edit()
{
    if (isShared() || !m_owner || m_value != m_owner.get()) {
        m_owner = std::make_shared<Json>(*m_value);
        m_value = m_owner.get();
    }
    return *m_owner;
}

bool RawJson::isShared() const noexcept
{
    return m_owner && m_owner.use_count() > 1;
}

std::ostream &operator<<(std::ostream &out, const RawJson &raw)
{
    return out << raw.get().dump();
}

void to_json(Json &json, const RawJson &raw)
{
    json = raw.get();
}

RawJson rawMap(const Json &value)
{
    return value.is_object() ? RawJson(value) : RawJson();
}

SharedPageScope::SharedPageScope(std::shared_ptr<Json> owner, const Json &rows) noexcept
    : m_owner(std::move(owner)), m_outer(tCurrentScope)
{
    std::tie(m_rowsBegin, m_rowsEnd) = storageOf(rows);
    tCurrentScope = this;
}

SharedPageScope::~SharedPageScope()
{
    tCurrentScope = m_outer;
}

void SharedPageScope::enterRow(const Json &row) noexcept
{
    std::tie(m_rowBegin, m_rowEnd) = within(&row, m_rowsBegin, m_rowsEnd) ? storageOf(row)
                                                                           : std::pair<const void *, const void *>();
}

const SharedPageScope *SharedPageScope::holding(const Json &value) noexcept
{
    for (const SharedPageScope *scope = tCurrentScope; scope; scope = scope->m_outer)
        if (scope->holds(value))
            return scope;
    return nullptr;
}

bool SharedPageScope::holds(const Json &value) const noexcept
{
    return within(&value, m_rowsBegin, m_rowsEnd) || within(&value, m_rowBegin, m_rowEnd);
}

} // namespace pv
