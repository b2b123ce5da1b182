#include "app/navigation/plus_menu_order.h"

#include "core/json.h"
#include "core/json/json_bounds.h"
#include "core/process/process_state.h"

#include <QDateTime>
#include <QSettings>

namespace pv {

namespace {

const ProcessReset plusStoreReset("PlusMenuOrderStore", [] {
    PlusMenuOrderStore::instance().setPreferenceStore(nullptr);
    PlusMenuOrderStore::instance().clearCache();
});

QString plusIdText(std::optional<qint64> id)
{
    return QString::number(id.value_or(0));
}

QStringList withoutRepeats(const QStringList &list)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &slug : list) {
        if (!seen.contains(slug)) {
            seen.insert(slug);
            out.append(slug);
        }
    }
    return out;
}

} // namespace

PlusMenuOrderStore &PlusMenuOrderStore::instance()
{
    static PlusMenuOrderStore store;
    return store;
}

PlusMenuOrderStore::PlusMenuOrderStore(QSettings *preferences, QObject *parent)
    : QObject(parent)
    , _prefs(preferences)
{
}

void PlusMenuOrderStore::setPreferenceStore(QSettings *preferences)
{
    _prefs = preferences;
}

QString PlusMenuOrderStore::keyFor(std::optional<qint64> userId, std::optional<qint64> shopId)
{
    return QStringLiteral("pv_plus_order_u") + plusIdText(userId) + QStringLiteral("_s") + plusIdText(shopId);
}

QString PlusMenuOrderStore::dockKeyFor(std::optional<qint64> userId, std::optional<qint64> shopId)
{
    return QStringLiteral("pv_plus_dock_u") + plusIdText(userId) + QStringLiteral("_s") + plusIdText(shopId);
}

std::optional<QStringList> PlusMenuOrderStore::_read(const QString &key, const char *member)
{
    if (const auto it = _cache.constFind(key); it != _cache.constEnd())
        return *it;
    std::optional<QStringList> value;
    const QString text = _prefs ? _prefs->value(key).toString() : QString();
    if (!text.isEmpty()) {
        const QByteArray utf8 = text.toUtf8();
        std::optional<Json> json = parseOutsideJson(std::string_view(utf8.constData(), size_t(utf8.size())));
        if (json && json->is_object())
            json = json->contains(member) ? std::optional<Json>((*json)[member]) : std::nullopt;
        if (json && json->is_array()) {
            QStringList list;
            for (const Json &element : *json) {
                if (element.is_string())
                    list.append(QString::fromStdString(element.get<std::string>()));
            }
            value = list;
        }
    }
    _cache.insert(key, value);
    return value;
}

