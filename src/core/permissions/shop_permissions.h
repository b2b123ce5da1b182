#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;

// The signed-in user's rights in the current company, as "/shop-roles/me"
// reports them. The server enforces them; the client only hides what the role
// does not grant. Unknown rights (before the first load, after a failed one)
// answer yes to every question: callers that must not act on unknown rights
// test loaded().
class ShopPermissions : public QObject
{
    Q_OBJECT
public:
    static ShopPermissions &instance();
    // Tests make their own; the application uses instance().
    explicit ShopPermissions(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    bool unrestricted() const { return _unrestricted; }
    bool canManage() const { return _canManage; }
    bool loaded() const { return _loaded; }
    const QHash<QString, QStringList> &modules() const { return _modules; }

    // Reads the rights and replaces the whole state; never fails. Of loads
    // that overlap, only the one started last may change the state, so a late
    // answer for a previous company or user is dropped.
    QCoro::Task<void> load(ApiClient &client);
    // Back to the initial state; an answer still on its way is dropped too.
    void reset();

    bool can(const QString &key) const;
    bool allowsPath(const std::optional<QString> &path) const;

    // The permission key deciding a path, or none when no rule covers it.
    static std::optional<QString> keyForPath(const QString &path);

signals:
    void changed();

private:
    void _resetState();

    bool _unrestricted = true;
    bool _canManage = false;
    bool _loaded = false;
    QHash<QString, QStringList> _modules;
    quint64 _generation = 0;
};

} // namespace pv
