#pragma once

#include "app/app_config.h"

namespace pv {

// Runs the whole start-up against `config.apiBase` signed in with `token`,
// with preferences, secrets and offline data in a temporary folder, and waits
// until the router shows "/dashboard". Writes each location the router shows
// ("selftest: location <path>") and answers the process exit code: 0 when the
// dashboard was reached within `limitMs`, 1 on "/login" or the time limit. The token is taken
// from the environment, never from the command line, so that it does not show
// in the process list.
int runStartupSelftest(const AppConfig &config, const QString &token, int limitMs = 15000);

} // namespace pv
