#include "review_fixture.h"

#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_draft.h"
#include "core/json/json_helpers.h"
#include "features/documents/review/review_rules.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QGraphicsEffect>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class ReviewDrawer : public test::ReviewFixture
{
protected:
    // A change the editor counts as unsaved input.
    static void edit(DocumentReviewDrawer &d)
    {
        DocumentFormController &c = d.editor()->controller();
        ASSERT_FALSE(c.lines.isEmpty());
        c.lines.first()->title.setText(QStringLiteral("Fournitures de bureau (corrigé)"));
        c.touch();
        ASSERT_TRUE(d.editorDirty());
    }
};

// Three imported purchases validated one after the other: each is saved then
// marked reviewed, and the drawer closes with true after the last.
TEST_F(ReviewDrawer, ValidateAndNextWalksTheQueueThenClosesWithTrue)
{
    DocumentReviewDrawer *d = openDrawer(Seed::pdfPurchase);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->badgeText(), QStringLiteral("À revoir · 3"));
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("reviewQueueLabel"))->text(), QStringLiteral("1 / 3 à revoir"));
    const qint64 order[] = {Seed::pdfPurchase, Seed::imagePurchase, Seed::plainPurchase};
    const char *toastAfter[] = {"Validé · document suivant (2 restants)", "Validé · document suivant (1 restant)",
                                "3 documents validés · plus rien à réviser."};
    const qsizetype before = documentWrites().size();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(d->documentId(), order[i]);
        click(d->findChild<PvButton *>(QStringLiteral("reviewValidateNext")));
        if (i < 2) {
            ASSERT_TRUE(waitUntil([&] { return d->documentId() == order[i + 1] && ready(d); }));
            EXPECT_EQ(d->validatedCount(), i + 1);
        } else {
            ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        }
        EXPECT_TRUE(toasts().contains(QString::fromUtf8(toastAfter[i]))) << toasts().join(u'|').toStdString();
    }
    QStringList expected;
    for (qint64 id : order)
        expected << QStringLiteral("PUT %1").arg(id) << QStringLiteral("POST %1/review-done").arg(id);
    EXPECT_EQ(documentWrites().mid(before), expected);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_TRUE(review->reviewed.count(Seed::plainPurchase));
}

// Moving on with unsaved input asks first: "Rester" keeps the document and
// sends nothing; "Enregistrer" saves it, then shows the next one.
TEST_F(ReviewDrawer, DirtyEditorAsksBeforeMovingOn)
{
    struct Row
    {
        const char *name;
        bool confirm;
        qint64 shownAfter;
        QStringList writes;
    };
    const Row rows[] = {
        {"stay", false, Seed::pdfPurchase, {}},
        {"save", true, Seed::imagePurchase, {QStringLiteral("PUT %1").arg(Seed::pdfPurchase)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentReviewDrawer *d = openDrawer(Seed::pdfPurchase);
        ASSERT_NE(d, nullptr);
        edit(*d);
        accept = row.confirm;
        confirmations = 0;
        const size_t journalBefore = server.journal().size();
        const qsizetype writesBefore = documentWrites().size();
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Right, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return confirmations == 1; }));
        if (row.confirm)
            ASSERT_TRUE(waitUntil([&] { return d->documentId() == row.shownAfter && ready(d); }));
        else
            settle(300);
        EXPECT_EQ(d->documentId(), row.shownAfter);
        EXPECT_EQ(documentWrites().mid(writesBefore), row.writes);
        if (!row.confirm) {
            EXPECT_EQ(server.journal().size(), journalBefore) << "a request was sent";
            EXPECT_TRUE(d->editorDirty());
            EXPECT_FALSE(d->changed());
        } else {
            EXPECT_TRUE(d->changed());
        }
        // Leave without asking for the next row.
        accept = true;
        detach(d->close(), QStringLiteral("test close"));
        ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
        EXPECT_EQ(result, std::optional<std::optional<bool>>(row.confirm));
        result.reset();
    }
}

