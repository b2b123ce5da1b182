#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

// The phone plus menu's tile order and dock, per user and company, kept in
// the device's preferences and cached for the life of the process.
class PlusMenuOrderStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDockCapacity = 4;

    static PlusMenuOrderStore &instance();
    // Tests and the application choose the preference store; a fresh store
    // object over the same preferences reads what another one saved.
    explicit PlusMenuOrderStore(QSettings *preferences = nullptr, QObject *parent = nullptr);
    void setPreferenceStore(QSettings *preferences);

    static QString keyFor(std::optional<qint64> userId, std::optional<qint64> shopId);
    static QString dockKeyFor(std::optional<qint64> userId, std::optional<qint64> shopId);

    QCoro::Task<std::optional<QStringList>> load(std::optional<qint64> userId, std::optional<qint64> shopId);
    bool isLoaded(std::optional<qint64> userId, std::optional<qint64> shopId) const;
    std::optional<QStringList> cached(std::optional<qint64> userId, std::optional<qint64> shopId) const;
    std::optional<QStringList> cachedDock(std::optional<qint64> userId, std::optional<qint64> shopId) const;
    QCoro::Task<void> save(std::optional<qint64> userId, std::optional<qint64> shopId, QStringList order);
    QCoro::Task<void> saveDock(std::optional<qint64> userId, std::optional<qint64> shopId, QStringList dock);
    QCoro::Task<void> reset(std::optional<qint64> userId, std::optional<qint64> shopId);
    void clearCache() { _cache.clear(); }

signals:
    void changed();

private:
    std::optional<QStringList> _read(const QString &key, const char *member);
    void _write(const QString &key, const char *member, const QStringList &list);

    QSettings *_prefs;
    QHash<QString, std::optional<QStringList>> _cache;
};

// Pure list operations; each returns its input unchanged when nothing moves.
QStringList mergePlusOrder(const std::optional<QStringList> &stored, const QStringList &current);
QStringList mergePlusDock(const std::optional<QStringList> &stored, const QStringList &current,
                          const QSet<QString> &visible);
QStringList visiblePlusDock(const std::optional<QStringList> &stored, const QSet<QString> &visible,
                            const QStringList &suggestion);
QStringList plusDockSuggestion(const QSet<QString> &visible, const QStringList &suggestion);
QStringList addToPlusDock(const QStringList &dock, const QString &slug, std::optional<int> position = std::nullopt);
QStringList removeFromPlusDock(const QStringList &dock, const QString &slug);
QStringList movePlusSlug(const QStringList &order, const QString &slug, const QString &target);
QStringList movePlusDockSlug(const QStringList &dock, const QString &slug, int newIndex);
// The items in display order: the dashboard first, then the saved order, then
// new items ("pv-teams" goes before the agenda when that is placed).
template <typename T>
QList<T> applyPlusOrder(const QList<T> &items, const std::optional<QStringList> &order,
                        const std::function<QString(const T &)> &slugOf);
const QStringList &plusDockSuggestionList();

template <typename T>
QList<T> applyPlusOrder(const QList<T> &items, const std::optional<QStringList> &order,
                        const std::function<QString(const T &)> &slugOf)
{
    if (!order || order->isEmpty())
        return items;
    QHash<QString, int> position;
    for (int i = 0; i < order->size(); ++i)
        position.insert(order->at(i), i);
    QList<T> dashboard;
    QList<std::pair<int, T>> known;
    QList<T> fresh;
    for (const T &item : items) {
        const QString slug = slugOf(item);
        if (slug == QLatin1String("dashboard"))
            dashboard.append(item);
        else if (position.contains(slug))
            known.append({position.value(slug), item});
        else
            fresh.append(item);
    }
    std::stable_sort(known.begin(), known.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<T> placed;
    for (auto &[at, item] : known)
        placed.append(item);
    QList<T> rest;
    for (const T &item : fresh) {
        if (slugOf(item) == QLatin1String("pv-teams")) {
            const auto agenda = std::find_if(placed.begin(), placed.end(),
                                             [&](const T &p) { return slugOf(p) == QLatin1String("agenda"); });
            if (agenda != placed.end()) {
                placed.insert(agenda, item);
                continue;
            }
        }
        rest.append(item);
    }
    return dashboard + placed + rest;
}

} // namespace pv
