#pragma once

#include <QLayout>
#include <QWidget>

namespace pv::party {

// The two columns of the party pages and forms: side by side from `breakpoint`
// (the right one taking `share` of the width less the gap), stacked below it,
// left first.
class TwoColumn : public QWidget
{
    Q_OBJECT
public:
    TwoColumn(QList<QWidget *> left, QList<QWidget *> right, int breakpoint = 1024, qreal share = 1.0 / 3, int gap = 24,
              QWidget *parent = nullptr);
    bool sideBySide() const { return _sideBySide; }
    QWidget *leftSide() const { return _left; }
    QWidget *rightSide() const { return _right; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QWidget *_left;
    QWidget *_right;
    int _breakpoint;
    qreal _share;
    int _gap;
    bool _sideBySide = true;
    bool _placed = false;
};

} // namespace pv::party
