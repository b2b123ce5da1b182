#include "ui/navigation/content_navigator.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace pv;

TEST(ContentNavigator, PagesStackAboveAKeptRoot)
{
    PvNavigator navigator(new QLabel(QStringLiteral("root")));
    auto *detail = new QLabel(QStringLiteral("detail"));
    QPointer<QLabel> watched(detail);
    navigator.push(detail);
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.currentWidget(), detail);
    EXPECT_TRUE(navigator.pop());
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_FALSE(navigator.pop()); // the root stays
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST(ContentNavigator, TheContentNavigatorWinsWhileItExists)
{
    auto *page = new QLabel(QStringLiteral("page"));
    PvNavigator inner(page);
    EXPECT_EQ(contentNavigatorOf(page), &inner);
    EXPECT_EQ(contentNavigatorOf(nullptr), nullptr);
    EXPECT_EQ(pvContentNavigatorKey().label, "content");
    {
        PvNavigator content(nullptr);
        pvContentNavigatorKey().navigator = &content;
        EXPECT_EQ(contentNavigatorOf(page), &content);
    }
    // Gone: the nearest navigator of the context again.
    EXPECT_EQ(contentNavigatorOf(page), &inner);
}
