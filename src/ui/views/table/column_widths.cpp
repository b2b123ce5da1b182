#include "ui/views/table/column_widths.h"
#include "core/process/process_state.h"

#include "core/json.h"
#include "core/json/json_bounds.h"
#include "ui/views/table/pv_column.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <memory>

namespace pv {

namespace {
QSettings *g_store = nullptr;
}

void PvColumnWidthStore::setPreferenceStore(QSettings *store) { g_store = store; }

QSettings &PvColumnWidthStore::preferences()
{
    if (g_store)
        return *g_store;
    static QSettings app;
    return app;
}

QHash<QString, qreal> PvColumnWidthStore::load(const QString &tableKey)
{
    QHash<QString, qreal> out;
    if (tableKey.isEmpty())
        return out;
    const QVariant value = preferences().value(QLatin1String(kPrefix) + tableKey);
    if (!value.isValid())
        return out;
    const Json json = parseOutsideJson(value.toString().toStdString()).value_or(Json());
    if (!json.is_object())
        return out;
    for (const auto &[name, width] : json.items()) {
        if (!width.is_number())
            continue;
        const double w = width.get<double>();
        if (std::isnan(w))
            continue;
        out.insert(QString::fromStdString(name), std::clamp<double>(w, 0, PvColumn::kResizeMax));
    }
    return out;
}

void PvColumnWidthStore::save(const QString &tableKey, const QHash<QString, qreal> &widths)
{
    if (tableKey.isEmpty())
        return;
    QSettings &prefs = preferences();
    const QString key = QLatin1String(kPrefix) + tableKey;
    if (widths.isEmpty()) {
        prefs.remove(key);
        return;
    }
    Json json = Json::object();
    QStringList names = widths.keys();
    names.sort();
    for (const QString &name : names)
        json[name.toStdString()] = widths.value(name);
    prefs.setValue(key, QString::fromStdString(json.dump()));
}

namespace {
const ProcessReset columnWidthsReset("PvColumnWidthStore preference store", [] {
    PvColumnWidthStore::setPreferenceStore(nullptr);
});
} // namespace

} // namespace pv
