#include "data/models/social_contribution/social_contribution.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::SocialContribution contribution(const Json &json)
{
    return pv::SocialContribution::fromJson(json);
}

QDateTime contributionNoon(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

} // namespace

TEST(SocialContribution, InstallmentsSortedAndCounted)
{
    const auto c = contribution(Json::parse(R"({"installments": [
        {"installment_number": 3, "amount_paid": 0}, {"number": "1", "amount_paid": 300, "status": "paid"},
        {"installment_number": 2, "amount_paid": "150", "files": [{"id": 4, "name": "a.pdf"}]}, 7]})"));
    ASSERT_EQ(c.installments.size(), 3);
    EXPECT_EQ(c.installments[0].number, 1);
    EXPECT_EQ(c.installments[1].number, 2);
    EXPECT_EQ(c.installments[2].number, 3);
    EXPECT_EQ(c.installmentsCount, 3);
    EXPECT_EQ(c.paidCount(), 1);
    ASSERT_EQ(c.installments[1].files.size(), 1);
    EXPECT_TRUE(c.installments[1].files[0].isPdf());
    EXPECT_EQ(contribution(Json::parse(R"({"installments_count": "6", "installments": [{}]})")).installmentsCount, 6);
}

TEST(SocialContribution, Figures)
{
    struct Case { Json json; double paid; double remaining; double progress; };
    const auto installments = Json::parse(R"([{"amount_paid": 300}, {"amount_paid": 150}])");
    const Case cases[] = {
        {{{"total_amount", 1200}, {"installments", installments}}, 450, 750, 37.5},
        {{{"total_amount", 1200}, {"total_paid", 1300}}, 1300, -100, 100},
        {{{"total_amount", 0}, {"installments", installments}}, 450, -450, 0},
        {{{"total_amount", 3}, {"totalPaid", 1}}, 1, 2, 33.3},
        {{{"total_amount", 3}, {"totalPaid", 2}}, 2, 1, 66.7},
        {{{"total_amount", 1200}, {"total_paid", 0}, {"remaining", "5"}, {"progressPercent", 12.345}}, 0, 5, 12.345},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        const auto sc = contribution(c.json);
        EXPECT_DOUBLE_EQ(sc.totalPaid(), c.paid);
        EXPECT_DOUBLE_EQ(sc.remaining(), c.remaining);
        EXPECT_DOUBLE_EQ(sc.progressPercent(), c.progress);
    }
}

