#include "data/models/card_statement/card_statement_records.h"
#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(CardStatement, YearBalanceAndNestedRecords)
{
    struct Case
    {
        const char *json;
        qint64 year;
    };
    const Case cases[] = {
        {R"({"year": 2023, "period_end": "2024-01-31"})", 2023},
        {R"({"period_end": "2024-01-31", "period_start": "2023-12-01"})", 2024},
        {R"({"period_start": "2023-12-01"})", 2023},
        {R"({"created_at": "2022-06-01T10:00:00Z"})", 2022},
        {R"({})", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CardStatement::fromJson(Json::parse(c.json)).groupYear(), c.year);
    }

    EXPECT_FALSE(CardStatement::fromJson(Json::object()).balanced);
    EXPECT_EQ(CardStatement::fromJson(Json::parse(R"({"balanced": 0})")).balanced, false);
    EXPECT_EQ(CardStatement::fromJson(Json::parse(R"({"balanced": "yes"})")).balanced, true);
    const auto statement = CardStatement::fromJson(Json::parse(
        R"({"name": "mai.pdf", "duplicate_of": {"id": 3}, "bank_link": "x", "total_formatted": "1.234,50 €"})"));
    EXPECT_EQ(statement.fileName, QStringLiteral("mai.pdf"));
    EXPECT_EQ(statement.duplicateOf->id, 3);
    EXPECT_FALSE(statement.bankLink);
    EXPECT_EQ(statement.totalFormatted, QStringLiteral("1.234,50 €"));

    const auto analysis = CardStatementAnalysis::fromJson(Json::parse(R"({"lines": "12", "warnings": "Total différent"})"));
    EXPECT_FALSE(analysis.balanced);
    EXPECT_EQ(analysis.lines, 12);
    EXPECT_EQ(analysis.warnings.size(), 1);
    const auto upload = CardStatementUploadResult::fromJson(Json::parse(R"({"statement": {"id": 1}, "analysis": []})"));
    EXPECT_TRUE(upload.statement);
    EXPECT_FALSE(upload.analysis);
}

TEST(CardStatementLine, StatusDetailAndSuggestions)
{
    struct Case
    {
        const char *json;
        QString status;
        bool open, justified;
    };
    const Case cases[] = {
        {R"({"status": "  JUSTIFIED "})", "justified", false, true},
        {R"({"status": ""})", "open", true, false},
        {R"({})", "open", true, false},
        {R"({"status": "Matched"})", "matched", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto line = CardStatementLine::fromJson(Json::parse(c.json));
        EXPECT_EQ(line.status, c.status);
        EXPECT_EQ(line.isOpen(), c.open);
        EXPECT_EQ(line.isJustified(), c.justified);
    }

    const auto line = CardStatementLine::fromJson(Json::parse(R"({
        "label": "SNCB", "city": " Liège ", "channel": "   ", "original": "12,00 USD",
        "suggestions": [{"id": 1}, {"id": 2, "sure": true}, {"id": 3, "sure": true}]})"));
    EXPECT_EQ(line.description, QStringLiteral("SNCB"));
    EXPECT_EQ(line.detail(), QStringLiteral("Liège · 12,00 USD"));
    EXPECT_EQ(CardStatementLine::fromJson(Json::object()).detail(), QString());
    ASSERT_TRUE(line.sureSuggestion());
    EXPECT_EQ(line.sureSuggestion()->id, 2);
    EXPECT_FALSE(CardStatementLine::fromJson(Json::parse(R"({"suggestions": [{"id": 1}]})")).sureSuggestion());
}

TEST(CardStatementLine, MoneyTextsAndDocumentPaths)
{
    struct MoneyCase
    {
        const char *json;
        std::optional<QString> total;
    };
    const MoneyCase money[] = {
        {R"({"total": -8})", QStringLiteral("-8,00 €")},
        {R"({"total": -1234.5})", QStringLiteral("-1234,50 €")},
        {R"({"total": 0.005})", QStringLiteral("0,01 €")},
        {R"({"total_formatted": "1.234,50 €", "total": 1234.5})", QStringLiteral("1.234,50 €")},
        {R"({"total": "12,00 €"})", QStringLiteral("12,00 €")},
        {R"({"total": null})", std::nullopt},
    };
    for (const auto &c : money) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CardStatementSuggestion::fromJson(Json::parse(c.json)).total, c.total);
    }
    EXPECT_EQ(CardStatementSuggestion::fromJson(Json::parse(R"({"remaining": 3})")).remaining, QStringLiteral("3,00 €"));

    struct PathCase
    {
        const char *json;
        std::optional<QString> path;
    };
    const PathCase paths[] = {
        {R"({"document_token": "abc"})", QStringLiteral("/documents/purchases/abc")},
        {R"({"document_id": 9, "document_type_slug": "invoices"})", QStringLiteral("/documents/invoices/9")},
        {R"({"document_id": 9, "document_token": "t"})", QStringLiteral("/documents/purchases/t")},
        {R"({"document_type_slug": "invoices"})", std::nullopt},
    };
    for (const auto &c : paths) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CardStatementMatched::fromJson(Json::parse(c.json)).documentPath(), c.path);
    }
    const auto matched = CardStatementMatched::fromJson(Json::parse(R"({"document_number": "A-9", "date": "01/05"})"));
    EXPECT_EQ(matched.label, QStringLiteral("A-9"));
    EXPECT_EQ(matched.date, QStringLiteral("01/05"));
}

