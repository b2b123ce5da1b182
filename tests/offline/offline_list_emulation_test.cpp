#include "offline/gateway/offline_list_emulation.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

using namespace offline_lists;

std::vector<qint64> idsOf(const Json &list)
{
    std::vector<qint64> ids;
    for (const Json &item : list)
        ids.push_back(item["id"].get<qint64>());
    return ids;
}

TEST(OfflineListEmulation, EmptyKindsAnswerEmptyPagesWithTheirPagingMembers)
{
    EXPECT_EQ(documentsList({}, Json::object()),
              Json::parse(R"({"data":[],"pagination":{"offset":0,"limit":50,"total":0,"has_more":false},"count":0})"));
    const Json customers = partyList({}, Json::object(), "customers");
    EXPECT_EQ(customers["customers"], Json::array());
    EXPECT_EQ(customers["meta"], Json::parse(R"({"current_page":1,"last_page":1,"total":0,"per_page":50})"));
    EXPECT_EQ(customers["current_page"], 1);
    EXPECT_EQ(customers["last_page"], 1);
    EXPECT_EQ(customers["total"], 0);
    const Json bank = bankList({}, {}, Json::object());
    EXPECT_EQ(bank["page"], 1);
    EXPECT_EQ(bank["last"], 1);
    EXPECT_EQ(bank["per_page"], 50);
    const Json supporting = supportingList({}, {}, Json::object());
    EXPECT_EQ(supporting["per_page"], 25);
    EXPECT_EQ(supporting["pending"], Json::array());
    EXPECT_EQ(supporting["stats"], Json::object());
}

