#pragma once

// A customer's page: header, tabs (information, documents, payments,
// statistics) on desktops; the phone party page once loaded on phones.

#include "features/common/party/page/contacts_nav.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::customers {
using namespace pv::party;

class CustomerShowController;

class CustomerShowPage : public QWidget
{
    Q_OBJECT
public:
    CustomerShowPage(Repositories &repositories, qint64 customerId, ContactsNav nav, QWidget *parent = nullptr);

    CustomerShowController *controller() const { return _controller; }
    // What shows: "error", "loading", "page" or "phone".
    QString shownState() const { return _shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    QWidget *buildError();
    QWidget *buildSkeleton();
    QWidget *buildPage();
    QWidget *buildPhone();
    QWidget *buildTab();
    QWidget *infoTab();
    QWidget *statsTab();
    QWidget *tagsCard(const Customer &cu);
    QWidget *headerActions();

    CustomerShowController *_controller;
    QVBoxLayout *_slot = nullptr;
    QString _shown;
    bool _phone = false;
};

} // namespace pv::customers
