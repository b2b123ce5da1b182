#pragma once

// The saved column choice of a list (id and visibility of each column, in the
// user's order). The type belongs with the list presets; the table only reads
// its fields, which are all inline.
#include "features/common/list_columns/pv_column_preset.h"
