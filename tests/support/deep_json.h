#pragma once

// Outside JSON nested far beyond any real record, as text and as a built
// value, for the tests of the nesting bounds.

#include "core/json.h"

#include <QByteArray>
#include <optional>

namespace pv::test {

enum class DeepShape {
    // {"deep":[[[...1...]]],"after":1}: a deep member followed by another one.
    MemberThenMember,
    // [[[...]]]
    BareArray,
};

inline QByteArray deepJsonText(int depth, DeepShape shape)
{
    QByteArray text;
    text.reserve(2 * depth + 32);
    if (shape == DeepShape::MemberThenMember)
        text += "{\"deep\":";
    text += QByteArray(depth, '[');
    if (shape == DeepShape::MemberThenMember)
        text += '1';
    text += QByteArray(depth, ']');
    if (shape == DeepShape::MemberThenMember)
        text += ",\"after\":1}";
    return text;
}

// The same value built in memory, without recursion; a map gets "id" first
// when one is given.
inline Json deepJsonValue(int depth, DeepShape shape, std::optional<qint64> id = std::nullopt)
{
    Json value = shape == DeepShape::MemberThenMember ? Json(1) : Json::array();
    for (int i = shape == DeepShape::MemberThenMember ? 0 : 1; i < depth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    if (shape == DeepShape::BareArray)
        return value;
    Json map = Json::object();
    // Room for every member up front: growing the map would copy the deep one.
    map.get_ref<Json::object_t &>().reserve(3);
    if (id)
        map["id"] = *id;
    map["deep"] = std::move(value);
    map["after"] = 1;
    return map;
}

struct DeepCase
{
    const char *name;
    int depth;
    DeepShape shape;
};

inline constexpr DeepCase kDeepCases[] = {
    {"member then member, 100,000 deep", 100000, DeepShape::MemberThenMember},
    {"bare array, 100,000 deep", 100000, DeepShape::BareArray},
    {"member then member, 1,000,000 deep", 1000000, DeepShape::MemberThenMember},
    {"bare array, 1,000,000 deep", 1000000, DeepShape::BareArray},
};

} // namespace pv::test
