#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

class PageRegistry;
class Router;

// The root view's page area: shows the page of the router's location. A page
// registered for the matched pattern is built (through its module when it
// has one); any other location shows the placeholder of pages still to come,
// titled from the page table or the path.
class PageHost : public QWidget
{
    Q_OBJECT
public:
    PageHost(Router &router, const PageRegistry &registry, QWidget *parent = nullptr);

    // The location of the page shown.
    const QString &shownLocation() const { return _shown; }
    QWidget *page() const { return _page; }

    // The placeholder of a location no feature serves yet.
    static QWidget *placeholderFor(const QString &location);
    // Drops the page while the application rests in the background (an empty
    // page area shows); false builds the router's current page again.
    void setReleased(bool released);
    // Titles the placeholders from elsewhere (the sidebar's labels).
    void setPlaceholderTitle(std::function<QString(const QString &location)> title) { _title = std::move(title); }

signals:
    void pageShown(const QString &location);

private:
    void _show(const QString &location);
    QWidget *_build(const QString &location) const;

    QPointer<Router> _router;
    const PageRegistry &_registry;
    QPointer<QWidget> _page;
    QString _shown;
    std::function<QString(const QString &)> _title;
};

} // namespace pv
