#pragma once

#include "core/json.h"

#include <optional>

class QSettings;

namespace pv {

// The summary of the signed-in user kept on the device so that a user can
// reopen his data without network. It holds names and identifiers only, never
// the bearer token (that lives in SecureStore alone). Failures are ignored.
class OfflineSession
{
public:
    static constexpr const char *kPreferenceKey = "pelvaro_offline_session_v1";

    // Keeps the summary of `user`; nothing when the map has no "id".
    static void save(const Json &user);
    // The stored summary, or none when absent, empty or unreadable.
    static std::optional<Json> load();
    static void clear();

    // The summary that `save` writes, with `savedAt` as its "saved_at".
    static Json summaryOf(const Json &user, const QString &savedAt);

    // The application's QSettings unless set; the caller keeps ownership.
    static void setPreferenceStore(QSettings *store);
};

} // namespace pv
