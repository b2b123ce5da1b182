#pragma once

#include "core/json.h"

namespace pv {

// The payment term of a new document: a number of days, possibly running to
// the end of the month.
struct DueTerm
{
    int days = 30; // 0 to 365
    bool eom = false;

    static DueTerm fromJson(const Json &map);
};

} // namespace pv
