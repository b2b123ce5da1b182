#pragma once

#include <QLayout>
#include <QList>

namespace pv {

// A wrap: items left to right, moving to a new line when the width runs out.
// `alignment` places each line (left, right or centre); items are centred
// vertically within their line. With `spread`, a line of two items puts them
// at the two ends (a pager's range and its page buttons).
class PvFlowLayout : public QLayout
{
public:
    explicit PvFlowLayout(QWidget *parent = nullptr, int hSpacing = 8, int vSpacing = 8);
    ~PvFlowLayout() override;

    void setAlignmentOfLines(Qt::Alignment alignment) { _align = alignment; invalidate(); }
    void setSpread(bool spread) { _spread = spread; invalidate(); }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int doLayout(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> _items;
    int _h, _v;
    Qt::Alignment _align = Qt::AlignLeft;
    bool _spread = false;
};

} // namespace pv
