#include "data/models/documents/document_history.h"
#include "data/models/documents/document_settings.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(DocumentType, ActiveAndExpectsSupplier)
{
    EXPECT_TRUE(pv::DocumentType::fromJson(Json::object()).isActive);
    EXPECT_FALSE(pv::DocumentType::fromJson(Json::parse(R"({"is_active": 0})")).isActive);

    struct Case { const char *json; bool expected; };
    const Case cases[] = {
        {R"({"party_kind": "supplier", "is_entry": false})", true},
        {R"({"party_kind": "customer", "is_entry": true})", true},
        {R"({"is_entry": false})", false},
        {R"({"party_kind": "customer"})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::DocumentType::fromJson(Json::parse(c.json)).expectsSupplier(), c.expected);
    }

    EXPECT_EQ(pv::DocumentType::fromJson(Json::parse(R"({"id": "2", "slug": "invoice", "documents_count": "4"})"))
                  .toJson().dump(),
              R"({"id":2,"name":"","description":null,"prefix":null,"slug":"invoice","direction":null,)"
              R"("party_kind":null,"is_entry":false,"is_exit":false,"is_active":true,"documents_count":4})");
}

TEST(DocumentSettingsBundle, ListAliasAndEmptyReminder)
{
    const auto bundle = pv::DocumentSettingsBundle::fromJson(
        Json::parse(R"({"data": [{"id": 1, "prefix": "F", "qrcode": "yes"}, "junk"]})"));
    ASSERT_EQ(bundle.settings.size(), 1);
    EXPECT_TRUE(bundle.settings[0].qrcode);
    EXPECT_TRUE(bundle.settings[0].isActive);
    EXPECT_FALSE(bundle.reminder.autoSend);
    EXPECT_EQ(bundle.reminder.politeIntervalDays, 0);
    EXPECT_EQ(bundle.toJson().dump(),
              R"({"settings":[{"id":1,"document_type_id":null,"document_type_name":"","prefix":"F",)"
              R"("is_active":true,"qrcode":true,"email_notification":false,"sms_notification":false,)"
              R"("footer_content":null}],"reminder":{"auto_send":false,"auto_formal_notice":false,)"
              R"("sms_notification":false,"delay_before_polite_reminder":0,"polite_repeat_count":0,)"
              R"("polite_interval_days":0}})");
}

TEST(DocumentTemplate, SelectedIdMarksTheCurrentTemplate)
{
    const auto templates = pv::DocumentTemplate::listFromAnswer(
        Json::parse(R"({"selected_id": "2", "templates": [{"id": 1}, {"id": 2}]})"));
    ASSERT_EQ(templates.size(), 2);
    EXPECT_FALSE(templates[0].isSelected);
    EXPECT_TRUE(templates[1].isSelected);
}

TEST(DocumentReminderData, ReadsDataMapAndSmsSwitch)
{
    struct Case { const char *json; bool canSend; };
    const Case cases[] = {
        {R"({})", true},
        {R"({"sms_can_send": null})", true},
        {R"({"sms_can_send": false})", false},
        {R"({"data": {"sms_can_send": "0"}, "sms_can_send": true})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::DocumentReminderData::fromJson(Json::parse(c.json)).smsCanSend, c.canSend);
    }

    const auto data = pv::DocumentReminderData::fromJson(Json::parse(
        R"({"data": {"document_number": "F-1", "days_overdue": "12",
                     "templates": [{"type": "polite", "message": "Bonjour<br>"}]}})"));
    EXPECT_EQ(data.documentNumber, "F-1");
    EXPECT_EQ(data.daysOverdue, 12);
    ASSERT_EQ(data.templates.size(), 1);
    EXPECT_EQ(data.templates[0].body, "Bonjour<br>");
    EXPECT_EQ(data.templates[0].toJson().dump(), R"({"type":"polite","subject":null,"body":"Bonjour<br>"})");
}

TEST(DocumentHistoryItem, ReadsEventsTolerantly)
{
    const auto iso = pv::DocumentHistoryItem::fromJson(Json::parse(
        R"({"id": 17, "at": "2024-05-02T08:30:00Z", "details": [{"label": "Montant", "after": 12.5}, 3],
            "revert": {"type": "link", "id": "9", "label": "Annuler"}})"));
    EXPECT_EQ(iso.id, "17");
    ASSERT_TRUE(iso.at);
    EXPECT_EQ(iso.at->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*iso.at, QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC));
    ASSERT_EQ(iso.details.size(), 1);
    EXPECT_EQ(iso.details[0].after, "12.5");
    ASSERT_TRUE(iso.revert);
    EXPECT_TRUE(iso.revert->isLink());
    EXPECT_EQ(iso.revert->id, 9);
    EXPECT_FALSE(iso.revert->blocked);

    for (const char *json : {R"({"at": "02/05/2024", "at_local": "02/05 10:30"})", R"({"at": 1714638600})"}) {
        SCOPED_TRACE(json);
        const auto h = pv::DocumentHistoryItem::fromJson(Json::parse(json));
        EXPECT_FALSE(h.at);
    }
    EXPECT_EQ(pv::DocumentHistoryItem::fromJson(Json::parse(R"({"at_local": "02/05 10:30"})")).atLocal,
              "02/05 10:30");
    EXPECT_FALSE(pv::DocumentHistoryItem::fromJson(Json::parse(R"({"revert": "x"})")).revert);
    EXPECT_EQ(pv::DocumentHistoryItem::fromJson(Json::parse(R"({"revert": {"blocked": "Période clôturée"}})"))
                  .revert->blocked,
              "Période clôturée");
}

TEST(DocumentHistoryRevert, PaymentStepBuiltInCode)
{
    const auto payment = pv::DocumentHistoryRevert::forPayment(5, false);
    EXPECT_EQ(payment.type, "payment");
    EXPECT_EQ(payment.id, 5);
    EXPECT_FALSE(payment.isLink());
    EXPECT_FALSE(payment.label.isEmpty());
    EXPECT_NE(pv::DocumentHistoryRevert::forPayment(5, true).label, payment.label);
}

TEST(TrashedDocument, DefaultsAndWrittenKeys)
{
    const auto t = pv::TrashedDocument::fromJson(Json::parse(R"({"id": 3, "sequence_gap": 1, "total": "10,5"})"));
    EXPECT_TRUE(t.canForceDelete);
    EXPECT_TRUE(t.sequenceGap);
    EXPECT_EQ(t.toJson().dump(),
              R"({"id":3,"document_number":"","document_type_id":null,"type_slug":null,"date":null,)"
              R"("deleted_at":null,"customer_id":null,"supplier_id":null,"customer_name":null,"company":null,)"
              R"("total":10.5,"token":null})");
}

TEST(TrashCounts, ByTypeThenBySlug)
{
    const auto counts = pv::TrashCounts::fromJson(
        Json::parse(R"({"data": {"by_type": {"2": 3, "x": 1}, "by_slug": {"invoices": "3"}, "total": 4}})"));
    EXPECT_EQ(counts.byType, (std::map<qint64, qint64>{{2, 3}}));
    EXPECT_EQ(counts.of(QStringLiteral("invoices"), 2), 3);
    EXPECT_EQ(counts.of(QStringLiteral("quotes"), 6), 0);
    EXPECT_EQ(counts.of(QStringLiteral("invoices"), 99), 3);
    EXPECT_TRUE(pv::TrashCounts::fromJson(Json::parse(R"({"by_type": [1]})")).byType.empty());
}
