#include "core/store/table_key.h"

#include "core/json/json_helpers.h"

namespace pv {

namespace {
SessionUserLookup &lookupHook()
{
    static SessionUserLookup hook;
    return hook;
}
} // namespace

void setSessionUserLookup(SessionUserLookup lookup) { lookupHook() = std::move(lookup); }

QString pvTableKey(const QObject *context, const QString &table)
{
    qint64 userId = 0;
    try {
        if (const SessionUserLookup &lookup = lookupHook()) {
            if (const std::optional<Json> user = lookup(context))
                userId = asIntOrNull(field(*user, "id")).value_or(0);
        }
    } catch (...) {
        userId = 0;
    }
    return QLatin1Char('u') + QString::number(userId) + QLatin1Char('.') + table;
}

} // namespace pv
