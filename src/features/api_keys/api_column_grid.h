#pragma once

#include <QLayout>
#include <QList>

namespace pv::api_keys {

// The documentation's column grid: every child gets the same width,
// (available − gap × (columns − 1)) ÷ columns and never below 0, and the
// children flow into rows with the gap between them both ways.
class ApiColumnGrid : public QLayout
{
public:
    ApiColumnGrid(int columns, int gap, QWidget *parent = nullptr);
    ~ApiColumnGrid() override;

    void setColumns(int columns);
    int columns() const { return _columns; }
    static qreal cellWidth(qreal available, int columns, int gap);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int place(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> _items;
    int _columns;
    int _gap;
};

} // namespace pv::api_keys
