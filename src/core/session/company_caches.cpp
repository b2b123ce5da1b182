#include "core/session/company_caches.h"

#include "core/async/exception_text.h"
#include "core/log.h"

#include <QPointer>
#include <vector>

namespace pv {

namespace {

struct Entry
{
    QPointer<QObject> owner;
    std::function<void()> clear;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

void prune()
{
    std::erase_if(entries(), [](const Entry &entry) { return !entry.owner; });
}

} // namespace

void CompanyCaches::add(QObject *owner, std::function<void()> clear)
{
    prune();
    entries().push_back({QPointer<QObject>(owner), std::move(clear)});
}

void CompanyCaches::clearAll()
{
    prune();
    const std::vector<Entry> current = entries();
    for (const Entry &entry : current) {
        if (!entry.owner)
            continue;
        try {
            entry.clear();
        } catch (...) {
            log::error(QStringLiteral("cache clear: ") + exceptionText(std::current_exception()));
        }
    }
}

int CompanyCaches::count()
{
    prune();
    return int(entries().size());
}

} // namespace pv
