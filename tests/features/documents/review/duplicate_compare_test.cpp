#include "review_fixture.h"

#include "core/json/json_helpers.h"
#include "features/documents/review/duplicate_compare_modal.h"
#include "features/documents/review/duplicate_compare_rules.h"
#include "ui/components/button.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class DuplicateCompare : public test::ReviewFixture
{
protected:
    // Opens the comparison of `id`; its answer lands in `answer`.
    DuplicateCompareBody *openCompare(qint64 id)
    {
        // A comparison closed before may still be leaving: wait until it is gone.
        EXPECT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window->findChild<DuplicateCompareBody *>() == nullptr;
        }));
        answer.reset();
        detach(capture(window.get(), id, &answer, &opened), QStringLiteral("test compare"));
        DuplicateCompareBody *body = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            body = window->findChild<DuplicateCompareBody *>();
            return body && !body->loading();
        }));
        settle(100);
        return body;
    }
    template<typename T = QWidget>
    T *in(DuplicateCompareBody *body, const QString &name)
    {
        return body->findChild<T *>(name);
    }
    std::vector<std::string> mergeBodies() const
    {
        std::vector<std::string> out;
        for (const auto &e : server.journalFor("POST", QStringLiteral("/documents/{id}/duplicates/{other}/merge")))
            out.push_back(Json::parse(e.body.toStdString()).dump());
        return out;
    }

    std::optional<std::optional<bool>> answer;
    QStringList opened;

private:
    static QCoro::Task<void> capture(QWidget *context, qint64 id, std::optional<std::optional<bool>> *out,
                                     QStringList *paths)
    {
        auto showing = showDuplicateCompareModal(context, id, [paths](const QString &path) { *paths << path; });
        *out = co_await std::move(showing);
    }
};

// "Fusionner" keeps this document unless the candidate's card was chosen.
TEST_F(DuplicateCompare, MergeSendsTheKeptSide)
{
    struct Row
    {
        const char *name;
        bool tapCandidate;
        std::string body;
        qint64 trashed;
    };
    const Row rows[] = {
        {"this document", false, R"({"keep":"self"})", Seed::duplicateOther},
        {"the candidate", true, R"({"keep":"other"})", Seed::duplicateSelf},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        review->trashed.clear();
        DuplicateCompareBody *body = openCompare(Seed::duplicateSelf);
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->otherId(), std::optional<qint64>(Seed::duplicateOther));
        EXPECT_EQ(body->keepId(), std::optional<qint64>(Seed::duplicateSelf)) << "the older document is kept";
        if (row.tapCandidate) {
            click(in(body, QStringLiteral("duplicateCard_%1").arg(Seed::duplicateOther)));
            EXPECT_EQ(body->keepId(), std::optional<qint64>(Seed::duplicateOther));
        }
        const size_t before = mergeBodies().size();
        click(in(body, QStringLiteral("duplicateMerge")));
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        ASSERT_EQ(mergeBodies().size(), before + 1);
        EXPECT_EQ(mergeBodies().back(), row.body);
        EXPECT_EQ(*answer, std::optional<bool>(true));
        EXPECT_TRUE(review->trashed.count(row.trashed));
    }
}

// Dismiss then restore: a POST then a DELETE, each flipping the mark and
// toasting; "Fermer" then answers true.
TEST_F(DuplicateCompare, DismissThenRestoreThenCloseAnswersTrue)
{
    DuplicateCompareBody *body = openCompare(Seed::duplicateSelf);
    ASSERT_NE(body, nullptr);
    struct Step
    {
        const char *button;
        QString toast;
        bool dismissedAfter;
    };
    const Step steps[] = {
        {"Pas un doublon", QStringLiteral("Paire mémorisée comme « pas un doublon »"), true},
        {"Rétablir le signalement", QStringLiteral("Signalement rétabli"), false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        auto *button = in<PvButton>(body, QStringLiteral("duplicateDismiss"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->label(), QString::fromUtf8(step.button));
        click(button);
        ASSERT_TRUE(waitUntil([&] { return !body->busy() && toasts().contains(step.toast); }));
        settle(50);
        ASSERT_NE(body->other(), nullptr);
        EXPECT_EQ(asBool(field(*body->other(), "dismissed")), step.dismissedAfter);
        EXPECT_EQ(in(body, QStringLiteral("duplicateIgnoredBadge")) != nullptr, step.dismissedAfter);
    }
    QStringList calls;
    for (const StandinJournalEntry &e : server.journal())
        if (e.segments.contains(QStringLiteral("dismiss")))
            calls << QString::fromLatin1(e.method) + QLatin1Char(' ') + e.segments.join(u'/');
    const QString path = QStringLiteral("documents/%1/duplicates/%2/dismiss").arg(Seed::duplicateSelf).arg(Seed::duplicateOther);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("POST ") + path, QStringLiteral("DELETE ") + path}));
    EXPECT_TRUE(body->changed());
    click(in(body, QStringLiteral("duplicateClose")));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<bool>(true));
}

