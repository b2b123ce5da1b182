#include "core/session/offline_session.h"
#include "core/process/process_state.h"
#include "core/json/json_bounds.h"
#include "core/async_failure_log.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"

#include <QSettings>
#include <memory>

namespace pv {

namespace {

QSettings *&injectedStore()
{
    static QSettings *store = nullptr;
    return store;
}

QSettings &sessionPreferences()
{
    if (QSettings *store = injectedStore())
        return *store;
    static std::unique_ptr<QSettings> own = std::make_unique<QSettings>();
    return *own;
}

bool isPresent(const Json &user, const char *key)
{
    return !field(user, key).is_null();
}

} // namespace

void OfflineSession::setPreferenceStore(QSettings *store) { injectedStore() = store; }

Json OfflineSession::summaryOf(const Json &user, const QString &savedAt)
{
    // Only the fields the unlock screen shows: the user map may carry anything
    // the server adds, and none of it belongs in the clear on the device.
    Json kept = Json::object();
    for (const char *key : {"id", "email", "first_name", "last_name", "name", "default_shop_id"}) {
        if (isPresent(user, key))
            kept[key] = field(user, key);
    }
    const Json &language = firstOf(user, {"language", "language_code"});
    if (!language.is_null())
        kept["language"] = language;
    for (const char *key : {"role_id", "shop_name"}) {
        if (isPresent(user, key))
            kept[key] = field(user, key);
    }
    Json summary = Json::object();
    summary["user_id"] = field(user, "id");
    summary["user"] = std::move(kept);
    summary["saved_at"] = savedAt.toStdString();
    return summary;
}

void OfflineSession::save(const Json &user)
{
    try {
        if (!user.is_object() || !isPresent(user, "id"))
            return;
        const QString savedAt = Clock::instance().now().toString(Qt::ISODateWithMs);
        const Json summary = summaryOf(user, savedAt);
        sessionPreferences().setValue(QString::fromLatin1(kPreferenceKey), QString::fromStdString(summary.dump()));
    } catch (...) {
        // The summary is a convenience; a failure only costs the offline unlock.
    }
}

std::optional<Json> OfflineSession::load()
{
    try {
        const QString text = sessionPreferences().value(QString::fromLatin1(kPreferenceKey)).toString();
        if (text.trimmed().isEmpty())
            return std::nullopt;
        Json value = parseOutsideJson(text.toStdString()).value_or(Json());
        if (!value.is_object() || value.empty())
            return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

void OfflineSession::clear()
{
    try {
        sessionPreferences().remove(QString::fromLatin1(kPreferenceKey));
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("offline_session: OfflineSession::clear"));
    }
}

namespace {
const ProcessReset offlineSessionReset("OfflineSession preference store", [] {
    OfflineSession::setPreferenceStore(nullptr);
});
} // namespace

} // namespace pv
