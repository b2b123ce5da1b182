#include "standin_listings_routes.h"

#include "standin_server.h"

#include <QDateTime>
#include <QXmlStreamWriter>
#include <map>
#include <memory>

namespace pv {
namespace {

struct Line
{
    qint64 customerId;
    const char *code;
    const char *name;
    const char *vat;
    const char *country;
    double ht;
    double vat21;
    int docs;
    bool valid;
    const char *alert;
};

// Customers of the demonstration company with their yearly totals.
constexpr Line kNational[] = {
    {11, "C-011", "Boulangerie Dupont", "BE0123456749", "BE", 18250.40, 3832.58, 24, true, nullptr},
    {12, "C-012", "Garage Lambert & Fils SRL", "BE0456.789.123", "BE", 9420.00, 1978.20, 8, true, nullptr},
    {13, "C-013", "Studio Peeters", "BE0999999999", "BE", 4310.75, 905.26, 5, false, "invalid_vat"},
    {14, "C-014", "Cabinet Janssens", "", "BE", 2750.00, 577.50, 3, true, "missing_vat"},
};
constexpr Line kIntracom[] = {
    {21, "C-021", "Atelier Lune SARL", "FR40303265045", "FR", 12600.00, 0, 6, true, nullptr},
    {22, "C-022", "Café Central SA", "LU26375245", "LU", 3480.50, 0, 2, true, nullptr},
};
constexpr Line kExcluded[] = {
    {31, "C-031", "Ferme des Saules", "BE0202239951", "BE", 180.00, 37.80, 1, true, nullptr},
};

struct Listing
{
    qint64 id = 0;
    int year = 0;
    QString type;
    QString status = QStringLiteral("generated");
    QDateTime generatedAt;
    QDateTime exportedAt;
    QDateTime filedAt;
    QString filedReference;
    Json exports = Json::array();
};

struct State
{
    qint64 nextId = 1;
    qint64 nextExport = 1;
    std::map<qint64, Listing> listings;
};

std::string iso(const QDateTime &when) { return when.toUTC().toString(Qt::ISODate).toStdString(); }

Json timeOrNull(const QDateTime &when) { return when.isValid() ? Json(iso(when)) : Json(nullptr); }

template<size_t N>
double totalOf(const Line (&lines)[N], bool vat)
{
    double sum = 0;
    for (const Line &line : lines)
        sum += vat ? line.vat21 : line.ht;
    return sum;
}

bool national(const Listing &listing) { return listing.type != QLatin1String("intracom"); }

Json summaryOf(const Listing &listing)
{
    const bool nat = national(listing);
    Json json = Json::object();
    json["id"] = listing.id;
    json["year"] = listing.year;
    json["type"] = listing.type.toStdString();
    json["status"] = listing.status.toStdString();
    json["total_ht"] = nat ? totalOf(kNational, false) : totalOf(kIntracom, false);
    json["total_vat"] = nat ? totalOf(kNational, true) : 0.0;
    json["customers_count"] = nat ? int(std::size(kNational)) : int(std::size(kIntracom));
    json["excluded_count"] = nat ? int(std::size(kExcluded)) : 0;
    json["invalid_vat_count"] = nat ? 1 : 0;
    json["generated_at"] = timeOrNull(listing.generatedAt);
    json["exported_at"] = timeOrNull(listing.exportedAt);
    json["filed_at"] = timeOrNull(listing.filedAt);
    json["filed_reference"] = listing.filedReference.isEmpty() ? Json(nullptr) : Json(listing.filedReference.toStdString());
    json["exports_count"] = listing.exports.size();
    return json;
}

Json lineOf(const Line &line)
{
    Json json{{"customer_id", line.customerId}, {"customer_code", line.code}, {"name", line.name},
              {"vat_number", line.vat},         {"country", line.country},    {"total_ht", line.ht},
              {"total_vat", line.vat21},        {"doc_count", line.docs}};
    if (!line.valid)
        json["vat_valid"] = false;
    json["alerts"] = line.alert ? Json::array({line.alert}) : Json::array();
    return json;
}

Json detailOf(const Listing &listing)
{
    Json lines = Json::array();
    Json excluded = Json::array();
    if (national(listing)) {
        for (const Line &line : kNational)
            lines.push_back(lineOf(line));
        for (const Line &line : kExcluded)
            excluded.push_back(Json{{"customer_id", line.customerId}, {"name", line.name}, {"vat_number", line.vat},
                                    {"total_ht", line.ht}, {"total_vat", line.vat21}});
    } else {
        for (const Line &line : kIntracom)
            lines.push_back(lineOf(line));
    }
    const bool nat = national(listing);
    return Json{{"listing", summaryOf(listing)},
                {"lines", lines},
                {"excluded", excluded},
                {"alerts", Json{{"invalid_vat", nat ? 1 : 0}, {"below_threshold", nat ? 1 : 0}, {"missing_vat", nat ? 1 : 0}}},
                {"exports", listing.exports}};
}

QString digitsOf(const char *vat)
{
    QString digits;
    for (const QChar c : QString::fromUtf8(vat)) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// The Intervat file of a listing: declarant, period and one entry per client.
QByteArray intervatXml(int year, bool nat)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    const QString ns = nat ? QStringLiteral("http://www.minfin.fgov.be/ClientListingConsignment")
                           : QStringLiteral("http://www.minfin.fgov.be/IntraConsignment");
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(QStringLiteral("http://www.minfin.fgov.be/InputCommon"), QStringLiteral("common"));
    xml.writeStartElement(ns, nat ? QStringLiteral("ClientListingConsignment") : QStringLiteral("IntraConsignment"));
    xml.writeAttribute(QStringLiteral("ClientListingsNbr"), QStringLiteral("1"));
    xml.writeStartElement(ns, nat ? QStringLiteral("ClientListing") : QStringLiteral("IntraListing"));
    const auto &lines = nat ? kNational : kIntracom;
    const size_t count = nat ? std::size(kNational) : std::size(kIntracom);
    xml.writeAttribute(QStringLiteral("SequenceNumber"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("ClientsNbr"), QString::number(count));
    xml.writeStartElement(ns, QStringLiteral("Declarant"));
    xml.writeTextElement(QStringLiteral("http://www.minfin.fgov.be/InputCommon"), QStringLiteral("VATNumber"), QStringLiteral("0477472701"));
    xml.writeTextElement(QStringLiteral("http://www.minfin.fgov.be/InputCommon"), QStringLiteral("Name"), QStringLiteral("Pelvaro Démo SRL"));
    xml.writeEndElement();
    xml.writeTextElement(ns, QStringLiteral("Period"), QString::number(year));
    for (size_t i = 0; i < count; ++i) {
        const Line &line = lines[i];
        xml.writeStartElement(ns, nat ? QStringLiteral("Client") : QStringLiteral("IntraClient"));
        xml.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(i + 1));
        xml.writeTextElement(ns, QStringLiteral("CompanyVATNumber"), digitsOf(line.vat));
        xml.writeTextElement(ns, QStringLiteral("Name"), QString::fromUtf8(line.name));
        xml.writeTextElement(ns, QStringLiteral("TurnOver"), QString::number(line.ht, 'f', 2));
        if (nat)
            xml.writeTextElement(ns, QStringLiteral("VATAmount"), QString::number(line.vat21, 'f', 2));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

StandinResponse notFound() { return StandinResponse::message(404, QStringLiteral("Listing introuvable.")); }

} // namespace

void installListingsRoutes(StandinServer &server)
{
    auto state = std::make_shared<State>();
    const QDateTime seeded(QDate(2025, 2, 10), QTime(9, 30), Qt::UTC);
    Listing first;
    first.id = state->nextId++;
    first.year = 2024;
    first.type = QStringLiteral("national");
    first.status = QStringLiteral("exported");
    first.generatedAt = seeded;
    first.exportedAt = seeded.addDays(2);
    first.exports.push_back(Json{{"id", state->nextExport++}, {"format", "xml"}, {"filename", "listing-clients-tva-2024.xml"},
                                 {"created_at", iso(first.exportedAt)}, {"user_name", "Claire Dubois"},
                                 {"total_ht", totalOf(kNational, false)}, {"customers_count", int(std::size(kNational))}});
    state->listings[first.id] = first;
    Listing second;
    second.id = state->nextId++;
    second.year = 2024;
    second.type = QStringLiteral("intracom");
    second.generatedAt = seeded;
    state->listings[second.id] = second;

    server.addRoute("GET", QStringLiteral("/listings"), [state](const StandinRequest &) {
        Json items = Json::array();
        bool announced2025 = true;
        for (const auto &[id, listing] : state->listings) {
            items.push_back(summaryOf(listing));
            if (listing.year == 2025 && national(listing))
                announced2025 = false;
        }
        // A year the server announces before it is generated: no id.
        if (announced2025)
            items.push_back(Json{{"year", 2025}, {"type", "national"}, {"status", "draft"}, {"total_ht", nullptr}, {"exports_count", 0}});
        return StandinResponse::json(200, Json{{"years", Json::array({2025, 2024, 2023})}, {"national_available", true}, {"items", items}});
    });
    server.addRoute("POST", QStringLiteral("/listings/generate"), [state](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const int year = body.value("year", 0);
        const QString type = QString::fromStdString(body.value("type", std::string("national")));
        if (year < 2000 || (type != u"national" && type != u"intracom"))
            return StandinResponse::message(422, QStringLiteral("Année ou type invalide."));
        Listing *found = nullptr;
        for (auto &[id, listing] : state->listings) {
            if (listing.year == year && listing.type == type)
                found = &listing;
        }
        if (!found) {
            Listing fresh;
            fresh.id = state->nextId++;
            fresh.year = year;
            fresh.type = type;
            found = &(state->listings[fresh.id] = fresh);
        }
        found->generatedAt = QDateTime::currentDateTimeUtc();
        return StandinResponse::json(200, detailOf(*found));
    });
    server.addRoute("GET", QStringLiteral("/listings/{id}"), [state](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        return found == state->listings.end() ? notFound() : StandinResponse::json(200, detailOf(found->second));
    });
    server.addRoute("GET", QStringLiteral("/listings/{id}/history"), [state](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        return found == state->listings.end() ? notFound() : StandinResponse::json(200, Json{{"exports", found->second.exports}});
    });
    server.addRoute("POST", QStringLiteral("/listings/{id}/mark-filed"), [state](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        if (found == state->listings.end())
            return notFound();
        Listing &listing = found->second;
        listing.status = QStringLiteral("filed");
        listing.filedAt = QDateTime::currentDateTimeUtc();
        listing.filedReference = QString::fromStdString(request.jsonObject().value("reference", std::string()));
        return StandinResponse::json(200, Json{{"listing", summaryOf(listing)}});
    });
    server.addRoute("POST", QStringLiteral("/listings/{id}/unmark-filed"), [state](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        if (found == state->listings.end())
            return notFound();
        Listing &listing = found->second;
        listing.status = listing.exports.empty() ? QStringLiteral("generated") : QStringLiteral("exported");
        listing.filedAt = QDateTime();
        listing.filedReference.clear();
        return StandinResponse::json(200, Json{{"listing", summaryOf(listing)}});
    });
    server.addRoute("GET", QStringLiteral("/listings/{id}/export/xml"), [state](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        if (found == state->listings.end())
            return notFound();
        Listing &listing = found->second;
        const bool nat = national(listing);
        listing.exportedAt = QDateTime::currentDateTimeUtc();
        if (listing.status != u"filed")
            listing.status = QStringLiteral("exported");
        const QString name = (nat ? QStringLiteral("listing-clients-tva-") : QStringLiteral("releve-intracom-"))
                             + QString::number(listing.year) + QStringLiteral(".xml");
        listing.exports.push_back(Json{{"id", state->nextExport++}, {"format", nat ? "xml" : "intracom_xml"},
                                       {"filename", name.toStdString()}, {"created_at", iso(listing.exportedAt)},
                                       {"user_name", "Claire Dubois"}, {"total_ht", summaryOf(listing)["total_ht"]},
                                       {"customers_count", summaryOf(listing)["customers_count"]}});
        return StandinResponse::bytes(200, "application/xml", intervatXml(listing.year, nat));
    });
    server.addRoute("GET", QStringLiteral("/listings/intracom/{year}/export"), [](const StandinRequest &request) {
        return StandinResponse::bytes(200, "application/xml", intervatXml(request.param(QStringLiteral("year")).toInt(), false));
    });
    server.addRoute("GET", QStringLiteral("/listings/{id}/pdf"), [state, &server](const StandinRequest &request) {
        const auto found = state->listings.find(request.param(QStringLiteral("id")).toLongLong());
        if (found == state->listings.end())
            return notFound();
        const QString name = QStringLiteral("listing-") + QString::number(found->second.year) + QStringLiteral(".pdf");
        return StandinResponse::json(200, Json{{"url", (server.baseUrlText() + QStringLiteral("/files/") + name).toStdString()},
                                               {"filename", name.toStdString()}});
    });
}

} // namespace pv
