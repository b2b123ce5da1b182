#include "document_form_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class FormReview : public test::DocumentFormFixture
{
};

QCoro::Task<void> loadAndFlag(DocumentFormController *form, Repositories *repos, bool *done)
{
    co_await form->load(repos);
    *done = true;
}

QCoro::Task<void> refreshAndFlag(DocumentFormController *form, bool *done)
{
    co_await form->refreshDesignOptions(std::nullopt);
    *done = true;
}

} // namespace

TEST_F(FormReview, HintsFillSupplierAndAccountingCodesWithoutMarkingTheFormDirty)
{
    auto &c = loaded(DocumentTypeMeta::purchases(), 507);
    ASSERT_EQ(c.partyId, std::nullopt);
    test::runTask(c.loadReviewHints(repos.get()));

    ASSERT_EQ(c.partySuggestions.size(), 2);
    EXPECT_EQ(c.partySuggestions[0].name, QStringLiteral("US Cloud Inc."));
    EXPECT_EQ(c.partyId, 22) << "a first match scoring 80 or more is taken";
    EXPECT_FALSE(c.dirty);

    struct Row { const char *title; const char *code; std::optional<qint64> id; std::optional<QString> label; };
    const Row rows[] = {
        {"Cloud hosting", "613000", 3, QStringLiteral("Honoraires")},
        {"Support plan", "613000", std::nullopt, std::nullopt}, // its own code is kept
        {"Backup storage", "615000", 4, QStringLiteral("Frais de véhicules")},
    };
    ASSERT_EQ(c.lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(c.lines[i]->title.text(), QString::fromLatin1(rows[i].title));
        EXPECT_EQ(c.lines[i]->accountingCode.text(), QString::fromLatin1(rows[i].code));
        EXPECT_EQ(c.lines[i]->accountingCodeId, rows[i].id);
        EXPECT_EQ(c.lines[i]->accountingCodeLabel, rows[i].label);
    }
    EXPECT_EQ(c.dueDate, c.date) << "a document without due date falls due on its date";
    ASSERT_TRUE(c.snapshot);
    EXPECT_EQ((*c.snapshot)["party_id"], 22) << "the snapshot holds the applied hints";

    c.dirty = false;
    QSignalSpy spy(&c, &DocumentFormController::changed);
    c.dismissPartySuggestions();
    EXPECT_TRUE(c.partySuggestions.isEmpty());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(c.dirty);
}

TEST_F(FormReview, SuggestionScoreAndAChosenParty)
{
    struct Row { double score; std::optional<qint64> chosen; std::optional<qint64> after; };
    const Row rows[] = {{79.5, std::nullopt, std::nullopt}, {80, std::nullopt, 22}, {95, 21, 21}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.score);
        form->reviewAnswers[507]["suggestions"]["matches"][0]["score"] = row.score;
        auto &c = loaded(DocumentTypeMeta::purchases(), 507);
        if (row.chosen)
            c.partyId = row.chosen;
        test::runTask(c.loadReviewHints(repos.get()));
        EXPECT_EQ(c.partyId, row.after);
    }

    // Applying a suggestion by hand lists an unknown party first.
    auto &c = loaded(DocumentTypeMeta::purchases(), 507);
    PartySuggestion unknown;
    unknown.id = 23;
    unknown.name = QStringLiteral("Cloud Europe BV");
    unknown.city = QStringLiteral("Utrecht");
    c.dirty = false;
    c.applyPartySuggestion(unknown);
    EXPECT_EQ(c.refs.parties.first().id, 23);
    EXPECT_EQ(c.refs.parties.first().city, QStringLiteral("Utrecht"));
    EXPECT_EQ(c.partyId, 23);
    EXPECT_TRUE(c.dirty);
    EXPECT_EQ(c.delivery.has_value(), false) << "no delivery options are fetched for a suggestion";
}

