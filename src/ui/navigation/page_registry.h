#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <map>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

// The text parameters a page is built with: the location's query, with the
// path parameters of its pattern laid over it.
using PageParams = QMap<QString, QString>;

// What a page factory receives: the full location and its parameters.
struct PageRequest
{
    QString location;
    PageParams params;
    // The router's navigation, for the moves a page's callbacks make; empty
    // when a page is built outside the router (a test, the gallery).
    std::function<void(const QString &location)> go;
};

// Makes a page's widget (unparented; the shell takes it).
using PageFactory = std::function<QWidget *(const PageRequest &request)>;
// Loads a page module; completes when its pages can be built.
using ModuleLoader = std::function<QCoro::Task<void>()>;

// One entry a feature adds to the sidebar catalogue.
struct SidebarEntry
{
    QString slug;
    QString path;
    // French label, translated where shown.
    QString label;
    QString section;
};

// Where features register what they bring: page factories by route pattern
// (the patterns of the page table, or a top-level page such as "/login"),
// their page modules' loaders and sidebar entries. Each feature exposes
// `register<Name>Pages(PageRegistry &)`; the application calls them all at
// start-up, and other features reach the pages by location only.
class PageRegistry
{
public:
    // The first registration of a pattern wins; a later one is ignored and
    // answers false.
    bool addPage(const QString &pattern, PageFactory factory);
    bool addModule(const QString &module, ModuleLoader loader);
    void addSidebarEntry(SidebarEntry entry);
    // Told of every page the application shows (the page, its location):
    // checks that follow the user through the application (the terms gate).
    using PageObserver = std::function<void(QWidget *page, const QString &location)>;
    void addPageObserver(PageObserver observer) { _observers.append(std::move(observer)); }
    const QList<PageObserver> &pageObservers() const { return _observers; }

    const PageFactory *page(const QString &pattern) const;
    const ModuleLoader *module(const QString &module) const;
    const QList<SidebarEntry> &sidebarEntries() const { return _sidebar; }
    QList<QString> patterns() const;

private:
    std::map<QString, PageFactory> _pages;
    std::map<QString, ModuleLoader> _modules;
    QList<SidebarEntry> _sidebar;
    QList<PageObserver> _observers;
};

using PageRegistration = void (*)(PageRegistry &registry);

} // namespace pv
