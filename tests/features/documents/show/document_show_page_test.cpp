#include "document_show_fixture.h"

#include "features/documents/actions/document_action_target.h"
#include "features/documents/show/detail_layout.h"
#include "features/documents/show/document_show_desktop.h"
#include "standin_fault.h"
#include "features/documents/print/recording_print_service.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_service.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"

#include <QAbstractButton>
#include "ui/components/label.h"

namespace pv::documents {
namespace {

using DocumentShowPageTest = DocumentShowFixture;

const QString kShow = QStringLiteral("/documents/{id}");
const QString kList = QStringLiteral("/documents");

TEST_F(DocumentShowPageTest, LoadsByIdOrTokenWithTheFewestRequests)
{
    addDocument(2001, 2, 10, 50, "shared-token");
    addDocument(2002, 2, 10, 50, "shared-token");
    server.collection(QStringLiteral("documents")).find(2001)->operator[]("date") = "2026-01-01";
    server.collection(QStringLiteral("documents")).find(2002)->operator[]("date") = "2025-01-01";
    struct Row
    {
        const char *name;
        QString id;
        size_t documentGets;
        size_t listGets;
        qint64 shownId; // 0: the error state
        QString error;
    };
    const Row rows[] = {
        {"numeric id", QStringLiteral("1501"), 1, 1, 1501, {}},
        {"public token", QStringLiteral("doc-show-1501"), 1, 1, 1501, {}},
        // The list runs newest first: 2001 then 2002; the later row wins.
        {"token of two rows", QStringLiteral("shared-token"), 1, 1, 2002, {}},
        {"unknown token", QStringLiteral("no-such-token"), 0, 1, 0, QStringLiteral("Document introuvable.")},
        {"unknown id", QStringLiteral("999999"), 1, 0, 0, QStringLiteral("Document introuvable.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        openPage(DocumentTypeMeta::invoices(), row.id);
        ASSERT_TRUE(waitLoaded());
        // The sibling list follows the document in the background.
        if (row.shownId)
            waitFor([&] { return !page->controller().siblings().isEmpty(); });
        settle(200);
        EXPECT_EQ(requests("GET", kShow), row.documentGets);
        EXPECT_EQ(requests("GET", kList), row.listGets);
        for (const auto &entry : server.journalFor("GET", kList)) {
            bool limited = false, typed = false;
            for (const auto &[key, value] : entry.query) {
                limited |= key == u"limit" && value == u"1000";
                typed |= key == u"document_type_id" && value == u"2";
            }
            EXPECT_TRUE(limited && typed);
        }
        if (row.shownId) {
            ASSERT_TRUE(page->controller().detail());
            EXPECT_EQ(page->controller().detail()->id, row.shownId);
            EXPECT_EQ(page->shown(), DocumentShowPage::Shown::desktop);
            EXPECT_FALSE(page->controller().siblings().isEmpty());
        } else {
            EXPECT_EQ(page->shown(), DocumentShowPage::Shown::error);
            EXPECT_EQ(page->controller().error().value_or(QString()), row.error);
            EXPECT_NE(page->findChild<QWidget *>(QStringLiteral("documentShowError")), nullptr);
        }
    }
}

TEST_F(DocumentShowPageTest, ReminderAndReviewOpenOncePerPage)
{
    int reminders = 0;
    int reviews = 0;
    DocumentShowHooks::sendReminder = [&reminders](QWidget *, const DocumentActionTarget &) -> QCoro::Task<bool> {
        ++reminders;
        co_return false;
    };
    DocumentShowHooks::openReviewDrawer = [&reviews](qint64, QWidget *) -> QCoro::Task<bool> {
        ++reviews;
        co_return true; // saved: the page reloads, and must not open the drawer again
    };
    addDocument(3001, 2, -1, 0.01);  // invoice due yesterday
    addDocument(3002, 2, -1, 0.009); // nothing really left
    addDocument(3003, 2, 0, 50);     // due today
    addDocument(3004, 7, -5, 50);    // purchase
    addDocument(3005, 6, -5, 50);    // estimate
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        QString id;
        bool remind, review;
        int reminders, reviews;
    };
    const Row rows[] = {
        {"overdue invoice", DocumentTypeMeta::invoices(), QStringLiteral("3001"), true, false, 1, 0},
        {"0.009 left", DocumentTypeMeta::invoices(), QStringLiteral("3002"), true, false, 0, 0},
        {"due today", DocumentTypeMeta::invoices(), QStringLiteral("3003"), true, false, 0, 0},
        {"purchase", DocumentTypeMeta::purchases(), QStringLiteral("3004"), true, false, 0, 0},
        {"estimate", DocumentTypeMeta::estimates(), QStringLiteral("3005"), true, false, 0, 0},
        {"review asked", DocumentTypeMeta::purchases(), QStringLiteral("1502"), false, true, 0, 1},
        {"no query", DocumentTypeMeta::invoices(), QStringLiteral("3001"), false, false, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reminders = reviews = 0;
        openPage(row.type, row.id, row.remind, row.review);
        ASSERT_TRUE(waitLoaded());
        settle(150);
        EXPECT_EQ(reminders, row.reminders);
        EXPECT_EQ(reviews, row.reviews);
        // Reloads (after a payment, after the drawer saved) never reopen anything.
        const size_t gets = requests("GET", kShow);
        page->controller().changed();
        page->controller().changed();
        ASSERT_TRUE(waitFor([&] { return requests("GET", kShow) >= gets + 2; }));
        settle(150);
        EXPECT_EQ(reminders, row.reminders);
        EXPECT_EQ(reviews, row.reviews);
    }
}

TEST_F(DocumentShowPageTest, SlowOlderReloadAnsweringLastLeavesTheNewerDocument)
{
    openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
    ASSERT_TRUE(waitLoaded());
    Json &record = *server.collection(QStringLiteral("documents")).find(1501);
    server.clearJournal();
    show->showDelays = {std::chrono::milliseconds(500), std::chrono::milliseconds(0)};
    record["document_number"] = "OLDER";
    page->controller().changed();
    ASSERT_TRUE(waitFor([&] { return requests("GET", kShow) == 1; }));
    record["document_number"] = "NEWER";
    page->controller().changed();
    ASSERT_TRUE(waitFor([&] { return page->controller().detail()->documentNumber == u"NEWER"; }));
    settle(800); // the older answer has come by now
    EXPECT_EQ(requests("GET", kShow), 2u);
    EXPECT_EQ(page->controller().detail()->documentNumber, QStringLiteral("NEWER"));
    auto *number = page->findChild<PvLabel *>(QStringLiteral("docShowNumber"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), QStringLiteral("NEWER"));
    // A silent reload never shows the placeholder.
    EXPECT_EQ(page->shown(), DocumentShowPage::Shown::desktop);
}

TEST(DetailLayout, WidthsAndHeightsFollowTheThresholds)
{
    struct Row
    {
        int width, height, siblings;
        bool two;
        int side, main, viewer;
        bool compact, labels, nav;
    };
    const Row rows[] = {
        {639, 800, 5, false, 0, 639, 576, true, false, false},
        {640, 800, 5, false, 0, 640, 576, false, false, true},
        {640, 800, 1, false, 0, 640, 576, false, false, false},
        {899, 900, 5, false, 0, 899, 648, false, false, true},
        {900, 900, 5, true, 340, 544, 700, true, false, true},
        {979, 800, 5, true, 352, 611, 600, true, false, true},
        {980, 800, 5, true, 352, 612, 600, true, true, true},
        {1100, 800, 5, true, 396, 688, 600, false, true, true},
        {1223, 2000, 5, true, 440, 767, 1400, false, true, true},
        {1600, 500, 5, true, 440, 1144, 520, false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        const DetailLayout l = DetailLayout::of(row.width, row.height, row.siblings);
        EXPECT_EQ(l.twoColumns, row.two);
        EXPECT_EQ(l.side, row.side);
        EXPECT_EQ(l.main, row.main);
        EXPECT_EQ(l.viewerHeight, row.viewer);
        EXPECT_EQ(l.compactViewer, row.compact);
        EXPECT_EQ(l.fullLabels, row.labels);
        EXPECT_EQ(l.siblingNav, row.nav);
    }
}

TEST(DetailLayout, SiblingPositionCountsFromTheEndOfTheList)
{
    QList<qint64> ids;
    for (qint64 i = 1; i <= 12; ++i)
        ids << 100 + i;
    struct Row
    {
        const char *name;
        qint64 current;
        QString text;
        std::optional<int> older, newer;
    };
    const Row rows[] = {
        {"first", 101, QStringLiteral("12 / 12"), 1, std::nullopt},
        {"middle", 105, QStringLiteral("8 / 12"), 5, 3},
        {"last", 112, QStringLiteral("1 / 12"), std::nullopt, 10},
        {"missing", 999, QStringLiteral("- / 12"), std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const SiblingPosition p = SiblingPosition::of(ids, row.current);
        EXPECT_EQ(p.text, row.text);
        EXPECT_EQ(p.olderAt, row.older);
        EXPECT_EQ(p.newerAt, row.newer);
    }
}

TEST_F(DocumentShowPageTest, DesktopLayoutChangesAtItsThresholds)
{
    addDocument(2100, 2, 20, 100);
    openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([&] { return page->controller().siblings().size() >= 2; }));
    // The layout alone, at the width it is given.
    DocumentShowDesktop desktop(page->controller(), *repos, {});
    repos->provideTo(&desktop);
    desktop.show();
    struct Row
    {
        int width;
        bool side, nav, labels;
    };
    const Row rows[] = {
        {639, false, false, false}, {640, false, true, false}, {899, false, true, false},
        {900, true, true, false},   {979, true, true, false},  {980, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        desktop.resize(row.width, 800);
        desktop.rebuild();
        settle(30);
        EXPECT_EQ(desktop.findChild<QWidget *>(QStringLiteral("docShowSide")) != nullptr, row.side);
        EXPECT_EQ(desktop.findChild<QWidget *>(QStringLiteral("docShowSiblings")) != nullptr, row.nav);
        QWidget *print = desktop.findChild<QWidget *>(QStringLiteral("docShowPrint"));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(qobject_cast<PvButton *>(print) != nullptr, row.labels);
        if (!row.labels) {
            // Icon buttons say what they do in their tooltip.
            auto *icon = qobject_cast<PvIconButton *>(print);
            ASSERT_NE(icon, nullptr);
        }
        // One column: the viewer comes after the amounts card.
        QWidget *viewer = desktop.viewer();
        QWidget *amounts = desktop.findChild<QWidget *>(QStringLiteral("amountsCard"));
        ASSERT_TRUE(viewer && amounts);
        // The kept viewer and history card stay on screen when the columns change.
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_TRUE(desktop.historyCard() && desktop.historyCard()->isVisible());
        if (!row.side) {
            EXPECT_GT(viewer->mapTo(&desktop, QPoint()).y(), amounts->mapTo(&desktop, QPoint()).y());
        }
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(DocumentShowPageTest, HeaderAndCardsFollowTheDocumentType)
{
    Json &note = addDocument(5001, 12, 10, 0);
    note["can_edit"] = true;
    Json &invoiced = addDocument(5002, 12, 10, 0);
    invoiced["delivery"] = Json{{"invoice", Json{{"id", 77}, {"number", "F-77"}}}};
    Json &cancelled = addDocument(5003, 12, 10, 0);
    cancelled["delivery_cancelled_at"] = "2026-12-01T10:00:00";
    Json &purchase = addDocument(5004, 7, 10, 50);
    purchase["can_edit"] = true;
    Json &invoice = addDocument(5005, 2, -3, 50);
    invoice["can_edit"] = true;
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        QString id;
        bool edit, send, quickEdit, payments, reviewBanner;
        QString delivery; // the one delivery badge, empty: none
    };
    const Row rows[] = {
        {"delivery note to invoice", DocumentTypeMeta::deliveryNotes(), QStringLiteral("5001"), false, true, false, false,
         false, QString::fromUtf8("À facturer")},
        {"invoiced delivery note", DocumentTypeMeta::deliveryNotes(), QStringLiteral("5002"), false, true, false, false,
         false, QStringLiteral("Facturé")},
        {"cancelled delivery note", DocumentTypeMeta::deliveryNotes(), QStringLiteral("5003"), false, true, false, false,
         false, QString::fromUtf8("Annulé")},
        {"purchase", DocumentTypeMeta::purchases(), QStringLiteral("5004"), false, false, true, true, true, {}},
        {"invoice", DocumentTypeMeta::invoices(), QStringLiteral("5005"), true, true, false, true, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openPage(row.type, row.id);
        ASSERT_TRUE(waitLoaded());
        ASSERT_EQ(page->shown(), DocumentShowPage::Shown::desktop);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("docShowEdit")) != nullptr, row.edit);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("docShowSend")) != nullptr, row.send);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("docShowQuickEdit")) != nullptr, row.quickEdit);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("paymentsCard")) != nullptr, row.payments);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("reviewBanner")) != nullptr, row.reviewBanner);
        const QList<PvBadge *> delivery = page->findChildren<PvBadge *>(QStringLiteral("docShowDelivery"));
        if (row.delivery.isEmpty()) {
            EXPECT_TRUE(delivery.isEmpty());
        } else {
            ASSERT_EQ(delivery.size(), 1);
            EXPECT_EQ(delivery.front()->label(), row.delivery);
        }
        // The back button leads to the type's list.
        visited.clear();
        page->findChild<QAbstractButton *>(QStringLiteral("docShowBack"))->click();
        EXPECT_EQ(visited, QStringList{QStringLiteral("/documents/") + row.type.slug()});
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(DocumentShowPageTest, RefusedLoadsShowTheErrorAndAskTheSessionToCheck)
{
    session->provideTo(window.get());
    struct Row
    {
        const char *name;
        int status;
        QString message;
        size_t meChecks;
    };
    const Row rows[] = {
        {"unauthorized", 401, QStringLiteral("Session expirée."), 1},
        {"server error", 500, QStringLiteral("Erreur interne"), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        server.clearFaults();
        StandinFault fault = StandinFault::answer(row.status, Json{{"message", row.message.toStdString()}});
        fault.remaining = 1;
        server.addFault("GET", kShow, fault);
        openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
        ASSERT_TRUE(waitLoaded());
        EXPECT_EQ(page->shown(), DocumentShowPage::Shown::error);
        EXPECT_EQ(page->controller().error().value_or(QString()), row.message);
        settle(200);
        EXPECT_EQ(requests("GET", QStringLiteral("/me")), row.meChecks);
        // A failed document request is not retried.
        EXPECT_EQ(requests("GET", kShow), 1u);
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(DocumentShowPageTest, WideningSwitchesToTheDesktopWithoutReloading)
{
    struct Row
    {
        const char *name;
        int from, to;
        DocumentShowPage::Shown before, after;
    };
    const Row rows[] = {
        {"phone to desktop", 767, 768, DocumentShowPage::Shown::phone, DocumentShowPage::Shown::desktop},
        {"desktop to phone", 1280, 390, DocumentShowPage::Shown::desktop, DocumentShowPage::Shown::phone},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        window->resize(row.from, 800);
        openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
        ASSERT_TRUE(waitLoaded());
        settle(150);
        EXPECT_EQ(page->shown(), row.before);
        server.clearJournal();
        window->resize(row.to, 800);
        page->resize(window->size());
        settle(150);
        EXPECT_EQ(page->shown(), row.after);
        EXPECT_EQ(requests("GET", kShow), 0u);
        EXPECT_EQ(requests("GET", kList), 0u);
        EXPECT_EQ(page->controller().detail()->id, 1501);
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

class DocumentShowPrintTest : public DocumentShowFixture
{
protected:
    void SetUp() override
    {
        DocumentShowFixture::SetUp();
        PrintService::install(printer);
        DocumentPdfCache::clear();
    }
    void TearDown() override
    {
        PrintService::install(nullptr);
        DocumentPdfCache::clear();
        DocumentShowFixture::TearDown();
    }
    std::shared_ptr<RecordingPrintService> printer = std::make_shared<RecordingPrintService>();
};

TEST_F(DocumentShowPrintTest, CtrlPPrintsUnderASafeNameExceptProvisionalDocuments)
{
    Json &draft = addDocument(7001, 2, 10, 100);
    draft["offline"] = Json{{"provisional", true}};
    draft["files"] = Json{{"view_url", "/media/pages-1-brouillon.pdf"}};
    server.collection(QStringLiteral("documents")).find(1501)->operator[]("document_number") = "F/2026:1501";
    struct Row
    {
        const char *name;
        QString id;
        size_t jobs;
    };
    const Row rows[] = {{"invoice", QStringLiteral("1501"), 1}, {"provisional", QStringLiteral("7001"), 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        printer->jobs.clear();
        openPage(DocumentTypeMeta::invoices(), row.id);
        ASSERT_TRUE(waitLoaded());
        settle(100);
        QTest::keyClick(page, Qt::Key_P, Qt::ControlModifier);
        settle(500);
        ASSERT_EQ(printer->jobs.size(), row.jobs);
        if (row.jobs) {
            EXPECT_EQ(printer->jobs.front().name, safePdfFileName(QStringLiteral("F/2026:1501")));
            EXPECT_TRUE(printer->jobs.front().pdf.startsWith("%PDF"));
        }
    }
}

} // namespace
} // namespace pv::documents
