#pragma once

// The yearly VAT client listing as a file: XML of our own layout, or one of the
// two listing workbooks filled in; and the record of a past listing export.

#include "core/codecs/xlsx_template.h"
#include "core/json.h"
#include "data/models/parties/customer_groups.h"
#include "features/common/party/listing_issuer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::party {

struct ListingExport
{
    qint64 id = 0;
    QString format;
    QString filename;
    std::optional<QDateTime> createdAt;
    std::optional<QString> userName;
    double totalHt = 0;
    qint64 customersCount = 0;

    static ListingExport fromJson(const Json &map);
};

QString nationalListingXml(const ListingIssuer &issuer, qint64 year, const QList<CustomerListingRow> &rows);
QString intracomListingXml(const ListingIssuer &issuer, const QList<CustomerListingRow> &rows);
// The amount as written in the XML: rounded to cents, halves away from zero.
QString listingAmountText(double total);

// The cell writes of the filled workbook, in order. The intra-community
// workbook keeps its totals in column H, beside its customer lines.
std::vector<codecs::CellWrite> listingTemplateWrites(bool intracom, const ListingIssuer &issuer,
                                                     const QList<CustomerListingRow> &rows, qint64 year);
QByteArray listingWorkbook(bool intracom, const ListingIssuer &issuer, const QList<CustomerListingRow> &rows, qint64 year);

// Asks where to save and writes the file ("xml", else a workbook); a success
// toast on `context` when saved. Cancelling is quiet; failures propagate.
QCoro::Task<void> saveListing(QWidget *context, QString format, bool intracom, ListingIssuer issuer,
                              QList<CustomerListingRow> rows, qint64 year);

} // namespace pv::party
