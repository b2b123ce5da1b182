#include "features/listings/register_listings.h"

#include "core/clock.h"
#include "data/repositories/repositories.h"
#include "features/listings/listing_detail_page.h"
#include "features/listings/listings_page.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::listings {

void registerListingsPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/listings"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        return new ListingsPage(repositories->api, request.go, Clock::instance().now().toLocalTime().date().year());
    });
    registry.addPage(QStringLiteral("/listings/:id"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        bool ok = false;
        const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
        auto go = request.go;
        return new ListingDetailPage(repositories->api, ok ? id : 0, [go] {
            if (go)
                go(QStringLiteral("/listings"));
        });
    });
}

} // namespace pv::listings
