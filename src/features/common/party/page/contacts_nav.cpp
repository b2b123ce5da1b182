#include "features/common/party/page/contacts_nav.h"

namespace pv::party {

void ContactsNav::go(const QString &path) const
{
    if (_go)
        _go(path);
}

void ContactsNav::push(const QString &path) const { go(path); }

void ContactsNav::back(const QString &fallback) const { go(fallback); }

} // namespace pv::party
