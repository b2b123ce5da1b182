#include "core/api/api_client.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "theme/pv_breakpoint.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace pv;

TEST(DocContext, RepositoriesComeFromTheNearestLiveProvider)
{
    ApiClient client(QStringLiteral("http://127.0.0.1:9"));
    auto root = std::make_unique<Repositories>(client);
    Repositories::provideAtRoot(root.get());

    QWidget window;
    auto *page = new QWidget(&window);
    auto *field = new QWidget(page);
    EXPECT_EQ(reposOf(field), root.get());

    {
        Repositories scoped(client);
        scoped.provideTo(page);
        EXPECT_EQ(reposOf(field), &scoped);
        EXPECT_EQ(reposOf(page), &scoped);
        EXPECT_EQ(reposOf(&window), root.get());
    }
    // A scope that outlived its registry falls back to the root's.
    EXPECT_EQ(reposOf(field), root.get());

    root.reset();
    EXPECT_EQ(reposOf(field), nullptr);
    EXPECT_EQ(reposOf(nullptr), nullptr);
}

TEST(DocContext, PagePaddingFollowsTheWindowWidth)
{
    struct Case
    {
        qreal width;
        QMargins expected;
    } cases[] = {
        {1440, QMargins(24, 30, 24, 24)},
        {PvBreakpoint::desktopMin, QMargins(24, 30, 24, 24)},
        {1023, QMargins(16, 20, 16, 16)},
        {PvBreakpoint::tabletMin, QMargins(16, 20, 16, 16)},
        {767, QMargins(8, 51, 8, 8)},
        {0, QMargins(8, 51, 8, 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(pagePaddingForWidth(c.width, 30, 20, 47), c.expected);
    }

    QWidget window;
    window.resize(1200, 800);
    auto *page = new QWidget(&window);
    EXPECT_EQ(pagePadding(page), QMargins(24, 24, 24, 24)); // no shell frame: the top is 24
    window.resize(600, 800);
    EXPECT_EQ(pagePadding(page), QMargins(8, 4, 8, 8));
}
