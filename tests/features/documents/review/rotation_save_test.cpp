#include "review_fixture.h"

#include "features/documents/review/review_preview_pane.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "ui/components/button.h"
#include "ui/components/toggles.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class RotationSave : public test::ReviewFixture
{
protected:
    std::vector<std::string> rotateBodies() const
    {
        std::vector<std::string> out;
        for (const auto &e : server.journalFor("POST", QStringLiteral("/documents/{id}/rotate")))
            out.push_back(bodyOf(e));
        return out;
    }
    static std::string bodyOf(const StandinJournalEntry &e) { return Json::parse(e.body.toStdString()).dump(); }
};

// Pending turns go to the server before the document itself; a refused turn
// stops the save and keeps the turns for another try.
TEST_F(RotationSave, PendingTurnsPostBeforeThePutAndARefusalStopsIt)
{
    struct Row
    {
        const char *name;
        bool refused;
        QString message;
        QString toast;
        QStringList writes;
    };
    const QString put = QStringLiteral("PUT %1").arg(Seed::pdfPurchase);
    const QString rotate = QStringLiteral("POST %1/rotate").arg(Seed::pdfPurchase);
    const Row rows[] = {
        {"accepted", false, QString(), QStringLiteral("✓ Orientation enregistrée : le fichier est corrigé partout."),
         {rotate, put}},
        {"refused without message", true, QString(), QStringLiteral("Erreur rotation"), {rotate}},
        {"refused with message", true, QStringLiteral("Fichier verrouillé."), QStringLiteral("Fichier verrouillé."), {rotate}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        review->rotateRefused = row.refused;
        review->rotateMessage = row.message;
        PvToast::discardAll();
        DocumentReviewDrawer *d = openDrawer(Seed::pdfPurchase);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(waitUntil([&] { return d->zoom()->pageCount == 2; }));
        auto *bar = d->previewPane()->rotationBar();
        EXPECT_FALSE(bar->isVisible());
        click(d->findChild<QWidget *>(QStringLiteral("reviewRotateLeft")));
        EXPECT_EQ(d->zoom()->rotations, (std::map<int, int>{{1, 270}, {2, 270}}));
        EXPECT_TRUE(bar->isVisible());
        const int revision = d->preview().fileRevision;
        const qsizetype before = documentWrites().size();
        const size_t bodiesBefore = rotateBodies().size();
        detach([](QPointer<DocumentFormPage> page) -> QCoro::Task<void> {
            if (page)
                co_await page->save();
        }(d->editor()), QStringLiteral("test save"));
        ASSERT_TRUE(waitUntil([&] { return toasts().contains(row.toast); })) << toasts().join(u'|').toStdString();
        settle(200);
        EXPECT_EQ(documentWrites().mid(before), row.writes);
        ASSERT_EQ(rotateBodies().size(), bodiesBefore + 1);
        EXPECT_EQ(rotateBodies().back(), R"({"cloud_file_id":71,"rotations":{"1":270,"2":270},"ocr":false})");
        if (row.refused) {
            EXPECT_EQ(d->zoom()->rotations.size(), 2u);
            EXPECT_EQ(d->preview().fileRevision, revision);
            EXPECT_FALSE(d->changed());
        } else {
            EXPECT_TRUE(d->zoom()->rotations.empty());
            EXPECT_EQ(d->preview().fileRevision, revision + 1);
            EXPECT_TRUE(d->preview().fileUrl->endsWith(QStringLiteral("?v=1")));
            EXPECT_TRUE(d->changed());
        }
        EXPECT_FALSE(d->preview().rotating);
        d->zoom()->clearRotations();
        detach(d->close(), QStringLiteral("test close"));
        ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
        result.reset();
    }
}

// A picture is one page: a turn shows as a quarter turn and saves page 1; a
// re-read hands the values to the editor and may add a warning.
TEST_F(RotationSave, PictureTurnSavesPageOneAndRereads)
{
    review->rotateOcr = Json{{"document_number", "ACH-2026-0042-B"}};
    review->rotateOcrError = QStringLiteral("Montant illisible.");
    DocumentReviewDrawer *d = openDrawer(Seed::imagePurchase);
    ASSERT_NE(d, nullptr);
    auto *picture = qobject_cast<ReviewImagePreview *>(d->previewPane()->viewer());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picture->loaded(); }));
    click(d->findChild<QWidget *>(QStringLiteral("reviewRotateRight")));
    EXPECT_EQ(picture->quarterTurns(), 1);
    click(d->findChild<PvCheckbox *>(QStringLiteral("reviewReread")));
    EXPECT_TRUE(d->preview().reread);
    click(d->findChild<PvButton *>(QStringLiteral("reviewRotationSave")));
    ASSERT_TRUE(waitUntil([&] { return d->preview().fileRevision == 1; }));
    ASSERT_EQ(rotateBodies().size(), 1u);
    EXPECT_EQ(rotateBodies().front(), R"({"cloud_file_id":72,"rotations":{"1":90},"ocr":true})");
    const QStringList shown = toasts();
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "✓ Orientation enregistrée et document relu : vérifiez les données puis enregistrez.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Montant illisible.")));
    EXPECT_FALSE(d->preview().reread);
    // The corrected file gets a fresh viewer, unturned.
    auto *fresh = qobject_cast<ReviewImagePreview *>(d->previewPane()->viewer());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, picture);
    EXPECT_EQ(fresh->quarterTurns(), 0);
    EXPECT_TRUE(d->changed());
    EXPECT_EQ(d->editor()->controller().number.text(), QStringLiteral("ACH-2026-0042-B"));
}

// A file the server cannot rewrite offers no turn at all.
TEST_F(RotationSave, NonRotatableFileOffersNoTurn)
{
    DocumentReviewDrawer *d = openDrawer(Seed::plainPurchase);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitUntil([&] { return d->zoom()->pageCount == 1; }));
    EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("reviewRotateLeft"))->isVisibleTo(d));
    EXPECT_FALSE(d->zoom()->canRotate);
    EXPECT_FALSE(d->previewPane()->rotationBar()->isVisible());
    EXPECT_EQ(d->previewPane()->fileLabel(), QStringLiteral("proximus-janvier.pdf"));
}

} // namespace

namespace {

// Without review data the drawer falls back on the document itself: its own
// file (none here), nothing to turn, and the queue still loads.
TEST_F(RotationSave, WithoutReviewDataTheDocumentStandsInUnturnable)
{
    server.addFault("GET", QStringLiteral("/documents/%1/review").arg(Seed::pdfPurchase),
                    StandinFault::answer(500, Json{{"message", "Indisponible"}}));
    DocumentReviewDrawer *d = openDrawer(Seed::pdfPurchase);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/documents/{id}")).size(), 1u);
    EXPECT_FALSE(d->preview().canRotate());
    EXPECT_FALSE(d->preview().fileUrl.has_value());
    EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("reviewNoFile"))->isVisible());
    EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("reviewRotateLeft"))->isVisibleTo(d));
    EXPECT_EQ(d->title(), QStringLiteral("Réviser ACH-2026-0041"));
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u'|').toStdString();
}

} // namespace
