#pragma once

// The phone helpers live in the shared kit; the sign-up questionnaire uses them too.
#include "features/common/phone/phone_numbers.h"

namespace pv::auth {

using pv::phone::dialOf;
using pv::phone::toE164;

} // namespace pv::auth
