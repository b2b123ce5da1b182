#pragma once

#include <QString>
#include <algorithm>

namespace pv {

// A selection in UTF-16 offsets; a negative start or end means none.
struct PvTextSelection
{
    int baseOffset = -1;
    int extentOffset = -1;

    static PvTextSelection collapsed(int offset) { return {offset, offset}; }
    int start() const { return std::min(baseOffset, extentOffset); }
    int end() const { return std::max(baseOffset, extentOffset); }
    bool isValid() const { return start() >= 0; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    bool operator==(const PvTextSelection &) const = default;
};

// The composing range of an input method; empty when -1.
struct PvTextRange
{
    int start = -1;
    int end = -1;
    bool operator==(const PvTextRange &) const = default;
};

// What an editable field shows and edits: text, selection, composing range.
struct PvTextEditingValue
{
    QString text;
    PvTextSelection selection;
    PvTextRange composing;
    bool operator==(const PvTextEditingValue &) const = default;
};

} // namespace pv