TEST(SocialContribution, FundAndNames)
{
    struct Case { const char *json; const char *name; const char *period; std::optional<qint64> fundId; };
    const Case cases[] = {
        {R"({"name": "Trimestre 3", "year": 2024, "quarter": 3})", "Trimestre 3", "2024 Q3", std::nullopt},
        {R"({"enterprise_counter": {"id": 2, "translated_name": "Alpha"}, "year": 2024})", "Alpha - 2024", "2024", 2},
        {R"({"counter": {"id": 3, "name": "Beta"}})", "Beta - ", "-", 3},
        {R"({"counter_name": "Gamma", "enterprise_counter_id": "8", "year": "2023", "quarter": 1})", "Gamma - 2023",
         "2023 Q1", 8},
        {R"({"counter_name": "", "enterprise_counter_id": 8, "contribution_type": "voluntary", "year": 2024})",
         "Versement volontaire 2024", "2024", std::nullopt},
        {R"({"enterprise_counter": "x", "counter_name": "Delta"})", "Delta - ", "-", 0},
        {R"({"type": "special", "type_label": "Spéciale", "quarter": 2})", "Spéciale", "- Q2", std::nullopt},
        {R"({"type": "special"})", "special", "-", std::nullopt},
        {R"({"name": ""})", "Acompte provisionnel", "-", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto sc = contribution(Json::parse(c.json));
        EXPECT_EQ(sc.displayName(), QString::fromUtf8(c.name));
        EXPECT_EQ(sc.period(), c.period);
        EXPECT_EQ(sc.counter ? std::optional<qint64>(sc.counter->id) : std::nullopt, c.fundId);
    }
    EXPECT_EQ(pv::scTypeLabel(std::nullopt), "-");
    EXPECT_EQ(pv::scTypeLabel(QStringLiteral("regularization")), "Régularisation");
}

TEST(SocialInstallment, OverdueOnlyAfterTheDueDay)
{
    pv::test::FakeClock clock(contributionNoon(2026, 3, 10));
    struct Case { Json json; bool overdue; bool open; };
    const Case cases[] = {
        {{{"due_date", "2026-03-09"}}, true, true},
        {{{"status", "pending"}, {"due_date", "2026-03-10"}}, false, true},
        {{{"status", "pending"}, {"due_date", "2026-03-09 23:59"}}, true, true},
        {{{"status", "pending"}}, false, true},
        {{{"status", "partial"}, {"due_date", "2026-01-01"}}, false, true},
        {{{"status", "overdue"}, {"due_date", "2027-01-01"}}, true, true},
        {{{"status", "paid"}, {"due_date", "2026-01-01"}}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        const auto i = pv::SocialInstallment::fromJson(c.json);
        EXPECT_EQ(i.isOverdue(), c.overdue);
        EXPECT_EQ(i.isOpen(), c.open);
    }
    const auto sc = contribution(Json::parse(R"({"installments": [{"due_date": "2026-03-01"}, {"status": "overdue"},
        {"status": "partial", "due_date": "2026-03-01"}]})"));
    EXPECT_EQ(sc.overdueCount(), 2);
    EXPECT_EQ(contribution(Json::parse(R"({"overdue_installments_count": 0, "installments": [{"status": "overdue"}]})")).overdueCount(), 0);
}

TEST(SocialInstallment, LinkedDocument)
{
    const auto i = pv::SocialInstallment::fromJson(Json::parse(R"({"document": {"id": 17, "reference": "F-9"}, "document_id": 17})"));
    ASSERT_TRUE(i.document.has_value());
    EXPECT_EQ(i.document->label(), "F-9");
    EXPECT_EQ(pv::SocialLinkedDocument::fromJsonOrNull(Json::parse(R"({"id": 5, "document_number": ""})"))->label(), "#5");
    EXPECT_FALSE(pv::SocialLinkedDocument::fromJsonOrNull(Json::parse("5")).has_value());
}

TEST(SocialContributionStats, ComputedForTheCurrentLocalYear)
{
    pv::test::FakeClock clock(contributionNoon(2026, 3, 10));
    const QList<pv::SocialContribution> list = {
        contribution(Json::parse(R"({"year": 2026, "total_amount": 1000, "total_paid": 400,
                                     "installments": [{"status": "overdue"}]})")),
        contribution(Json::parse(R"({"year": 2026, "status": "closed", "total_amount": 500, "total_paid": 500})")),
        contribution(Json::parse(R"({"year": 2025, "total_amount": 800, "total_paid": 100})")),
    };
    const auto stats = pv::SocialContributionStats::compute(list);
    EXPECT_EQ(stats.activeCount, 2);
    EXPECT_DOUBLE_EQ(stats.paidThisYear, 900);
    EXPECT_DOUBLE_EQ(stats.remaining, 1300);
    EXPECT_EQ(stats.overdueCount, 1);
    EXPECT_EQ(stats.year, 2026);

    const auto feed = pv::SocialContributionsFeed::fromJson(Json::parse(R"({"contributions": [{"id": 1}], "stats": "x"})"));
    EXPECT_EQ(feed.total, 1);
    EXPECT_EQ(feed.stats.year, 2026);
    const auto served = pv::SocialContributionsFeed::fromJson(Json::parse(R"({"data": [{"id": 1}], "meta": {"total": 40},
        "stats": {"active": 3, "paid_year": "10,5", "total_remaining": 4, "overdue": 1}})"));
    EXPECT_EQ(served.total, 40);
    EXPECT_EQ(served.stats.activeCount, 3);
    EXPECT_EQ(served.stats.paidThisYear, 10.5);
    EXPECT_EQ(served.stats.remaining, 4);
    EXPECT_FALSE(served.stats.year.has_value());
}

TEST(SocialContributionRecap, SumsWhenTotalsAreMissing)
{
    const auto recap = pv::SocialContributionRecap::fromJson(Json::parse(R"({"data": [
        {"total_amount": 1000, "installments": [{"amount_paid": 250}]}, {"total_amount": 500, "total_paid": 500}]})"));
    EXPECT_EQ(recap.totalAmount, 1500);
    EXPECT_EQ(recap.totalPaid, 750);
    EXPECT_EQ(recap.totalRemaining, 750);
    const auto served = pv::SocialContributionRecap::fromJson(
        Json::parse(R"({"contributions": [{"total_amount": 1000}], "totalAmount": 2000, "total_paid": 500})"));
    EXPECT_EQ(served.totalAmount, 2000);
    EXPECT_EQ(served.totalRemaining, 1500);
}

TEST(SocialOptions, LabelsAndAmounts)
{
    EXPECT_EQ(pv::SocialTransactionOption::fromJson(Json::parse(R"({"amount": -250})")).amount, 250);
    EXPECT_EQ(pv::SocialTransactionOption::fromJson(Json::parse(R"({"amount_paid": "-12,5"})")).amount, 12.5);
    EXPECT_EQ(pv::SocialDocumentOption::fromJson(Json::parse(R"({"id": 17})")).label, "#17");
    EXPECT_EQ(pv::SocialDocumentOption::fromJson(Json::parse(R"({"id": 17, "document_number": "F-1"})")).label, "F-1");
    EXPECT_EQ(pv::SocialDocumentOption::fromJson(Json::parse(R"({"amount_raw": 3, "amount": "9"})")).amount, 3);
}