TEST_F(FormReview, AnswersAfterDisposeWriteNothing)
{
    server.addFault("GET", "/documents/{id}/review", StandinFault::delayed(300ms));
    auto &c = loaded(DocumentTypeMeta::purchases(), 507);
    auto pending = c.loadReviewHints(repos.get());
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/documents/507/review") == 1; }));
    c.dispose();
    test::runTask(std::move(pending));
    EXPECT_TRUE(c.partySuggestions.isEmpty());
    EXPECT_EQ(c.partyId, std::nullopt);
    EXPECT_TRUE(c.reviewData.empty());

    // A failed review leaves the form usable and untouched.
    server.clearFaults();
    server.addFault("GET", "/documents/{id}/review", StandinFault::answer(500, Json{{"message", "boom"}}));
    auto &other = loaded(DocumentTypeMeta::purchases(), 507);
    test::runTask(other.loadReviewHints(repos.get()));
    EXPECT_FALSE(other._applying);
    EXPECT_EQ(other.partyId, std::nullopt);
    EXPECT_TRUE(other.lines[0]->accountingCode.text().isEmpty());
}

TEST_F(FormReview, DesignRefreshSelectsASavedDesignOnlyWhenListed)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    ASSERT_EQ(c.designs.size(), 2);
    form->designOptions["designs"].push_back(Json{{"id", 83}, {"name", "Nouveau"}});
    struct Row { std::optional<qint64> saved; std::optional<qint64> designId; bool touched; };
    const Row rows[] = {{84, std::nullopt, false}, {83, 83, true}, {std::nullopt, 83, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved.value_or(0));
        c.dirty = false;
        test::runTask(c.refreshDesignOptions(row.saved));
        EXPECT_EQ(c.designs.size(), 3);
        EXPECT_EQ(c.designId, row.designId);
        EXPECT_EQ(c.designTouched, row.touched);
        EXPECT_TRUE(c.dirty);
    }

    auto &purchase = loaded(DocumentTypeMeta::purchases());
    const size_t before = requests("GET", "/documents/delivery-options");
    QSignalSpy spy(&purchase, &DocumentFormController::changed);
    test::runTask(purchase.refreshDesignOptions(83));
    EXPECT_EQ(requests("GET", "/documents/delivery-options"), before);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FormReview, SlowDeliveryAndDesignOptionsGiveUpAfterTheirTimeOuts)
{
    // The stand-in holds both answers far longer than the form waits.
    server.addFault("GET", "/documents/delivery-options", StandinFault::delayed(3s));
    auto &c = open(DocumentTypeMeta::invoices());
    bool done = false;
    auto pending = loadAndFlag(&c, repos.get(), &done);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/documents/delivery-options") == 2; }));
    clock.advance(7900ms);
    QTest::qWait(50);
    EXPECT_FALSE(done) << "still within the 8 s";
    clock.advance(200ms);
    ASSERT_TRUE(waitUntil([&] { return done; }, 2000)) << "the load ends without waiting for the server";
    EXPECT_FALSE(c.loading);
    EXPECT_FALSE(c.delivery);
    EXPECT_TRUE(c.designs.isEmpty());
    EXPECT_EQ(c.bankAccountId, 5) << "the defaults stand";

    // A refresh waits 10 s.
    bool refreshed = false;
    auto refresh = refreshAndFlag(&c, &refreshed);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/documents/delivery-options") == 3; }));
    clock.advance(9s);
    QTest::qWait(50);
    EXPECT_FALSE(refreshed);
    clock.advance(1100ms);
    EXPECT_TRUE(waitUntil([&] { return refreshed; }, 2000));
    test::runTask(std::move(pending));
    test::runTask(std::move(refresh));
}

TEST_F(FormReview, DisposeReleasesEveryListener)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    QSignalSpy form(&c, &DocumentFormController::changed);
    QSignalSpy mode(&c, &DocumentFormController::priceModeChanged);
    QSignalSpy note(&c.notes, &FormTextField::changed);
    QSignalSpy line(c.lines[0], &LineDraft::changed);
    c.dispose();
    c.touch();
    c.setPriceMode(LinePriceMode::ttc);
    c.notes.setText(QStringLiteral("après fermeture"));
    EXPECT_EQ(form.count(), 0);
    EXPECT_EQ(mode.count(), 0);
    EXPECT_EQ(note.count(), 0);
    EXPECT_TRUE(c.lines[0]->disposed());
    EXPECT_EQ(line.count(), 0);
}
