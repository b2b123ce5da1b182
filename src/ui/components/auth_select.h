#pragma once

#include "ui/components/select.h"

namespace pv {

// The dropdown of the screens on the violet backdrop (sign-in, sign-up and
// the questionnaire): the select with the glass look of the fields around
// it, in both themes.
PvSelect *authSelect(std::vector<PvSelectItem> items, std::optional<QVariant> value,
                     std::function<void(std::optional<QVariant>)> onChanged, PvSelectOptions options = {},
                     QWidget *parent = nullptr);

} // namespace pv
