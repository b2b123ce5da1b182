#pragma once

// The state of the yearly VAT client listing (national or intra-community):
// the year shown, the listing received, the search, the unfolded rows and the
// exports.

#include "data/models/parties/customer_groups.h"
#include "data/models/shops/shop.h"
#include "features/common/party/listing_issuer.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QWidget;

namespace pv {
class Repositories;
struct Country;
}

namespace pv::customers {
using namespace pv::party;

// Whether a row passes the search (`query` trimmed and lower-cased): its code,
// name, country code and name, VAT number and "peppol" text, joined by spaces.
bool listingRowMatches(const CustomerListingRow &row, const QString &query);
// A document amount: a number, or a text with its commas read as points; 0 otherwise.
double listingDocumentAmount(const Json &value);
// "{count} client{s} · {year}" (plural from 2).
QString listingCountText(qint64 count, int year);
// The issuer block of exports from the company and the country list.
ListingIssuer listingIssuerOf(const Shop &shop, const QList<Country> &countries);

class CustomerListingController : public QObject
{
    Q_OBJECT
public:
    CustomerListingController(QWidget *view, Repositories &repositories, bool intracom, int year);

    bool intracom() const { return _intracom; }
    int year() const { return _year; }
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }
    const QString &query() const { return _query; }
    const QSet<qint64> &expanded() const { return _expanded; }
    const std::optional<CustomerListing> &listing() const { return _listing; }

    // The section of this kind; empty without a listing.
    CustomerListingSection section() const;
    // The section's rows that the search keeps.
    QList<CustomerListingRow> rows() const;

    QCoro::Task<void> load();
    // Another year folds every row and loads it; the same year does nothing.
    void setYear(int year);
    void setQuery(const QString &query);
    void toggle(qint64 customerId);

    QCoro::Task<void> exportAs(QString format);
    QCoro::Task<void> sendByEmail();

signals:
    void changed();

private:
    QCoro::Task<ListingIssuer> issuer();

    QPointer<QWidget> _view;
    Repositories &_repos;
    bool _intracom;
    int _year;
    std::optional<CustomerListing> _listing;
    std::optional<Shop> _shop;
    QList<Country> _countries;
    bool _loading = true;
    std::optional<QString> _error;
    QString _query;
    QSet<qint64> _expanded;
    bool _busy = false;
};

} // namespace pv::customers
