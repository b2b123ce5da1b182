#include "features/listings/listing_detail_controller.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listing_records.h"
#include "features/listings/listing_actions.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::listings;

namespace listings_records_test {

TEST(ListingRecordsTest, IndexReadsAvailabilityAndRefusesNonListItems)
{
    struct Row
    {
        const char *name;
        Json json;
        bool readable;
        bool national;
        int items;
    };
    const Row rows[] = {
        {"no availability key", Json{{"items", Json::array({Json{{"year", 2024}}})}}, true, true, 1},
        {"false", Json{{"national_available", false}}, true, false, 0},
        {"text 0", Json{{"national_available", "0"}}, true, false, 0},
        {"null availability", Json{{"national_available", nullptr}}, true, true, 0},
        {"items null", Json{{"items", nullptr}}, true, true, 0},
        {"non-map items skipped", Json{{"items", Json::array({1, "x", Json{{"year", 2023}}})}}, true, true, 1},
        {"items as a map", Json{{"items", Json{{"a", 1}}}}, false, true, 0},
        {"years as text", Json{{"years", "2024"}}, false, true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.readable) {
            EXPECT_THROW(ListingsIndex::fromJson(row.json), ListingReadError);
            continue;
        }
        const ListingsIndex index = ListingsIndex::fromJson(row.json);
        EXPECT_EQ(index.nationalAvailable, row.national);
        EXPECT_EQ(index.items.size(), row.items);
    }
}

TEST(ListingRecordsTest, SummaryAndLineReadersAreTolerant)
{
    const ListingSummary s = ListingSummary::fromJson(
        Json{{"year", "2024"}, {"type", "INTRACOM"}, {"status", "Filed"}, {"total_ht", nullptr}, {"total_vat", "abc"}});
    EXPECT_FALSE(s.id.has_value());
    EXPECT_EQ(s.type, ListingType::national);
    EXPECT_EQ(s.status, ListingStatus::draft);
    EXPECT_FALSE(s.totalHt.has_value());
    EXPECT_EQ(s.totalVat, std::optional<double>(0.0));
    EXPECT_EQ(s.key(), QStringLiteral("2024-national"));

    struct Row
    {
        const char *name;
        Json json;
        bool missing;
        bool alert;
    };
    const Row rows[] = {
        {"no vat_valid, no alerts", Json{{"vat_number", "BE0123456749"}}, false, false},
        {"missing_vat alert with a number", Json{{"vat_number", "BE0123456749"}, {"alerts", Json::array({"missing_vat"})}}, true, true},
        {"blank number", Json{{"vat_number", "  "}}, true, false},
        {"invalid number", Json{{"vat_number", "BE1"}, {"vat_valid", false}}, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ListingLine line = ListingLine::fromJson(row.json);
        EXPECT_EQ(line.missingVat(), row.missing);
        EXPECT_EQ(line.hasAlert(), row.alert);
    }
    EXPECT_THROW(ListingDetail::fromJson(Json{{"exports", "none"}}), ListingReadError);
    EXPECT_EQ(ListingDetail::fromJson(Json::object()).listing.year, 0);
}

TEST(ListingFormatsTest, TextsFollowTheirRules)
{
    struct Row
    {
        QString got;
        QString expected;
    };
    const Row rows[] = {
        {listingVat(QStringLiteral("be 0123.456-749")), QStringLiteral("BE 0123.456.749")},
        {listingVat(QStringLiteral("0123456749")), QStringLiteral("0123456749")},
        {listingVat(QStringLiteral("   ")), QString()},
        {listingVat(QStringLiteral("fr40303265045")), QStringLiteral("FR 40303265045")},
        {listingVat(QStringLiteral("BE123")), QStringLiteral("BE 123")},
        {listingDeadline(2024), QStringLiteral("À déposer avant le 31/03/2025")},
        {listingDeadlineShort(2024), QStringLiteral("Avant le 31/03/2025")},
        {listingMoney(std::nullopt), QStringLiteral("–")},
        {listingMoney(1234.5), QStringLiteral("1\u202F234,50\u00A0€")},
        {listingClients(1), QStringLiteral("1 client")},
        {listingClients(0), QStringLiteral("0 clients")},
        {exportFormatLabel(QStringLiteral("intracom_xml")), QStringLiteral("XML intracom")},
        {exportFormatLabel(QStringLiteral("odt")), QStringLiteral("ODT")},
        {listingXmlFileName(2024, ListingType::national), QStringLiteral("listing-clients-tva-2024.xml")},
        {listingXmlFileName(2024, ListingType::intracom), QStringLiteral("releve-intracom-2024.xml")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected.toStdString());
        EXPECT_EQ(row.got, row.expected);
    }
    EXPECT_EQ(defaultGenerateYear({2023, 2024}, 2025), 2024);
    EXPECT_EQ(defaultGenerateYear({2021, 2022}, 2025), 2021);
}

TEST(ListingSearchTest, WordsOrCompactedNumber)
{
    struct Row
    {
        const char *query;
        bool matches;
    };
    const Row rows[] = {
        {"", true},
        {"dupont boul", true},
        {"DUPONT", true},
        {"c-011", true},
        {"0123456", true},
        {"dupont garage", false},
        {"b.e", false},
        {"999", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(ListingDetailController::match(QString::fromUtf8(row.query), QStringLiteral("Boulangerie Dupont"),
                                                 QStringLiteral("BE0123.456.789"), QStringLiteral("C-011")),
                  row.matches);
    }
}

} // namespace listings_records_test
