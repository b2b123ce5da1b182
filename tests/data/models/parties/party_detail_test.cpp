#include "data/models/parties/party_detail.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::Json;
using pv::PartyCommunication;
using pv::PartyDetail;

TEST(PartyDetail, RoundTripKeepsKeyOrderAndNulls)
{
    const Json fixture = pv::test::modelFixture("party_detail.json");
    EXPECT_EQ(PartyDetail::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(PartyDetail, CommunicationsFromServerOrFromLogs)
{
    // An e-mail of yesterday, an SMS of last week and an undated reminder.
    const Json logs = Json::parse(R"({"emails": [{"id": 1, "subject": "Facture", "email_type": "reminder"},
                                                {"id": 2, "subject": "Devis", "created_at": "2024-05-09"}],
                                     "sms_logs": [{"id": 3, "message": "Rappel", "sent_at": "07/05/2024"},
                                                  {"id": 5, "message": "Rdv", "sent_at": "2024-05-03T09:00:00Z"}]})");

    for (const char *communications : {"null", R"({"a": 1})"}) {
        SCOPED_TRACE(communications);
        Json answer = logs;
        answer["communications"] = Json::parse(communications);
        const auto d = PartyDetail::fromJson(answer);
        ASSERT_EQ(d.communications.size(), 4);
        EXPECT_EQ(d.communications[0].id, 2);
        EXPECT_EQ(d.communications[1].id, 3);
        EXPECT_EQ(d.communications[2].id, 5);
        EXPECT_EQ(d.communications[3].id, 1);
        EXPECT_EQ(d.communications[3].kind, "reminder");
        EXPECT_TRUE(d.communications[3].isEmail());
        EXPECT_EQ(d.communications[3].status, "sent");
        EXPECT_EQ(d.communications[1].kind, "sms");
        EXPECT_EQ(d.communications[1].preview, "Rappel");
        EXPECT_FALSE(d.communications[1].isEmail());
    }

    Json empty = logs;
    empty["communications"] = Json::array();
    EXPECT_TRUE(PartyDetail::fromJson(empty).communications.isEmpty());
}

TEST(PartyCommunication, DefaultsAndLabels)
{
    const auto c = PartyCommunication::fromJson(Json::parse(R"({"has_detail": "false"})"));
    EXPECT_EQ(c.kind, "email");
    EXPECT_EQ(c.direction, "out");
    EXPECT_EQ(c.status, "");
    EXPECT_FALSE(c.hasDetail);
    EXPECT_TRUE(PartyCommunication::fromJson(Json::object()).hasDetail);

    PartyCommunication received = c;
    received.direction = QStringLiteral("in");
    EXPECT_NE(received.kindLabel(), c.kindLabel());
    PartyCommunication unknown = c;
    unknown.kind = QStringLiteral("fax");
    EXPECT_EQ(unknown.kindLabel(), c.kindLabel());
    EXPECT_TRUE(PartyCommunication::openQualityLabel(QStringLiteral("probable")));
    EXPECT_FALSE(PartyCommunication::openQualityLabel(QStringLiteral("maybe")));
}

TEST(PartyDocument, ShareUrlAlias)
{
    EXPECT_EQ(pv::PartyDocument::fromJson(Json::parse(R"({"download_url": "https://x/d"})")).shareUrl, "https://x/d");
    EXPECT_EQ(pv::PartyDocument::fromJson(Json::parse(R"({"share_url": "https://x/s", "download_url": "https://x/d"})"))
                  .shareUrl,
              "https://x/s");
}

TEST(CustomerNote, BodyAliasesWrittenUnderBody)
{
    const auto note = pv::CustomerNote::fromJson(Json::parse(R"({"id": 1, "content": "Rappeler", "user_name": "Anne"})"));
    EXPECT_EQ(note.body, "Rappeler");
    EXPECT_EQ(note.author, "Anne");
    EXPECT_EQ(note.toJson().dump(),
              R"({"id":1,"customer_id":null,"body":"Rappeler","source":null,"author":"Anne","created_at":null})");
}

TEST(PartyCommunicationDetail, ReadsAttachments)
{
    const auto d = pv::PartyCommunicationDetail::fromJson(
        Json::parse(R"({"id": "4", "attachments": [{"name": "f.pdf", "mime": "application/pdf"}, "x"]})"));
    EXPECT_EQ(d.id, 4);
    ASSERT_EQ(d.attachments.size(), 1);
    EXPECT_EQ(d.attachments[0].mime, "application/pdf");
    EXPECT_FALSE(d.bodyText);
}
