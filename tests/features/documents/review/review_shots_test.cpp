#include "review_fixture.h"

#include "features/documents/review/duplicate_compare_modal.h"
#include "features/documents/viewer/pdf_zoom_state.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class ReviewShots : public test::ReviewFixture
{
protected:
    struct Look
    {
        const char *suffix;
        bool dark;
        QSize size;
    };
    static constexpr Look kLooks[] = {{"light_wide", false, {1280, 800}},
                                      {"dark_wide", true, {1280, 800}},
                                      {"light_narrow", false, {390, 844}},
                                      {"dark_narrow", true, {390, 844}}};
};

// The drawer on a picture turned once (its bar shown), and the comparison.
TEST_F(ReviewShots, DrawerAndComparisonInBothThemesAndWidths)
{
    for (const Look &look : kLooks) {
        SCOPED_TRACE(look.suffix);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.size);
        settle(50);
        const bool narrow = look.size.width() < kReviewDrawerMinWidth;
        DocumentReviewDrawer *d = nullptr;
        std::unique_ptr<QWidget> phone;
        if (narrow) {
            phone = std::make_unique<QWidget>();
            repos->provideTo(phone.get());
            auto *box = new QVBoxLayout(phone.get());
            box->setContentsMargins(0, 0, 0, 0);
            d = new DocumentReviewDrawer(*repos, DocumentTypeMeta::purchases(), Seed::pdfPurchase, false, true);
            box->addWidget(d);
            phone->resize(look.size);
            phone->show();
            ASSERT_TRUE(waitUntil([&] { return ready(d); }))
                << d->preview().loading << " " << (d->editor() ? d->editor()->controller().loading : -1) << " "
                << d->queue().dump();
        } else {
            d = openDrawer(Seed::pdfPurchase);
            ASSERT_NE(d, nullptr);
        }
        QWidget *shown = narrow ? phone.get() : window.get();
        if (narrow) {
            // The phone starts on the editor with the small preview; the full
            // preview loads once shown.
            settle(600);
            saveShot(shown, QStringLiteral("review_drawer_") + QString::fromLatin1(look.suffix));
            d->setEditorShown(false);
        }
        ASSERT_TRUE(waitUntil([&] { return d->zoom()->pageCount == 2; }));
        d->zoom()->rotate(1, 90);
        saveShot(shown, (narrow ? QStringLiteral("review_drawer_preview_") : QStringLiteral("review_drawer_"))
                            + QString::fromLatin1(look.suffix));
        d->zoom()->clearRotations();
        if (narrow) {
            phone.reset();
        } else {
            detach(d->close(), QStringLiteral("test close"));
            ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
        }

        std::optional<std::optional<bool>> answer;
        detach([](QWidget *context, std::optional<std::optional<bool>> *out) -> QCoro::Task<void> {
            auto showing = showDuplicateCompareModal(context, StandinDocReviewSeed::duplicateSelf);
            *out = co_await std::move(showing);
        }(window.get(), &answer), QStringLiteral("test compare"));
        DuplicateCompareBody *body = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            body = window->findChild<DuplicateCompareBody *>();
            return body && !body->loading();
        }));
        saveShot(window.get(), QStringLiteral("duplicate_compare_") + QString::fromLatin1(look.suffix));
        body->close();
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window->findChild<DuplicateCompareBody *>() == nullptr;
        }));
    }
}

} // namespace
