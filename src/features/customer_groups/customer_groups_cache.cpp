#include "features/customer_groups/customer_groups_cache.h"

#include "core/process/process_state.h"

namespace pv::customer_groups {

namespace {

struct GroupsByToken
{
    QList<QString> order;
    QHash<QString, CustomerGroup> groups;
};

GroupsByToken &byToken()
{
    static GroupsByToken held;
    return held;
}

// Company data: gone with the company switch and the sign-out.
const ProcessReset groupsCacheReset("CustomerGroupsCache", [] { CustomerGroupsCache::clear(); },
                                    ProcessState::Lifetime::session);

} // namespace

std::optional<CustomerGroup> CustomerGroupsCache::get(const QString &token)
{
    const auto found = byToken().groups.constFind(token);
    if (found == byToken().groups.constEnd())
        return std::nullopt;
    return *found;
}

void CustomerGroupsCache::putAll(const QList<CustomerGroup> &groups)
{
    GroupsByToken &held = byToken();
    for (const CustomerGroup &group : groups) {
        if (group.token.isEmpty())
            continue;
        if (!held.groups.contains(group.token))
            held.order.append(group.token);
        held.groups.insert(group.token, group);
    }
}

std::optional<CustomerGroup> CustomerGroupsCache::remove(const QString &token)
{
    GroupsByToken &held = byToken();
    const auto found = held.groups.find(token);
    if (found == held.groups.end())
        return std::nullopt;
    CustomerGroup group = *found;
    held.groups.erase(found);
    held.order.removeAll(token);
    return group;
}

void CustomerGroupsCache::clear()
{
    byToken() = GroupsByToken();
}

QList<QString> CustomerGroupsCache::tokens()
{
    return byToken().order;
}

} // namespace pv::customer_groups
