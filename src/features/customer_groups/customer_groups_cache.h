#pragma once

#include "data/models/parties/customer_groups.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv::customer_groups {

// The last version of each group a list load delivered, by token, for the
// whole process. It belongs to one user in one company: it is emptied on
// every company switch and sign-out.
class CustomerGroupsCache
{
public:
    CustomerGroupsCache() = delete;

    static std::optional<CustomerGroup> get(const QString &token);
    // Groups without a token are skipped; a known token is replaced.
    static void putAll(const QList<CustomerGroup> &groups);
    // The group that was stored, if any.
    static std::optional<CustomerGroup> remove(const QString &token);
    static void clear();
    // Tokens in insertion order.
    static QList<QString> tokens();
};

} // namespace pv::customer_groups