TEST(OfflineListEmulation, DocumentsFilterSortAndPageByOffset)
{
    const std::vector<Json> records{
        Json{{"id", -2}, {"date", "2024-03-04"}, {"document_type_id", 2}, {"status", "Provisoire"}},
        Json{{"id", 10}, {"date", "05-03-2024"}, {"document_type_id", 2}, {"status", "Payée"}, {"status_key", "paid"},
             {"source", "peppol"}, {"customer", {{"company", "Atelier Dubois"}}}},
        Json{{"id", 11}, {"sync_meta", {{"date_iso", "2024-03-05T10:00"}}}, {"date", "01-01-2020"}, {"type_id", "2"},
             {"total", 12.5}},
        Json{{"id", 12}, {"date", "2024-03-06"}, {"document_type_id", 7}, {"source", "manual"}},
        Json{{"id", 9}, {"date", "2024-03-05"}, {"document_type_id", 2}},
    };
    // Date descending (dd-mm-yyyy read as yyyy-mm-dd), then id descending.
    EXPECT_EQ(idsOf(documentsList(records, Json::object())["data"]), (std::vector<qint64>{12, 11, 10, 9, -2}));

    struct Case
    {
        Json query;
        std::vector<qint64> ids;
    };
    const std::vector<Case> cases{
        {{{"document_type_id", "2"}}, {11, 10, 9, -2}},
        {{{"status", "PAID"}}, {10}},
        {{{"status", "all"}}, {12, 11, 10, 9, -2}},
        {{{"source", "peppol"}}, {11, 10, 9, -2}}, // records without a source pass
        {{{"from", "2024-03-05"}, {"to", "2024-03-05"}}, {11, 10, 9}},
        {{{"to", "2024-03-04"}}, {-2}},
        {{{"search", " dubois "}}, {10}},
        {{{"search", "12.5"}}, {11}},
        {{{"search", "   "}}, {12, 11, 10, 9, -2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.dump());
        EXPECT_EQ(idsOf(documentsList(records, c.query)["data"]), c.ids);
    }

    const Json page = documentsList(records, Json{{"offset", 1}, {"per_page", 2}});
    EXPECT_EQ(idsOf(page["data"]), (std::vector<qint64>{11, 10}));
    EXPECT_EQ(page["pagination"], Json::parse(R"({"offset":1,"limit":2,"total":5,"has_more":true})"));
    EXPECT_EQ(page["count"], 5);
    EXPECT_EQ(documentsList(records, Json{{"offset", 4}, {"limit", 5000}})["pagination"]["has_more"], false);
    EXPECT_EQ(documentsList(records, Json{{"limit", "x"}})["pagination"]["limit"], 50);
    EXPECT_THROW(documentsList(records, Json{{"offset", -1}}), OfflineListError);
}

TEST(OfflineListEmulation, PartiesArchivedSearchOrderAndBounds)
{
    std::vector<Json> records{
        Json{{"id", 1}, {"company", "Zinc"}},
        Json{{"id", 2}, {"name", "alpha"}, {"archived", 1}},
        Json{{"id", 3}, {"company", "Bois"}, {"archived_at", "2024-01-01"}},
        Json{{"id", 4}, {"name", "Mertens"}, {"city", "Gent"}, {"is_archived", true}},
        Json{{"id", 5}, {"company", "atelier"}, {"vat_number", "BE0123"}},
    };
    EXPECT_EQ(idsOf(partyList(records, Json::object(), "customers")["data"]), (std::vector<qint64>{5, 1}));
    EXPECT_EQ(idsOf(partyList(records, Json{{"archived", 0}}, "customers")["data"]), (std::vector<qint64>{5, 1}));
    EXPECT_EQ(idsOf(partyList(records, Json{{"archived", "1"}}, "customers")["customers"]), (std::vector<qint64>{2, 3, 4}));
    EXPECT_EQ(idsOf(partyList(records, Json{{"archived", 1}, {"search", "gent"}}, "suppliers")["suppliers"]),
              (std::vector<qint64>{4}));
    EXPECT_EQ(idsOf(partyList(records, Json{{"search", "be01"}}, "customers")["data"]), (std::vector<qint64>{5}));

    std::vector<Json> many;
    for (int i = 0; i < 1200; ++i)
        many.push_back(Json{{"id", i + 1}, {"company", QString::number(10000 + i).toStdString()}});
    const Json capped = partyList(many, Json{{"per_page", 5000}, {"page", 2}}, "customers");
    EXPECT_EQ(capped["meta"]["per_page"], 1000);
    EXPECT_EQ(capped["data"].size(), 200u);
    EXPECT_EQ(capped["last_page"], 2);
    const Json one = partyList(many, Json{{"per_page", 0}, {"page", 3}}, "customers");
    EXPECT_EQ(one["meta"]["per_page"], 1);
    EXPECT_EQ(idsOf(one["data"]), (std::vector<qint64>{3}));
    EXPECT_EQ(one["last_page"], 1200);
    EXPECT_EQ(partyList(many, Json{{"page", 99}}, "customers")["data"], Json::array());
    EXPECT_THROW(partyList(many, Json{{"page", 0}}, "customers"), OfflineListError);
}

TEST(OfflineListEmulation, ProductsKeepProvisionalFirstAndFilterByCategory)
{
    const std::vector<Json> records{
        Json{{"id", -1}, {"name", "Nouveau"}, {"category_id", 3}},
        Json{{"id", 8}, {"name", "Planche"}, {"product_category_id", "3"}, {"barcode", "5410000"}},
        Json{{"id", 2}, {"name", "Vis"}, {"category_id", 4}},
    };
    EXPECT_EQ(idsOf(productsList(records, Json::object())["products"]), (std::vector<qint64>{-1, 8, 2}));
    EXPECT_EQ(idsOf(productsList(records, Json{{"category_id", 3}})["data"]), (std::vector<qint64>{-1, 8}));
    EXPECT_EQ(idsOf(productsList(records, Json{{"search", "541"}})["data"]), (std::vector<qint64>{8}));
}

TEST(OfflineListEmulation, PaymentsByDateTypeAndParty)
{
    const std::vector<Json> records{
        Json{{"id", 1}, {"date", "2024-01-10"}, {"payment_type_id", 1}, {"amount", 50}},
        Json{{"id", 2}, {"created_at", "2024-02-01 09:00"}, {"payment_type_id", 2}, {"customer", {{"last_name", "Janssens"}}}},
        Json{{"id", 3}, {"date", "2023-12-01"}, {"payment_type_id", 1}},
    };
    EXPECT_EQ(idsOf(paymentsList(records, Json::object())["transactions"]), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(idsOf(paymentsList(records, Json{{"payment_type_id", 1}, {"from", "2024-01-01"}})["data"]),
              (std::vector<qint64>{1}));
    EXPECT_EQ(idsOf(paymentsList(records, Json{{"search", "janss"}})["data"]), (std::vector<qint64>{2}));
    EXPECT_EQ(idsOf(paymentsList(records, Json{{"to", "2024-02-01"}})["data"]), (std::vector<qint64>{2, 1, 3}));
}

TEST(OfflineListEmulation, BankLinesByAccountTokenUnreadAndBounds)
{
    const std::vector<Json> accounts{Json{{"id", 1}, {"token", "tok-a"}}, Json{{"id", 2}, {"token", "tok-b"}}};
    const std::vector<Json> lines{
        Json{{"id", 10}, {"bank_account_id", 1}, {"booking_date", "2024-03-01"}, {"is_read", 1}},
        Json{{"id", 11}, {"account_id", "2"}, {"value_date", "2024-03-03"}, {"counterparty_name", "Proximus"}},
        Json{{"id", 12}, {"bank_account_id", 1}, {"date", "2024-03-02"}, {"read_at", "x"}},
        Json{{"id", 13}, {"account_token", "tok-z"}, {"booking_date", "2024-03-04"}, {"amount", -12.5}},
    };
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json::object())["transactions"]), (std::vector<qint64>{13, 11, 12, 10}));
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json{{"account", "tok-a"}})["data"]), (std::vector<qint64>{12, 10}));
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json{{"account", "2"}})["data"]), (std::vector<qint64>{11}));
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json{{"account", "tok-z"}})["data"]), (std::vector<qint64>{13}));
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json{{"unread", 1}})["data"]), (std::vector<qint64>{13, 11}));
    EXPECT_EQ(idsOf(bankList(lines, accounts, Json{{"q", "-12.5"}})["data"]), (std::vector<qint64>{13}));
    const Json bounded = bankList(lines, accounts, Json{{"per_page", 500}});
    EXPECT_EQ(bounded["per_page"], 100);
    EXPECT_EQ(bounded["accounts"].size(), 2u);
}

