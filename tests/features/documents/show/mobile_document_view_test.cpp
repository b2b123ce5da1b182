#include "document_show_fixture.h"

#include "core/async/detach.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/share/share_document.h"
#include "features/documents/show/mobile_document_view.h"
#include "standin_fault.h"
#include "ui/components/label.h"

#include <QAbstractButton>
#include <stdexcept>

namespace pv::documents {
namespace {

class MobileDocumentViewTest : public DocumentShowFixture
{
protected:
    void SetUp() override
    {
        DocumentShowFixture::SetUp();
        DocumentPdfCache::clear();
        window->resize(390, 844);
    }
    void TearDown() override
    {
        DocumentPdfCache::clear();
        DocumentShowFixture::TearDown();
    }
    const QString kMedia = QStringLiteral("/media/{name}");
};

TEST_F(MobileDocumentViewTest, DrawsOneImagePerPdfPage)
{
    Json &provisional = addDocument(4001, 2, 10, 100);
    provisional["offline"] = Json{{"provisional", true}};
    provisional["files"] = Json{{"view_url", "/media/pages-2-provisoire.pdf"}};
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        QString id;
        int pages;
        size_t mediaGets;
        bool reviewBanner;
    };
    const Row rows[] = {
        {"invoice of two pages", DocumentTypeMeta::invoices(), QStringLiteral("1501"), 2, 1, false},
        {"purchase to review", DocumentTypeMeta::purchases(), QStringLiteral("1502"), 1, 1, true},
        {"provisional document", DocumentTypeMeta::invoices(), QStringLiteral("4001"), 0, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        openPage(row.type, row.id);
        ASSERT_TRUE(waitLoaded());
        ASSERT_EQ(page->shown(), DocumentShowPage::Shown::phone);
        MobileDocumentView *view = page->mobile();
        ASSERT_NE(view, nullptr);
        if (row.pages > 0) {
            ASSERT_TRUE(waitFor([&] { return view->pageImages().size() == row.pages; }));
        }
        settle(200);
        EXPECT_EQ(view->pageImages().size(), row.pages);
        EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("mobilePage")).size(), row.pages);
        for (const QImage &image : view->pageImages())
            EXPECT_GT(image.height(), image.width()); // A4 portrait
        EXPECT_EQ(requests("GET", kMedia), row.mediaGets);
        EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("reviewBanner")) != nullptr, row.reviewBanner);
    }
}

TEST_F(MobileDocumentViewTest, PagesOfAReplacedAddressAreDropped)
{
    openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
    ASSERT_TRUE(waitLoaded());
    MobileDocumentView *view = page->mobile();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->pageImages().size() == 2; }));
    // The three-page file answers late; the one-page file replaced it meanwhile.
    StandinFault slow = StandinFault::delayed(std::chrono::milliseconds(400));
    slow.remaining = 1;
    server.addFault("GET", kMedia, slow);
    view->setPdfUrl(server.baseUrlText() + QStringLiteral("/media/pages-3-ancien.pdf"));
    view->setPdfUrl(server.baseUrlText() + QStringLiteral("/media/pages-1-nouveau.pdf"));
    ASSERT_TRUE(waitFor([&] { return view->pageImages().size() == 1; }));
    settle(700);
    EXPECT_EQ(view->pageImages().size(), 1);
    EXPECT_EQ(requests("GET", kMedia), 3u);
}

