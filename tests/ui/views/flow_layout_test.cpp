#include "ui/views/layout/flow_layout.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;

namespace {

// A fixed-size box: the flow places it by its size hint.
class Box : public QWidget
{
public:
    explicit Box(QSize size, QWidget *parent = nullptr) : QWidget(parent), _size(size) {}
    QSize sizeHint() const override { return _size; }

private:
    QSize _size;
};

// A row of three 120 × 30 boxes that wraps its own content.
QWidget *wrappingRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *flow = new PvFlowLayout(row, 8, 8);
    flow->setContentsMargins(QMargins());
    for (int i = 0; i < 3; ++i)
        flow->addWidget(new Box(QSize(120, 30)));
    return row;
}

} // namespace

TEST(FlowLayout, ANestedFlowWiderThanTheLineWrapsAndTakesItsHeight)
{
    struct Row
    {
        int width;
        int innerHeight; // height given to the nested flow
    };
    // One line needs 120 + 8 + 120 + 8 + 120 = 376 px.
    const Row rows[] = {{400, 30}, {376, 30}, {300, 68}, {200, 106}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.width);
        QWidget outer;
        auto *flow = new PvFlowLayout(&outer, 8, 8);
        flow->setContentsMargins(QMargins());
        QWidget *inner = wrappingRow(&outer);
        flow->addWidget(inner);
        flow->addWidget(new Box(QSize(40, 40)));
        flow->setGeometry(QRect(0, 0, r.width, flow->heightForWidth(r.width)));
        EXPECT_EQ(inner->height(), r.innerHeight);
        EXPECT_LE(inner->width(), r.width);
        // Every box of the nested row lies inside it.
        inner->layout()->setGeometry(inner->rect());
        for (QWidget *box : inner->findChildren<Box *>())
            EXPECT_TRUE(inner->rect().contains(box->geometry())) << box->geometry().x() << "," << box->geometry().y();
    }
}
