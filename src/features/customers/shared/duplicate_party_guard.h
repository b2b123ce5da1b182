#pragma once

// Normal forms under which two parties count as the same one.

#include <QString>
#include <optional>

namespace pv::customers {

enum class PartyKind { customer, supplier };

struct DuplicatePartyGuard
{
    // Upper case without white space, ".", "-", "_" and "/".
    static QString normalizeVat(const std::optional<QString> &text);
    // Trimmed, lower case.
    static QString normalizeEmail(const std::optional<QString> &text);
    // Lower case, accents folded, punctuation runs to one space, a trailing
    // and then a leading legal form dropped while more than one word remains.
    static QString normalizeName(const std::optional<QString> &text);
};

} // namespace pv::customers