TEST_F(ReviewDrawer, TitleBarAndQueueTexts)
{
    struct Row
    {
        QString got, want;
    };
    const Row rows[] = {
        {reviewDrawerTitle(false, QString()), QStringLiteral("Réviser le document")},
        {reviewDrawerTitle(false, QStringLiteral("ACH-1")), QStringLiteral("Réviser ACH-1")},
        {reviewDrawerTitle(true, QStringLiteral("ACH-1")), QStringLiteral("Édition rapide · ACH-1")},
        {reviewDrawerSubtitle(false, false, QStringLiteral("E-mail")),
         QStringLiteral("Source : E-mail · Importé automatiquement : vérifiez le fournisseur, les montants et la TVA.")},
        {reviewBadgeText(true, 1), QStringLiteral("À revoir")},
        {reviewBadgeText(true, 4), QStringLiteral("À revoir · 4")},
        {reviewBadgeText(false, 4), QStringLiteral("Validé")},
        {reviewQueueLabel(1, 1), QStringLiteral("1 / 1 à revoir")},
        {reviewQueueLabel(std::nullopt, 5), QStringLiteral("5 à revoir")},
        {reviewQueueLabel(2, 0), QString()},
        {reviewNextToast(2), QStringLiteral("Validé · document suivant (2 restants)")},
        {reviewNextToast(1), QStringLiteral("Validé · document suivant (1 restant)")},
        {reviewEndToast(1), QStringLiteral("Document validé · plus rien à réviser.")},
        {reviewEndToast(3), QStringLiteral("3 documents validés · plus rien à réviser.")},
        {QString::number(reviewEditorWidth(1400)), QStringLiteral("700")},
        {QString::number(reviewEditorWidth(1000)), QStringLiteral("600")},
        {QString::number(reviewEditorWidth(2000)), QStringLiteral("880")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.want.toStdString());
        EXPECT_EQ(row.got, row.want);
    }
    // A "next" that is the document shown is no neighbour.
    EXPECT_EQ(reviewNeighbor(Json{{"next", Json{{"id", 5}}}}, 1, 5), std::nullopt);
    EXPECT_EQ(reviewNeighbor(Json{{"prev", Json{{"id", 4}}}}, -1, 5), std::optional<qint64>(4));
}

// Closing without change answers false; a quick edit shows no queue.
TEST_F(ReviewDrawer, CloseWithoutChangeAnswersFalseAndQuickEditHasNoQueue)
{
    DocumentReviewDrawer *d = openDrawer(Seed::imagePurchase, true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("reviewNav")), nullptr);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/documents/{id}/review-queue")).size(), 0u);
    EXPECT_EQ(d->title(), QStringLiteral("Édition rapide · ACH-2026-0042"));
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(false));
}

} // namespace

namespace {

// "Valider" without next: the toast, then a pause on the application's clock
// before the drawer closes with true.
TEST_F(ReviewDrawer, ValidateAloneClosesAfterThePauseOnTheClock)
{
    DocumentReviewDrawer *d = openDrawer(Seed::plainPurchase);
    ASSERT_NE(d, nullptr);
    click(d->findChild<PvButton *>(QStringLiteral("reviewValidate")));
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("Document validé.")); }));
    ASSERT_TRUE(waitUntil([&] { return clock.hasActiveTimer(std::chrono::milliseconds(450)); }));
    settle(100);
    EXPECT_FALSE(result.has_value()) << "closed before the pause";
    clock.advance(std::chrono::milliseconds(450));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_EQ(documentWrites().mid(documentWrites().size() - 2),
              (QStringList{QStringLiteral("PUT %1").arg(Seed::plainPurchase),
                           QStringLiteral("POST %1/review-done").arg(Seed::plainPurchase)}));
}

// A queue answer for a document no longer shown is dropped.
TEST_F(ReviewDrawer, LateQueueAnswerOfThePreviousDocumentIsDropped)
{
    auto phone = std::make_unique<QWidget>();
    repos->provideTo(phone.get());
    auto *box = new QVBoxLayout(phone.get());
    auto *d = new DocumentReviewDrawer(*repos, DocumentTypeMeta::purchases(), Seed::pdfPurchase, false, true);
    box->addWidget(d);
    phone->resize(390, 844);
    phone->show();
    ASSERT_TRUE(waitUntil([&] { return ready(d); }));
    server.addFault("GET", QStringLiteral("/documents/%1/review-queue").arg(Seed::pdfPurchase),
                    StandinFault::delayed(std::chrono::milliseconds(700)).times(1));
    d->onSaved(false, false); // a plain save on a phone asks for the queue again
    settle(50);
    detach(d->go(1), QStringLiteral("test move"));
    ASSERT_TRUE(waitUntil([&] { return d->documentId() == Seed::imagePurchase && ready(d); }));
    EXPECT_EQ(asInt(field(d->queue(), "position")), 2);
    settle(900); // the older answer arrives now
    EXPECT_EQ(asInt(field(d->queue(), "position")), 2);
    EXPECT_EQ(asInt(field(field(d->queue(), "prev"), "id")), Seed::pdfPurchase);
    EXPECT_TRUE(d->changed());
}

} // namespace