TEST(OfflineListEmulation, SupportingDocumentsByCategoryLinkAndAccount)
{
    const std::vector<Json> records{
        Json{{"id", 1}, {"date", "2024-01-01"}, {"category", "fuel"}, {"bank_transaction_id", 5}, {"account_id", 2}},
        Json{{"id", 2}, {"created_at", "2024-02-01"}, {"category_slug", "fuel"}, {"linked", false}},
        Json{{"id", 3}, {"date", "2024-03-01"}, {"purchase_category_id", 44}, {"linked", true}, {"original_name", "ticket.jpg"}},
    };
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"category", "fuel"}})["documents"]), (std::vector<qint64>{2, 1}));
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"category", "44"}})["data"]), (std::vector<qint64>{3}));
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"status", "unlinked"}})["data"]), (std::vector<qint64>{2}));
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"status", "linked"}})["data"]), (std::vector<qint64>{3, 1}));
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"account_id", 2}})["data"]), (std::vector<qint64>{1}));
    EXPECT_EQ(idsOf(supportingList(records, {}, Json{{"q", "TICKET"}})["data"]), (std::vector<qint64>{3}));
    EXPECT_EQ(supportingList(records, {}, Json{{"per_page", 999}})["per_page"], 200);
}

TEST(OfflineListEmulation, SharedRules)
{
    EXPECT_EQ(docDate(Json{{"date", "05-03-2024"}}), "2024-03-05");
    EXPECT_EQ(docDate(Json{{"date", "5-3-2024"}}), "5-3-2024");
    EXPECT_EQ(docDate(Json{{"sync_meta", {{"date_iso", nullptr}}}, {"date", "2024-01-01"}}), "2024-01-01");
    EXPECT_TRUE(withinDates(Json{{"to", "2024-03-05"}}, "2024-03-05T10:00"));
    EXPECT_FALSE(withinDates(Json{{"from", "2024-03-05"}}, "2024-03-04T23:59"));
    EXPECT_TRUE(withinDates(Json{{"from", "2024-03-05"}}, ""));
    EXPECT_EQ(partyName(Json{{"company", "A"}, {"supplier", {{"first_name", "B"}, {"last_name", "C"}}}}), "A      B C");
    EXPECT_TRUE(matches("", {Json()}));
    EXPECT_FALSE(matches("x", {Json(), Json(nullptr)}));
    EXPECT_TRUE(matches("TRUE", {Json(true)}));
}

} // namespace
} // namespace pv::test
