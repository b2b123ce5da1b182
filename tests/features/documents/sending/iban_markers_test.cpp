#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/sending/iban_markers.h"
#include "features/documents/viewer/document_preview_modal.h"
#include "theme/pv_fonts.h"
#include "ui/components/motion.h"

#include <QVBoxLayout>

namespace pv::documents {
namespace {

class IbanMarkersTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        DocumentActionsFixture::TearDown();
    }
};

TEST_F(IbanMarkersTest, MarkersFollowTheGuardForInvoicesAndCreditNotesOnly)
{
    auto *layout = new QVBoxLayout(window.get());
    auto *invoiceBanner = new IbanGuardBanner(Meta::invoices(), QMargins(0, 0, 0, 12));
    auto *quoteBanner = new IbanGuardBanner(Meta::estimates(), QMargins(0, 0, 0, 12));
    auto *invoiceBadge = new IbanWarnBadge(Meta::invoices(), 18);
    auto *quoteBadge = new IbanWarnBadge(Meta::estimates(), 18);
    for (QWidget *w : std::initializer_list<QWidget *>{invoiceBanner, quoteBanner, invoiceBadge, quoteBadge})
        layout->addWidget(w);
    layout->addStretch();
    for (const bool blocked : {true, false, true}) {
        SCOPED_TRACE(blocked);
        IbanGuard::instance().setBlocked(blocked);
        QCoreApplication::processEvents();
        EXPECT_EQ(invoiceBanner->showing(), blocked);
        EXPECT_EQ(invoiceBanner->height() > 0, blocked);
        EXPECT_FALSE(quoteBanner->showing());
        EXPECT_EQ(quoteBanner->height(), 0);
        EXPECT_EQ(invoiceBadge->width() > 0, blocked);
        EXPECT_EQ(quoteBadge->width(), 0);
    }
    // Signing out clears the block: the markers go at once.
    IbanGuard::instance().reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(invoiceBanner->height(), 0);
    EXPECT_EQ(invoiceBadge->width(), 0);
    EXPECT_TRUE(window->grab().save(shot(QStringLiteral("iban_markers_cleared"))));
}

TEST_F(IbanMarkersTest, ThePreviewShowsTheBannerWhileBlocked)
{
    answerer.stop();
    IbanGuard::instance().setBlocked(true);
    DocumentActionTarget t = seeded(Meta::invoices());
    bool done = false;
    QCoro::connect(showDocumentPreviewModal(window.get(), t, {}), window.get(),
                   [&done](std::optional<bool>) { done = true; });
    IbanGuardBanner *banner = nullptr;
    ASSERT_TRUE(waitFor([&] {
        banner = window->findChild<IbanGuardBanner *>();
        return banner && banner->isVisible() && banner->height() > 0;
    }));
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(window->grab().save(shot(QStringLiteral("preview_modal_bank_blocked_light_wide"))));
    auto *modal = window->findChild<DocumentPreviewModal *>();
    ASSERT_TRUE(modal);
    modal->close(false);
    ASSERT_TRUE(waitFor([&done] { return done; }));
}

} // namespace
} // namespace pv::documents
