#pragma once

// The unread counters live with the other counts.
#include "core/counts/unread_counts.h"
