#include "features/customer_groups/customer_group_form_controller.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/customer_groups_cache.h"
#include "features/customer_groups/customer_groups_errors.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"

#include <QTimer>
#include <QWidget>

namespace pv::customer_groups {

CustomerGroupFormController::CustomerGroupFormController(CustomerGroupsRepository &repo, QWidget *context,
                                                         const QString &token)
    : QObject(context)
    , _repo(repo)
    , _context(context)
    , _token(token)
    , _color(QString::fromLatin1(kDefaultGroupColor))
    , _icon(QString::fromLatin1(kDefaultGroupIcon))
{
    _snapshot = snapshotText();
}

void CustomerGroupFormController::start()
{
    if (!isEdit())
        return;
    QPointer<CustomerGroupFormController> self(this);
    if (const std::optional<CustomerGroup> cached = CustomerGroupsCache::get(_token)) {
        apply(*cached);
        QTimer::singleShot(0, this, [this] { detach(loadMembers(), QStringLiteral("customer group members")); });
        return;
    }
    _loadingGroup = true;
    QTimer::singleShot(0, this, [this] { detach(loadGroup(), QStringLiteral("customer group load")); });
}

QString CustomerGroupFormController::snapshotText() const
{
    return QStringList{_name, _color, _icon, _description,
                       _active ? QStringLiteral("true") : QStringLiteral("false")}
        .join(QLatin1Char('|'));
}

QString CustomerGroupFormController::headerTitle() const
{
    const QString trimmed = _name.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    if (isEdit())
        return _group ? _group->name : QString();
    return pv::tr("Créer un groupe de clients");
}

void CustomerGroupFormController::setName(const QString &name)
{
    if (name == _name)
        return;
    _name = name;
    _nameError.reset();
    emit changed();
}

void CustomerGroupFormController::setDescription(const QString &description)
{
    if (description == _description)
        return;
    _description = description;
    emit changed();
}

void CustomerGroupFormController::setColor(const QString &color)
{
    if (color == _color)
        return;
    _color = color;
    emit changed();
}

void CustomerGroupFormController::setIcon(const QString &iconClass)
{
    if (iconClass == _icon)
        return;
    _icon = iconClass;
    emit changed();
}

void CustomerGroupFormController::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit changed();
}

void CustomerGroupFormController::apply(const CustomerGroup &group)
{
    _group = group;
    _name = group.name;
    _description = group.description.value_or(QString());
    _color = group.color;
    const QString icon = group.icon.value_or(QString()).trimmed();
    _icon = icon.isEmpty() ? QString::fromLatin1(kDefaultGroupIcon) : group.icon.value_or(QString());
    _active = group.isActive;
    _memberCount = group.count;
    _snapshot = snapshotText();
    emit changed();
    emit membersChanged();
}

QCoro::Task<void> CustomerGroupFormController::loadGroup()
{
    QPointer<CustomerGroupFormController> self(this);
    std::optional<CustomerGroup> found;
    std::exception_ptr failure;
    try {
        auto pending = _repo.findByToken(_token);
        found = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        if (isUnauthorized(failure)) {
            opsReportError(_context, failure);
            co_return;
        }
        _loadingGroup = false;
        _unavailable = CustomerGroupsRepository::isUnavailable(failure);
        _notFound = !_unavailable;
        emit changed();
        co_return;
    }
    _loadingGroup = false;
    if (!found) {
        _notFound = true;
        emit changed();
        co_return;
    }
    apply(*found);
    co_await loadMembers();
}

QCoro::Task<void> CustomerGroupFormController::save()
{
    if (_saving)
        co_return;
    QPointer<CustomerGroupFormController> self(this);
    const QString name = _name.trimmed();
    if (name.isEmpty()) {
        _nameError = pv::tr("Le nom du groupe est obligatoire.");
        emit changed();
        co_return;
    }
    _saving = true;
    _nameError.reset();
    emit changed();
    const Json body = CustomerGroup::payload(name, _color, _icon, _description, _active);
    const bool edit = isEdit();
    try {
        if (edit) {
            auto pending = _repo.update(_token, body);
            co_await std::move(pending);
        } else {
            auto pending = _repo.create(body);
            co_await std::move(pending);
        }
    } catch (...) {
        if (!self)
            co_return;
        _saving = false;
        emit changed();
        customerGroupsReportError(_context, std::current_exception(), pv::tr("Impossible d'enregistrer le groupe."));
        co_return;
    }
    if (!self)
        co_return;
    PvToast::show(_context, edit ? pv::tr("Groupe mis à jour") : pv::tr("Groupe créé avec succès"));
    // Saving stays set: the page is left.
    emit saved(QStringLiteral("/customer-groups"));
}

QCoro::Task<void> CustomerGroupFormController::loadMembers()
{
    if (!isEdit())
        co_return;
    QPointer<CustomerGroupFormController> self(this);
    _loadingMembers = true;
    emit membersChanged();
    try {
        auto pending = _repo.members(_token);
        QList<CustomerGroupMember> rows = co_await std::move(pending);
        if (!self)
            co_return;
        _memberCount = rows.size();
        _members = std::move(rows);
        _loadingMembers = false;
        emit membersChanged();
    } catch (...) {
        if (!self)
            co_return;
        const std::exception_ptr failure = std::current_exception();
        _members = QList<CustomerGroupMember>();
        _loadingMembers = false;
        if (CustomerGroupsRepository::isUnavailable(failure))
            _unavailable = true;
        emit membersChanged();
        if (!_unavailable)
            opsReportError(_context, failure);
    }
}

QCoro::Task<void> CustomerGroupFormController::removeMember(qint64 customerId)
{
    if (_removing.contains(customerId))
        co_return;
    QPointer<CustomerGroupFormController> self(this);
    _removing.insert(customerId);
    emit membersChanged();
    try {
        auto pending = _repo.removeMember(_token, customerId);
        const std::optional<qint64> count = co_await std::move(pending);
        if (!self)
            co_return;
        _removing.remove(customerId);
        if (_members) {
            _members->removeIf([customerId](const CustomerGroupMember &m) { return m.id == customerId; });
        }
        _memberCount = count.value_or(_members ? _members->size() : 0);
        emit membersChanged();
        PvToast::show(_context, pv::tr("Client retiré du groupe"));
    } catch (...) {
        if (!self)
            co_return;
        _removing.remove(customerId);
        emit membersChanged();
        customerGroupsReportError(_context, std::current_exception(), pv::tr("Impossible de retirer ce client."));
    }
}

void CustomerGroupFormController::memberAdded(std::optional<qint64> count)
{
    if (count)
        _memberCount = *count;
    emit membersChanged();
    detach(loadMembers(), QStringLiteral("customer group members"));
}

void CustomerGroupFormController::setMemberFilter(const QString &filter)
{
    _memberFilter = filter;
    emit membersChanged();
}

QList<CustomerGroupMember> CustomerGroupFormController::shownMembers() const
{
    if (!_members)
        return {};
    const QString needle = _memberFilter.trimmed().toLower();
    if (needle.isEmpty())
        return *_members;
    QList<CustomerGroupMember> shown;
    for (const CustomerGroupMember &member : *_members) {
        QStringList parts{member.name};
        for (const auto &part : {member.company, member.email, member.code}) {
            if (part)
                parts.append(*part);
        }
        if (parts.join(QLatin1Char(' ')).toLower().contains(needle))
            shown.append(member);
    }
    return shown;
}

} // namespace pv::customer_groups