void PlusMenuOrderStore::_write(const QString &key, const char *member, const QStringList &list)
{
    if (!_prefs)
        return;
    Json object = Json::object();
    Json array = Json::array();
    for (const QString &slug : list)
        array.push_back(slug.toStdString());
    object[member] = array;
    object["updated_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    _prefs->setValue(key, QString::fromStdString(object.dump()));
}

QCoro::Task<std::optional<QStringList>> PlusMenuOrderStore::load(std::optional<qint64> userId,
                                                                std::optional<qint64> shopId)
{
    _read(dockKeyFor(userId, shopId), "dock");
    co_return _read(keyFor(userId, shopId), "order");
}

bool PlusMenuOrderStore::isLoaded(std::optional<qint64> userId, std::optional<qint64> shopId) const
{
    return _cache.contains(keyFor(userId, shopId)) && _cache.contains(dockKeyFor(userId, shopId));
}

std::optional<QStringList> PlusMenuOrderStore::cached(std::optional<qint64> userId, std::optional<qint64> shopId) const
{
    return _cache.value(keyFor(userId, shopId));
}

std::optional<QStringList> PlusMenuOrderStore::cachedDock(std::optional<qint64> userId,
                                                          std::optional<qint64> shopId) const
{
    return _cache.value(dockKeyFor(userId, shopId));
}

QCoro::Task<void> PlusMenuOrderStore::save(std::optional<qint64> userId, std::optional<qint64> shopId,
                                           QStringList order)
{
    // The dashboard always comes first and never takes part in the order.
    order.removeAll(QStringLiteral("dashboard"));
    const QString key = keyFor(userId, shopId);
    _cache.insert(key, order);
    emit changed();
    _write(key, "order", order);
    co_return;
}

QCoro::Task<void> PlusMenuOrderStore::saveDock(std::optional<qint64> userId, std::optional<qint64> shopId,
                                               QStringList dock)
{
    const QString key = dockKeyFor(userId, shopId);
    _cache.insert(key, dock);
    emit changed();
    _write(key, "dock", dock);
    co_return;
}

QCoro::Task<void> PlusMenuOrderStore::reset(std::optional<qint64> userId, std::optional<qint64> shopId)
{
    const QString key = keyFor(userId, shopId);
    _cache.insert(key, std::nullopt);
    emit changed();
    if (_prefs)
        _prefs->remove(key);
    co_return;
}

QStringList mergePlusOrder(const std::optional<QStringList> &stored, const QStringList &current)
{
    QStringList shown = current;
    shown.removeAll(QStringLiteral("dashboard"));
    const QSet<QString> visible(shown.begin(), shown.end());
    QStringList head;
    QHash<QString, QStringList> after;
    std::optional<QString> anchor;
    for (const QString &slug : stored.value_or(QStringList())) {
        if (slug == QLatin1String("dashboard"))
            continue;
        if (visible.contains(slug))
            anchor = slug;
        else if (!anchor)
            head.append(slug);
        else
            after[*anchor].append(slug);
    }
    QStringList out = head;
    for (const QString &slug : shown) {
        out.append(slug);
        out.append(after.value(slug));
    }
    return withoutRepeats(out);
}

QStringList mergePlusDock(const std::optional<QStringList> &stored, const QStringList &current,
                          const QSet<QString> &visible)
{
    QStringList out = withoutRepeats(current);
    for (const QString &slug : stored.value_or(QStringList())) {
        if (!visible.contains(slug) && !out.contains(slug))
            out.append(slug);
    }
    return out;
}

QStringList plusDockSuggestion(const QSet<QString> &visible, const QStringList &suggestion)
{
    QStringList out;
    if (visible.contains(QStringLiteral("dashboard")))
        out.append(QStringLiteral("dashboard"));
    for (const QString &slug : suggestion) {
        if (out.size() >= PlusMenuOrderStore::kDockCapacity)
            break;
        if (visible.contains(slug) && !out.contains(slug))
            out.append(slug);
    }
    return out;
}

QStringList visiblePlusDock(const std::optional<QStringList> &stored, const QSet<QString> &visible,
                            const QStringList &suggestion)
{
    if (!stored)
        return plusDockSuggestion(visible, suggestion);
    QStringList out;
    for (const QString &slug : *stored) {
        if (visible.contains(slug) && !out.contains(slug) && out.size() < PlusMenuOrderStore::kDockCapacity)
            out.append(slug);
    }
    return out;
}

QStringList addToPlusDock(const QStringList &dock, const QString &slug, std::optional<int> position)
{
    if (dock.contains(slug) || dock.size() >= PlusMenuOrderStore::kDockCapacity)
        return dock;
    const int at = std::clamp(position.value_or(int(dock.size())), 0, int(dock.size()));
    QStringList out = dock;
    out.insert(at, slug);
    return out;
}

QStringList removeFromPlusDock(const QStringList &dock, const QString &slug)
{
    if (!dock.contains(slug))
        return dock;
    QStringList out = dock;
    out.removeOne(slug);
    return out;
}

QStringList movePlusSlug(const QStringList &order, const QString &slug, const QString &target)
{
    const QString dashboard = QStringLiteral("dashboard");
    if (slug == target || slug == dashboard || target == dashboard || !order.contains(target) || !order.contains(slug))
        return order;
    const qsizetype at = order.indexOf(target);
    QStringList out = order;
    out.removeOne(slug);
    out.insert(at, slug);
    return out;
}

QStringList movePlusDockSlug(const QStringList &dock, const QString &slug, int newIndex)
{
    const qsizetype from = dock.indexOf(slug);
    if (from < 0)
        return dock;
    const int to = std::clamp(newIndex, 0, int(dock.size()) - 1);
    if (to == from)
        return dock;
    QStringList out = dock;
    out.move(from, to);
    return out;
}

const QStringList &plusDockSuggestionList()
{
    static const QStringList list{QStringLiteral("documents"),     QStringLiteral("documents-purchases"),
                                  QStringLiteral("transactions"),  QStringLiteral("scan"),
                                  QStringLiteral("daily-journal"), QStringLiteral("customers"),
                                  QStringLiteral("peppol-inbox"),  QStringLiteral("messenger"),
                                  QStringLiteral("agenda"),        QStringLiteral("catalogue"),
                                  QStringLiteral("notifications")};
    return list;
}

} // namespace pv