TEST_F(MobileDocumentViewTest, ShareFailuresAreToldAndNamesAreSafe)
{
    server.collection(QStringLiteral("documents")).find(1501)->operator[]("document_number") = "F/2026:1501";
    QStringList names;
    struct Row
    {
        const char *name;
        bool downloadFails;
        bool sheetFails;
        bool shared;
        QStringList toasts;
    };
    const Row rows[] = {
        {"shared", false, false, true, {}},
        {"download fails", true, false, false, {QStringLiteral("Partage impossible.")}},
        {"share sheet fails", false, true, false, {QStringLiteral("Partage impossible.")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentPdfCache::clear();
        PvToast::discardAll();
        server.clearFaults();
        names.clear();
        const bool sheetFails = row.sheetFails;
        ShareService::share = [&names, sheetFails](QWidget *, QByteArray bytes, QString fileName,
                                                   std::optional<QRect>) -> QCoro::Task<bool> {
            names << fileName;
            if (sheetFails)
                throw std::runtime_error("share sheet unavailable");
            co_return bytes.startsWith("%PDF");
        };
        openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
        ASSERT_TRUE(waitLoaded());
        if (row.downloadFails) {
            DocumentPdfCache::clear();
            server.addFault("GET", kMedia, StandinFault::answer(500, Json{{"message", "Fichier indisponible."}}));
        }
        EXPECT_EQ(pv::test::runTask(page->mobile()->share()), row.shared);
        EXPECT_EQ(toasts(), row.toasts);
        if (!row.downloadFails) {
            EXPECT_EQ(names, QStringList{safePdfFileName(QStringLiteral("F/2026:1501"))});
        }
        for (const QString &name : names)
            EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')));
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(MobileDocumentViewTest, PeppolPendingBannerStandsAboveTheReviewBanner)
{
    int made = 0;
    DocumentShowHooks::peppolPendingBanner = [&made](const DocumentDetail &, std::function<void()>) -> QWidget * {
        ++made;
        auto *banner = new QWidget;
        banner->setObjectName(QStringLiteral("pendingBanner"));
        banner->setFixedHeight(20);
        return banner;
    };
    Json &purchase = *server.collection(QStringLiteral("documents")).find(1502);
    purchase["peppol_invoice_id"] = 31;
    purchase["peppol_status_pending"] = Json{{"outbox_id", 8}};
    struct Row
    {
        const char *name;
        int width;
    };
    const Row rows[] = {{"phone", 390}, {"desktop", 1280}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        window->resize(row.width, 844);
        openPage(DocumentTypeMeta::purchases(), QStringLiteral("1502"));
        ASSERT_TRUE(waitLoaded());
        settle(100);
        QWidget *pending = page->findChild<QWidget *>(QStringLiteral("pendingBanner"));
        QWidget *review = page->findChild<QWidget *>(QStringLiteral("reviewBanner"));
        ASSERT_TRUE(pending && review);
        page->grab(); // lays out every new widget
        EXPECT_LT(pending->mapTo(page, QPoint()).y(), review->mapTo(page, QPoint()).y());
    }
    // Reloads keep the banner of the same outbox entry.
    const int before = made;
    page->controller().changed();
    settle(300);
    EXPECT_EQ(made, before);
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(MobileDocumentViewTest, AdvancedModeShowsTheFurtherCardsAndIsRemembered)
{
    struct Row
    {
        const char *name;
        bool before;
        bool after;
    };
    const Row rows[] = {{"switched on", false, true}, {"switched off again", true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
        ASSERT_TRUE(waitLoaded());
        MobileDocumentView *view = page->mobile();
        ASSERT_NE(view, nullptr);
        QWidget *extras = view->findChild<QWidget *>(QStringLiteral("mobileExtras"));
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(view->advanced(), row.before);
        EXPECT_EQ(extras->isVisibleTo(view), row.before);
        view->findChild<QAbstractButton *>(QStringLiteral("mobileAdvancedSwitch"))->click();
        EXPECT_EQ(view->advanced(), row.after);
        EXPECT_EQ(extras->isVisibleTo(view), row.after);
        EXPECT_EQ(prefs->value(QStringLiteral("pv-doc-advanced")).toBool(), row.after);
        // The history, accounting and files cards live in the advanced part.
        for (const char *name : {"historyCard", "accountingCard", "filesCard", "peppolCard"})
            EXPECT_EQ(extras->findChild<QWidget *>(QLatin1String(name)) != nullptr, true) << name;
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(MobileDocumentViewTest, TappingAPageOpensThePagesOverTheWindow)
{
    openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
    ASSERT_TRUE(waitLoaded());
    MobileDocumentView *view = page->mobile();
    ASSERT_TRUE(waitFor([&] { return view->pageImages().size() == 2; }));
    settle(50);
    QList<QWidget *> pages = view->findChildren<QWidget *>(QStringLiteral("mobilePage"));
    ASSERT_EQ(pages.size(), 2);
    QTest::mouseClick(pages.at(1), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return window->findChild<QWidget *>(QStringLiteral("mobilePager")); }));
    auto counter = [&] {
        auto *label = window->findChild<PvLabel *>(QStringLiteral("mobilePagerCounter"));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(counter(), QStringLiteral("2 / 2"));
    QWidget *pager = window->findChild<QWidget *>(QStringLiteral("mobilePager"));
    QTest::keyClick(pager, Qt::Key_Left);
    EXPECT_EQ(counter(), QStringLiteral("1 / 2"));
    QTest::keyClick(pager, Qt::Key_Left);
    EXPECT_EQ(counter(), QStringLiteral("1 / 2"));
    window->findChild<QAbstractButton *>(QStringLiteral("mobilePagerClose"))->click();
    EXPECT_TRUE(waitFor([&] { return !window->findChild<QWidget *>(QStringLiteral("mobilePager")); }));
}

} // namespace
} // namespace pv::documents
