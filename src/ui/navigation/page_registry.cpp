#include "ui/navigation/page_registry.h"

namespace pv {

bool PageRegistry::addPage(const QString &pattern, PageFactory factory)
{
    return _pages.emplace(pattern, std::move(factory)).second;
}

bool PageRegistry::addModule(const QString &module, ModuleLoader loader)
{
    return _modules.emplace(module, std::move(loader)).second;
}

void PageRegistry::addSidebarEntry(SidebarEntry entry)
{
    _sidebar.append(std::move(entry));
}

const PageFactory *PageRegistry::page(const QString &pattern) const
{
    auto it = _pages.find(pattern);
    return it == _pages.end() ? nullptr : &it->second;
}

const ModuleLoader *PageRegistry::module(const QString &module) const
{
    auto it = _modules.find(module);
    return it == _modules.end() ? nullptr : &it->second;
}

QList<QString> PageRegistry::patterns() const
{
    QList<QString> list;
    for (const auto &[pattern, factory] : _pages)
        list.append(pattern);
    return list;
}

} // namespace pv