namespace {

// Coming in: transparent and slightly low at first, in place after 340 ms of
// the application's clock; leaving takes 260 ms before the page goes.
TEST_F(ReviewDrawer, ComesInAndLeavesOnTheClock)
{
    PvMotion::setReduced(false);
    DocumentReviewDrawer *d = openDrawer(Seed::plainPurchase);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->graphicsEffect(), nullptr);
    EXPECT_LT(d->motionProgress(), 0.05);
    clock.advance(std::chrono::milliseconds(400)); // frames tick every 16 ms
    test::FakeClock::settle();
    EXPECT_EQ(d->graphicsEffect(), nullptr) << "the effect goes once in place";
    EXPECT_DOUBLE_EQ(d->motionProgress(), 1);
    detach(d->close(), QStringLiteral("test close"));
    settle(50);
    EXPECT_EQ(navigator->depth(), 2) << "still leaving";
    clock.advance(std::chrono::milliseconds(100));
    test::FakeClock::settle();
    ASSERT_NE(d->graphicsEffect(), nullptr);
    EXPECT_GT(d->motionProgress(), 0);
    EXPECT_LT(d->motionProgress(), 1);
    clock.advance(std::chrono::milliseconds(300));
    test::FakeClock::settle();
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
    EXPECT_EQ(result, std::optional<std::optional<bool>>(false));
    PvMotion::setReduced(true);
}

} // namespace

namespace {

// A narrow window gets the drawer as a full page over the window, in its
// phone layout; closing it answers false and takes it away.
TEST_F(ReviewDrawer, NarrowWindowShowsItAsAFullPage)
{
    window->resize(390, 844);
    settle(50);
    detach([](QWidget *context, std::optional<std::optional<bool>> *out) -> QCoro::Task<void> {
        auto showing = showDocumentReviewDrawer(context, StandinDocReviewSeed::imagePurchase,
                                                DocumentTypeMeta::purchases());
        *out = co_await std::move(showing);
    }(opener, &result), QStringLiteral("test narrow drawer"));
    DocumentReviewDrawer *d = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        d = window->findChild<DocumentReviewDrawer *>();
        return d && ready(d);
    }));
    EXPECT_EQ(navigator->depth(), 1) << "not pushed on the content";
    EXPECT_NE(d->findChild<QWidget *>(QStringLiteral("reviewModeSwitch")), nullptr);
    EXPECT_TRUE(d->editorShown());
    detach(d->close(), QStringLiteral("test close"));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(false));
}

} // namespace

namespace {

// The editor's own save counts as a plain save: a quick edit stays open on
// the desktop and closes with true on a phone; either way the result is true.
TEST_F(ReviewDrawer, EditorsOwnSaveIsAPlainSave)
{
    struct Row
    {
        const char *name;
        bool phone;
    };
    for (const Row row : {Row{"desktop", false}, Row{"phone", true}}) {
        SCOPED_TRACE(row.name);
        result.reset();
        std::unique_ptr<QWidget> page;
        DocumentReviewDrawer *d = nullptr;
        if (row.phone) {
            page = std::make_unique<QWidget>();
            repos->provideTo(page.get());
            auto *box = new QVBoxLayout(page.get());
            d = new DocumentReviewDrawer(*repos, DocumentTypeMeta::purchases(), Seed::imagePurchase, true, true);
            box->addWidget(d);
            page->resize(390, 844);
            page->show();
            detach([](DocumentReviewDrawer *drawer, std::optional<std::optional<bool>> *out) -> QCoro::Task<void> {
                auto waiting = drawer->result();
                *out = co_await std::move(waiting);
            }(d, &result), QStringLiteral("test result"));
            ASSERT_TRUE(waitUntil([&] { return ready(d, true); }));
        } else {
            d = openDrawer(Seed::imagePurchase, true);
            ASSERT_NE(d, nullptr);
        }
        const qsizetype before = documentWrites().size();
        click(d->editor()->saveButton());
        ASSERT_TRUE(waitUntil([&] { return documentWrites().size() > before && !d->editor()->saving(); }));
        settle(100);
        EXPECT_EQ(documentWrites().mid(before), QStringList{QStringLiteral("PUT %1").arg(Seed::imagePurchase)});
        EXPECT_TRUE(d->changed());
        if (row.phone) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, std::optional<bool>(true));
        } else {
            EXPECT_FALSE(result.has_value()) << "the desktop drawer stays open";
            detach(d->close(), QStringLiteral("test close"));
            ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
            EXPECT_EQ(*result, std::optional<bool>(true));
        }
    }
}

} // namespace