// Chips for two candidates; choosing another puts the keep mark back on this
// document; "Ouvrir" goes to the candidate's page (a purchase by default).
TEST_F(DuplicateCompare, ChipsChooseTheCandidateAndOpenGoesToItsPage)
{
    DuplicateCompareBody *body = openCompare(Seed::duplicateSelf);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->candidates().size(), 2u);
    click(in(body, QStringLiteral("duplicateCard_%1").arg(Seed::duplicateOther)));
    ASSERT_EQ(body->keepId(), std::optional<qint64>(Seed::duplicateOther));
    click(in(body, QStringLiteral("duplicateChip_%1").arg(Seed::duplicateThird)));
    EXPECT_EQ(body->otherId(), std::optional<qint64>(Seed::duplicateThird));
    EXPECT_EQ(body->keepId(), std::optional<qint64>(Seed::duplicateSelf));
    click(in(body, QStringLiteral("duplicateOpen_%1").arg(Seed::duplicateThird)));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt) << "nothing changed";
    EXPECT_EQ(opened, QStringList{DocumentTypeMeta::purchases().showPath(Seed::duplicateThird)});
}

TEST_F(DuplicateCompare, NoCandidateShowsTheEmptyStateAndFermerAnswersNone)
{
    review->candidates.erase(Seed::duplicateSelf);
    DuplicateCompareBody *body = openCompare(Seed::duplicateSelf);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(in(body, QStringLiteral("duplicateEmpty")), nullptr);
    EXPECT_EQ(in(body, QStringLiteral("duplicateMerge")), nullptr);
    EXPECT_EQ(in(body, QStringLiteral("duplicateDismiss")), nullptr);
    click(in(body, QStringLiteral("duplicateClose")));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(DuplicateCompare, DefaultKeepAndRowComparisons)
{
    const auto doc = [](qint64 id, const char *created, bool vat, bool accountant) {
        return Json{{"id", id}, {"created_at", created}, {"vat_locked", vat}, {"accountant_locked", accountant}};
    };
    struct KeepRow
    {
        const char *name;
        Json self, other;
        qint64 kept;
    };
    const KeepRow keeps[] = {
        {"self locked for VAT", doc(1, "2026-01-09T10:00:00Z", true, false), doc(2, "2026-01-01T10:00:00Z", false, false), 1},
        {"other locked by the accountant", doc(1, "2026-01-01T10:00:00Z", false, false), doc(2, "2026-01-09T10:00:00Z", false, true), 2},
        {"neither locked, other older", doc(1, "2026-01-09T10:00:00Z", false, false), doc(2, "2026-01-01T10:00:00Z", false, false), 2},
        {"same creation", doc(1, "2026-01-09T10:00:00Z", false, false), doc(2, "2026-01-09T10:00:00Z", false, false), 1},
        {"unparsable date", doc(1, "2026-01-09T10:00:00Z", false, false), doc(2, "hier", false, false), 1},
    };
    for (const KeepRow &row : keeps) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(duplicateDefaultKeep(row.self, &row.other), std::optional<qint64>(row.kept));
    }
    struct AmountRow
    {
        double a, b;
        bool same;
    };
    for (const AmountRow &row : {AmountRow{100.0, 100.01, true}, AmountRow{100.0, 100.011, false},
                                 AmountRow{100.0, 99.5, false}}) {
        SCOPED_TRACE(row.b);
        const auto rows = duplicateCompareRows(Json{{"amount_ttc", row.a}, {"created_at", "2026-01-01T10:00:00Z"}},
                                               Json{{"amount_ttc", row.b}});
        const auto ttc = std::find_if(rows.begin(), rows.end(), [](const auto &r) { return r.label == u"Montant TTC"; });
        ASSERT_NE(ttc, rows.end());
        EXPECT_EQ(ttc->same, std::optional<bool>(row.same));
        EXPECT_EQ(rows.back().label, QStringLiteral("Créé le"));
        EXPECT_EQ(rows.back().same, std::nullopt) << "the creation date is never compared";
    }
    EXPECT_EQ(duplicateReasonLabel(QStringLiteral("same_iban_and_amount")), QStringLiteral("Même IBAN et même montant"));
    EXPECT_EQ(duplicateLevelLabel(QStringLiteral("weird")), QStringLiteral("Doublon possible"));
    EXPECT_EQ(duplicateStatusText(Json{{"is_paid", true}, {"vat_locked", true}}), QStringLiteral("payé · TVA verrouillée"));
    EXPECT_EQ(duplicateStatusText(Json::object()), QStringLiteral("ouvert"));
}

} // namespace
