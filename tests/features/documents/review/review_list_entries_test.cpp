#include "review_fixture.h"

#include "features/documents/lists/documents_list_columns.h"
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/review/duplicate_compare_modal.h"
#include "features/documents/review/review_page_hooks.h"
#include "standin_doclist_routes.h"
#include "ui/views/table/data_table.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class ReviewDrawerFromList : public test::ReviewFixture
{
protected:
    void TearDown() override
    {
        state.reset();
        DocumentsListState::resetShopCaches();
        ReviewFixture::TearDown();
    }
    // The labels of a row's menu entries, and the item itself by label.
    std::vector<PvMenuItem> items(qint64 id)
    {
        std::vector<PvMenuItem> out;
        const PvDataTableOptions options = documentsTableOptions(*state, opener, [](QString) {});
        for (const PvMenuEntry &entry : options.rowMenu(QVariant(id)))
            if (const auto *item = std::get_if<PvMenuItem>(&entry))
                out.push_back(*item);
        return out;
    }
    static const PvMenuItem *named(const std::vector<PvMenuItem> &list, const QString &label)
    {
        for (const PvMenuItem &item : list)
            if (item.label == label)
                return &item;
        return nullptr;
    }
    std::unique_ptr<DocumentsListState> state;
};

// The purchases list offers the review on rows waiting for it and the
// comparison on suspected duplicates; each opens its screen.
TEST_F(ReviewDrawerFromList, RowMenusOpenTheDrawerAndTheComparison)
{
    standinInstallDocumentListRoutes(server);
    DocumentsListState::resetShopCaches();
    state = std::make_unique<DocumentsListState>(DocumentTypeMeta::purchases(), opener);
    test::runTask(state->_load());
    ASSERT_TRUE(state->_loaded);
    struct Row
    {
        qint64 id;
        bool review, compare;
    };
    const Row rows[] = {{Seed::pdfPurchase, true, false},
                        {Seed::duplicateSelf, false, true},
                        {Seed::duplicateThird, false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        const auto list = items(row.id);
        EXPECT_EQ(named(list, QStringLiteral("Réviser")) != nullptr, row.review);
        EXPECT_EQ(named(list, QStringLiteral("Comparer les doublons")) != nullptr, row.compare);
    }
    const auto review = items(Seed::pdfPurchase);
    named(review, QStringLiteral("Réviser"))->onTap();
    ASSERT_TRUE(waitUntil([&] { return drawer() && ready(drawer()); }));
    EXPECT_EQ(drawer()->documentId(), Seed::pdfPurchase);
    detach(drawer()->close(), QStringLiteral("test close"));
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));

    const auto compare = items(Seed::duplicateSelf);
    named(compare, QStringLiteral("Comparer les doublons"))->onTap();
    DuplicateCompareBody *body = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        body = window->findChild<DuplicateCompareBody *>();
        return body && !body->loading();
    }));
    EXPECT_EQ(body->otherId(), std::optional<qint64>(Seed::duplicateOther));
    body->close();
}

} // namespace

namespace {

// What the document page calls knowing only the id: review while the document
// needs it, quick edit otherwise, on the document's own type.
TEST_F(ReviewDrawerFromList, PageOpenerChoosesReviewOrQuickEdit)
{
    struct Row
    {
        qint64 id;
        bool quickEdit;
    };
    for (const Row row : {Row{Seed::pdfPurchase, false}, Row{Seed::duplicateSelf, true}}) {
        SCOPED_TRACE(row.id);
        std::optional<bool> answer;
        detach([](QWidget *from, qint64 id, std::optional<bool> *out) -> QCoro::Task<void> {
            auto opening = openReviewDrawerFromPage(id, from);
            *out = co_await std::move(opening);
        }(opener, row.id, &answer), QStringLiteral("test page opener"));
        ASSERT_TRUE(waitUntil([&] { return drawer() && ready(drawer(), row.quickEdit); }));
        EXPECT_EQ(drawer()->documentId(), row.id);
        EXPECT_EQ(drawer()->findChild<QWidget *>(QStringLiteral("reviewNav")) == nullptr, row.quickEdit);
        detach(drawer()->close(), QStringLiteral("test close"));
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer, std::optional<bool>(false));
    }
}

} // namespace