TEST(CardStatementLine, OptionsPresetsAndPayloads)
{
    const auto options = CardStatementLineOptions::fromJson(Json::parse(R"({
        "payments": [{"id": 1}, {"id": 2, "kind": "document"}, {"id": 3, "kind": ""}, "x"],
        "supporting": [{"id": 4}], "documents": [{"id": 5, "kind": null}]})"));
    ASSERT_EQ(options.payments.size(), 3);
    EXPECT_TRUE(options.payments[0].isPayment());
    EXPECT_EQ(options.payments[1].kind, QStringLiteral("document"));
    EXPECT_TRUE(options.payments[2].isPayment());
    EXPECT_TRUE(options.supporting.value(0).isSupporting());
    EXPECT_EQ(options.documents.value(0).kind, QStringLiteral("document"));

    const auto payload = CardStatementLinesPayload::fromJson(Json::parse(R"({
        "statement": {"id": 2}, "lines": [{"id": 1}], "candidates": [{"tx_id": 8, "card_like": 1}],
        "presets": {"out": ["Frais"], "in": "Remboursement"}})"));
    EXPECT_EQ(payload.statement->id, 2);
    ASSERT_EQ(payload.candidates.size(), 1);
    EXPECT_EQ(payload.candidates[0].id, 8);
    EXPECT_TRUE(payload.candidates[0].cardLike);
    EXPECT_EQ(payload.presets.reasonsFor(0), QStringList{QStringLiteral("Frais")});
    EXPECT_EQ(payload.presets.reasonsFor(-3), QStringList{QStringLiteral("Frais")});
    EXPECT_EQ(payload.presets.reasonsFor(0.01), QStringList{QStringLiteral("Remboursement")});
    EXPECT_TRUE(CardStatementLinesPayload::fromJson(Json::parse(R"({"presets": [1]})")).presets.outgoing.isEmpty());

    const auto result = CardStatementAutoLinkResult::fromJson(Json::parse(R"({"linked": "2", "lines": [{}, {}]})"));
    EXPECT_EQ(result.linked, 2);
    EXPECT_EQ(result.lines.size(), 2);
    EXPECT_FALSE(result.statement);
    EXPECT_FALSE(CardStatementLineResult::fromJson(Json::parse(R"({"line": 3})")).line);
    EXPECT_EQ(CardStatementsFeed::fromJson(Json::parse(R"({"statements": [{"id": 1}, {"id": 2}]})")).statements.size(), 2);
}
