#include "features/common/terms/cgv_label.h"

#include "ui/components/motion.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::terms {
namespace {

// A click on the link opens the terms only; a click on the words around it
// is the checkbox's label and toggles the box only.
TEST(CgvLabel, OnlyTheLinkOpensTheTermsAndTheRestToggles)
{
    PvMotion::setReduced(true);
    int links = 0;
    int texts = 0;
    CgvLabel label([&links] { ++links; }, [&texts] { ++texts; });
    label.resize(600, 60);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_TRUE(CgvLabel::sentenceHtml().contains(QStringLiteral("Conditions G")));
    const int y = label.fontMetrics().height() / 2 + 2;
    // The opening words toggle the box.
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(4, y));
    EXPECT_EQ(links, 0);
    EXPECT_EQ(texts, 1);
    // Along the first line, the first click that opens the terms does only that.
    std::optional<int> linkAt;
    for (int x = 4; x < label.width() && !linkAt; x += 4) {
        links = texts = 0;
        QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        QApplication::processEvents();
        if (links > 0) {
            linkAt = x;
            EXPECT_EQ(links, 1);
            EXPECT_EQ(texts, 0) << "the box stays as it was";
        }
    }
    ASSERT_TRUE(linkAt) << "the link sits inside the sentence's first line";
    EXPECT_GT(*linkAt, 40) << "after the opening words";
}

} // namespace
} // namespace pv::terms
