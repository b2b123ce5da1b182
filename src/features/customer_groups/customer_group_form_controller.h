#pragma once

#include "data/models/parties/customer_groups.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class CustomerGroupsRepository;
}

namespace pv::customer_groups {

// The state of the group form page: the properties being edited with their
// unsaved mark, the group as loaded, and the members card. Member changes
// are written at once and never count as unsaved changes.
class CustomerGroupFormController : public QObject
{
    Q_OBJECT
public:
    CustomerGroupFormController(CustomerGroupsRepository &repo, QWidget *context, const QString &token);

    // Shows a cached group at once (then loads its members), else loads it.
    void start();
    bool isEdit() const { return !_token.isEmpty(); }
    const QString &token() const { return _token; }

    // ---- Properties ------------------------------------------------------------
    void setName(const QString &name);
    void setDescription(const QString &description);
    void setColor(const QString &color);
    void setIcon(const QString &iconClass);
    void setActive(bool active);
    const QString &name() const { return _name; }
    const QString &description() const { return _description; }
    const QString &color() const { return _color; }
    const QString &icon() const { return _icon; }
    bool active() const { return _active; }
    QString snapshotText() const;
    bool modified() const { return snapshotText() != _snapshot; }
    // The header's title: the trimmed name, else the loaded group's name, else
    // the creation title (translated).
    QString headerTitle() const;

    // Refuses a blank name; a second call while one runs sends nothing. On
    // success `saved` is emitted with the list location.
    QCoro::Task<void> save();

    // ---- Loading -----------------------------------------------------------------
    QCoro::Task<void> loadGroup();
    void apply(const CustomerGroup &group);
    const std::optional<CustomerGroup> &group() const { return _group; }
    bool loadingGroup() const { return _loadingGroup; }
    bool notFound() const { return _notFound; }
    bool unavailable() const { return _unavailable; }
    bool saving() const { return _saving; }
    const std::optional<QString> &nameError() const { return _nameError; }

    // ---- Members -----------------------------------------------------------------
    QCoro::Task<void> loadMembers();
    QCoro::Task<void> removeMember(qint64 customerId);
    // After an addition in the member search: the answered count, then a reload.
    void memberAdded(std::optional<qint64> count);
    void setMemberFilter(const QString &filter);
    const QString &memberFilter() const { return _memberFilter; }
    // The members the filter lets through.
    QList<CustomerGroupMember> shownMembers() const;
    const std::optional<QList<CustomerGroupMember>> &members() const { return _members; }
    bool loadingMembers() const { return _loadingMembers; }
    qint64 memberCount() const { return _memberCount; }
    bool isRemoving(qint64 id) const { return _removing.contains(id); }

signals:
    // The properties, the loading state or the save.
    void changed();
    // The members, their count, the filter or a removal.
    void membersChanged();
    void saved(const QString &location);

private:
    CustomerGroupsRepository &_repo;
    QPointer<QWidget> _context;
    QString _token;
    QString _name;
    QString _description;
    QString _color;
    QString _icon;
    bool _active = true;
    QString _snapshot;
    std::optional<CustomerGroup> _group;
    bool _loadingGroup = false;
    bool _notFound = false;
    bool _unavailable = false;
    bool _saving = false;
    std::optional<QString> _nameError;
    std::optional<QList<CustomerGroupMember>> _members;
    bool _loadingMembers = false;
    qint64 _memberCount = 0;
    QString _memberFilter;
    QSet<qint64> _removing;
};

} // namespace pv::customer_groups
