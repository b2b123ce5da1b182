#pragma once

// The client listings on the shared REST client. Nothing is cached and no
// failure is caught: the pages report them.

#include "features/listings/listing_records.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>
#include <utility>

namespace pv {
class ApiClient;
}

namespace pv::listings {

class ListingsApi
{
public:
    explicit ListingsApi(ApiClient &api) : _api(api) {}

    QCoro::Task<ListingsIndex> index();
    QCoro::Task<ListingDetail> show(qint64 id);
    // Generates a listing the first time and refreshes it afterwards.
    QCoro::Task<ListingDetail> generate(int year, ListingType type);
    QCoro::Task<QList<ListingExport>> history(qint64 id);
    // A reference blank after trimming is not sent.
    QCoro::Task<ListingSummary> markFiled(qint64 id, QString reference);
    QCoro::Task<ListingSummary> unmarkFiled(qint64 id);
    QCoro::Task<QByteArray> exportIntracom(int year);
    QCoro::Task<QByteArray> exportXml(qint64 id);
    // The address of the PDF and its file name ("listing.pdf" when none).
    QCoro::Task<std::pair<QString, QString>> pdf(qint64 id);

private:
    ApiClient &_api;
};

} // namespace pv::listings
