#include "features/common/party/listing_export.h"

#include "core/codecs/number_text.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Q_INIT_RESOURCE declares its function in the enclosing namespace: called
// from the global one.
static void initListingTemplatesResource()
{
    Q_INIT_RESOURCE(listing_templates);
}

namespace pv::party {

namespace listing_export {

// The templates are embedded in the static feature library: initialising the
// resource where it is read keeps the linker from dropping it.
void initListingTemplates()
{
    static const bool registered = [] {
        initListingTemplatesResource();
        return true;
    }();
    (void)registered;
}

QString element(const char *name, const QString &text)
{
    const QString n = QLatin1String(name);
    return QLatin1Char('<') + n + QLatin1Char('>') + codecs::xmlText(text) + QLatin1String("</") + n + QLatin1Char('>');
}

codecs::CellValue textOrAbsent(const QString &text)
{
    if (text.isEmpty())
        return std::monostate{};
    return text;
}

codecs::CellValue optionalText(const std::optional<QString> &text)
{
    return text ? textOrAbsent(*text) : codecs::CellValue{};
}

QList<CustomerListingRow> sorted(QList<CustomerListingRow> rows, bool intracom)
{
    auto key = [intracom](const CustomerListingRow &r) {
        return (intracom ? r.country : r.customerCode).value_or(QString());
    };
    // Equal keys keep their order of arrival; texts compare by UTF-16 units.
    std::stable_sort(rows.begin(), rows.end(), [&](const CustomerListingRow &a, const CustomerListingRow &b) {
        return key(a) < key(b);
    });
    return rows;
}

} // namespace listing_export

ListingExport ListingExport::fromJson(const Json &map)
{
    ListingExport e;
    e.id = asInt(map.value("id", Json()));
    e.format = asText(map.value("format", Json()));
    e.filename = asText(map.value("filename", Json()));
    e.createdAt = asDateTime(map.value("created_at", Json()));
    e.userName = asTextOrNull(map.value("user_name", Json()));
    e.totalHt = asDouble(map.value("total_ht", Json()));
    e.customersCount = asInt(map.value("customers_count", Json()));
    return e;
}

QString listingAmountText(double total)
{
    const double cents = std::round(total * 100) / 100;
    if (std::isfinite(cents) && cents == std::floor(cents) && std::fabs(cents) < 1e15)
        return codecs::integerText(static_cast<long long>(cents));
    return codecs::shortestNumberText(cents);
}

QString nationalListingXml(const ListingIssuer &issuer, qint64 year, const QList<CustomerListingRow> &rows)
{
    using namespace listing_export;
    QString out = QStringLiteral("<?xml version=\"1.0\"?>\n<NationalListing><Header>");
    out += element("ShopName", issuer.name) + element("Year", QString::number(year)) + element("Country", issuer.countryCode);
    out += QLatin1String("</Header><Body>");
    for (const auto &row : rows) {
        out += QLatin1String("<Client>") + element("Name", row.customerName) + element("Country", row.country.value_or(QString())) +
               element("VATNumber", row.vatNumber.value_or(QString())) + element("TotalAmount", listingAmountText(row.totalHt)) +
               QLatin1String("</Client>");
    }
    out += QLatin1String("</Body></NationalListing>\n");
    return out;
}

QString intracomListingXml(const ListingIssuer &issuer, const QList<CustomerListingRow> &rows)
{
    using namespace listing_export;
    QString out = QStringLiteral("<?xml version=\"1.0\"?>\n<Intervat><Header><RepresentativeId>");
    out += element("VATNumber", issuer.vatNumber) + element("Name", issuer.company) + element("Street", issuer.address) +
           element("PostCode", issuer.postcode) + element("City", issuer.city) + element("Country", issuer.countryCode);
    out += QLatin1String("</RepresentativeId></Header><Body><Listing>");
    for (const auto &row : rows) {
        out += QLatin1String("<Client>") + element("Country", row.country.value_or(QString())) +
               element("VATNumber", row.vatNumber.value_or(QString())) + element("TotalAmount", listingAmountText(row.totalHt)) +
               element("Name", row.customerName) + QLatin1String("</Client>");
    }
    out += QLatin1String("</Listing></Body></Intervat>\n");
    return out;
}

std::vector<codecs::CellWrite> listingTemplateWrites(bool intracom, const ListingIssuer &issuer,
                                                     const QList<CustomerListingRow> &rows, qint64 year)
{
    using namespace listing_export;
    using codecs::CellWrite;
    const QList<CustomerListingRow> lines = sorted(rows, intracom);
    double sumHt = 0, sumTva = 0;
    for (const auto &row : lines) {
        sumHt += row.totalHt;
        sumTva += row.totalTva;
    }
    std::vector<CellWrite> w = {
        {QStringLiteral("E6"), textOrAbsent(issuer.vatNumber)},
        {QStringLiteral("E7"), textOrAbsent(issuer.company)},
        {QStringLiteral("E8"), textOrAbsent(issuer.address)},
        {QStringLiteral("E9"), textOrAbsent(issuer.postcode)},
        {QStringLiteral("E10"), textOrAbsent(issuer.city)},
        {QStringLiteral("E11"), textOrAbsent(issuer.email)},
        {QStringLiteral("E12"), textOrAbsent(issuer.phone)},
        {QStringLiteral("E15"), year},
    };
    // The intra-community lines start at row 20 in columns A to E: its totals
    // live in column H so that no line can overwrite them.
    const QString totals = intracom ? QStringLiteral("H") : QStringLiteral("E");
    w.push_back({totals + QLatin1String("21"), sumHt});
    w.push_back({totals + QLatin1String("23"), qint64(lines.size())});
    w.push_back({totals + QLatin1String("24"), intracom ? codecs::CellValue(qint64(0)) : codecs::CellValue(sumTva)});
    w.push_back({totals + QLatin1String("25"), sumHt});

    int r = intracom ? 20 : 29;
    for (const auto &row : lines) {
        const QString n = QString::number(r++);
        if (intracom) {
            w.push_back({QLatin1Char('A') + n, optionalText(row.country)});
            w.push_back({QLatin1Char('B') + n, optionalText(row.vatNumber)});
            w.push_back({QLatin1Char('C') + n, row.totalHt});
            w.push_back({QLatin1Char('D') + n, qint64(0)});
            w.push_back({QLatin1Char('E') + n, qint64(0)});
        } else {
            w.push_back({QLatin1Char('A') + n, optionalText(row.customerCode)});
            w.push_back({QLatin1Char('B') + n, row.country && !row.country->isEmpty() ? codecs::CellValue(*row.country)
                                                                                     : textOrAbsent(issuer.countryCode)});
            w.push_back({QLatin1Char('C') + n, optionalText(row.vatNumber)});
            w.push_back({QLatin1Char('D') + n, row.totalHt});
            w.push_back({QLatin1Char('E') + n, row.totalTva});
        }
    }
    return w;
}

QByteArray listingWorkbook(bool intracom, const ListingIssuer &issuer, const QList<CustomerListingRow> &rows, qint64 year)
{
    listing_export::initListingTemplates();
    QFile asset(intracom ? QStringLiteral(":/assets/listing/165-excel-ico.xlsx") : QStringLiteral(":/assets/listing/165-excel-lc.xlsx"));
    if (!asset.open(QIODevice::ReadOnly))
        throw std::runtime_error("listing template missing");
    return codecs::fillXlsxTemplate(asset.readAll(), listingTemplateWrites(intracom, issuer, rows, year));
}

QCoro::Task<void> saveListing(QWidget *context, QString format, bool intracom, ListingIssuer issuer,
                              QList<CustomerListingRow> rows, qint64 year)
{
    QPointer<QWidget> screen(context);
    const QString base = (intracom ? QStringLiteral("listing_intracom_") : QStringLiteral("listing_national_")) + QString::number(year);
    QString path;
    if (format == QLatin1String("xml")) {
        const QString xml = intracom ? intracomListingXml(issuer, rows) : nationalListingXml(issuer, year, rows);
        path = co_await saveTextFileImpl(xml, base + QLatin1String(".xml"), QStringLiteral("application/xml"));
    } else {
        path = co_await saveBytesFileImpl(listingWorkbook(intracom, issuer, rows, year), base + QLatin1String(".xlsx"),
                                          QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    }
    if (path.isEmpty() || !screen)
        co_return;
    const auto count = rows.size();
    PvToast::show(screen, pv::tr(QStringLiteral("Listing exporté ({itemsCount} client{s})."),
                                 {{QStringLiteral("itemsCount"), qint64(count)},
                                  {QStringLiteral("s"), count >= 2 ? QStringLiteral("s") : QString()}}));
}

} // namespace pv::party
