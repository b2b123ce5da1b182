#include "features/customers/listing/customer_listing_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/reference/country.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/settings_repository.h"
#include "features/common/party/listing_export.h"
#include "ui/components/toast.h"

#include <QLocale>
#include <cmath>

namespace pv::customers {
using namespace pv::party;

namespace customer_listing_controller {

QString textOf(const std::optional<QString> &value) { return value.value_or(QString()); }

QString peppolText(const CustomerListingRow &row)
{
    const Json &raw = row.raw.get();
    if (!raw.is_object() || !raw.contains("peppol") || raw["peppol"].is_null())
        return {};
    return asText(raw["peppol"]);
}

void toast(QWidget *view, const QString &message, PvToastType type)
{
    if (view)
        PvToast::show(view, message, {.type = type});
}

} // namespace customer_listing_controller

using namespace customer_listing_controller;

bool listingRowMatches(const CustomerListingRow &row, const QString &query)
{
    if (query.isEmpty())
        return true;
    const QString text = QStringList{textOf(row.customerCode), row.customerName, textOf(row.country),
                                     textOf(row.countryName), textOf(row.vatNumber), peppolText(row)}
                             .join(QLatin1Char(' '))
                             .toLower();
    return text.contains(query);
}

double listingDocumentAmount(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return 0;
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double amount = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(amount) ? amount : 0;
}

QString listingCountText(qint64 count, int year)
{
    return pv::tr(QStringLiteral("{count} client{s} · {year}"), {{QStringLiteral("count"), QString::number(count)},
                                                                 {QStringLiteral("s"), count >= 2 ? QStringLiteral("s") : QString()},
                                                                 {QStringLiteral("year"), QString::number(year)}});
}

ListingIssuer listingIssuerOf(const Shop &shop, const QList<Country> &countries)
{
    ListingIssuer issuer;
    issuer.name = shop.name;
    issuer.company = textOf(shop.company).isEmpty() ? shop.name : *shop.company;
    issuer.vatNumber = textOf(shop.companyIdentification);
    issuer.address = textOf(shop.address);
    issuer.postcode = textOf(shop.postcode);
    issuer.city = textOf(shop.city);
    issuer.email = textOf(shop.email);
    issuer.phone = textOf(shop.phone);
    issuer.countryCode = QStringLiteral("BE");
    for (const Country &country : countries)
        if (shop.countryId && country.id == *shop.countryId)
            issuer.countryCode = country.code;
    return issuer;
}

CustomerListingController::CustomerListingController(QWidget *view, Repositories &repositories, bool intracom, int year)
    : QObject(view)
    , _view(view)
    , _repos(repositories)
    , _intracom(intracom)
    , _year(year)
{
}

CustomerListingSection CustomerListingController::section() const
{
    if (!_listing)
        return {};
    return _intracom ? _listing->intracom : _listing->national;
}

QList<CustomerListingRow> CustomerListingController::rows() const
{
    const QString query = _query.trimmed().toLower();
    QList<CustomerListingRow> out;
    for (const CustomerListingRow &row : section().items)
        if (listingRowMatches(row, query))
            out.append(row);
    return out;
}

QCoro::Task<void> CustomerListingController::load()
{
    QPointer<CustomerListingController> alive(this);
    const int year = _year;
    _loading = true;
    _error.reset();
    emit changed();
    std::optional<CustomerListing> answer;
    try {
        answer = co_await _repos.customers->listing(year);
    } catch (...) {
    }
    // Only the answer for the year shown counts: an older year's answer that
    // arrives after a switch is dropped, and the newer load goes on.
    if (!alive || !_view || year != _year)
        co_return;
    _loading = false;
    if (answer)
        _listing = std::move(answer);
    else
        _error = pv::tr(QStringLiteral("Impossible de charger le listing."));
    emit changed();
}

void CustomerListingController::setYear(int year)
{
    if (year == _year)
        return;
    _year = year;
    _expanded.clear();
    emit changed();
    detach(load(), QStringLiteral("customer listing"));
}

void CustomerListingController::setQuery(const QString &query)
{
    _query = query;
    emit changed();
}

void CustomerListingController::toggle(qint64 customerId)
{
    if (!_expanded.remove(customerId))
        _expanded.insert(customerId);
    emit changed();
}

QCoro::Task<ListingIssuer> CustomerListingController::issuer()
{
    QPointer<CustomerListingController> alive(this);
    if (!_shop) {
        Shop shop = co_await _repos.settings->shop();
        if (alive)
            _shop = shop;
    }
    if (alive && _countries.isEmpty()) {
        try {
            QList<Country> countries = co_await _repos.reference->countries();
            if (alive)
                _countries = countries;
        } catch (...) {
            // Without the list the country code stays "BE".
        }
    }
    if (!alive || !_shop)
        co_return ListingIssuer{};
    co_return listingIssuerOf(*_shop, _countries);
}

QCoro::Task<void> CustomerListingController::exportAs(QString format)
{
    if (_busy)
        co_return;
    QPointer<CustomerListingController> alive(this);
    _busy = true;
    emit changed();
    bool failed = false;
    try {
        const ListingIssuer from = co_await issuer();
        if (!alive || !_view)
            co_return;
        co_await saveListing(_view, format, _intracom, from, section().items, _year);
    } catch (...) {
        failed = true;
    }
    if (!alive || !_view)
        co_return;
    if (failed)
        toast(_view, pv::tr(QStringLiteral("Export impossible.")), PvToastType::error);
    _busy = false;
    emit changed();
}

QCoro::Task<void> CustomerListingController::sendByEmail()
{
    if (_busy)
        co_return;
    QPointer<CustomerListingController> alive(this);
    _busy = true;
    emit changed();
    const QString fallback = pv::tr(QStringLiteral("Envoi impossible."));
    try {
        const ApiAck ack = co_await _repos.customers->exportListingByEmail(
            _intracom ? QStringLiteral("intracom") : QStringLiteral("national"), _year);
        if (!alive || !_view)
            co_return;
        if (ack.success) {
            const QString recipient = ack.raw.is_object() && ack.raw.contains("recipient") && !ack.raw["recipient"].is_null()
                                          ? asText(ack.raw["recipient"]).trimmed()
                                          : QString();
            const QString to = recipient.isEmpty() ? QString() : pv::tr(QStringLiteral(" à ")) + recipient;
            toast(_view, pv::tr(QStringLiteral("Listing CSV envoyé{to}."), {{QStringLiteral("to"), to}}),
                  PvToastType::success);
        } else {
            toast(_view, ack.message.isEmpty() ? fallback : ack.message, PvToastType::error);
        }
    } catch (const ApiException &e) {
        if (alive && _view)
            toast(_view, e.message().isEmpty() ? fallback : e.message(), PvToastType::error);
    } catch (...) {
        if (alive && _view)
            toast(_view, fallback, PvToastType::error);
    }
    if (!alive || !_view)
        co_return;
    _busy = false;
    emit changed();
}

} // namespace pv::customers
