#include "features/common/party/page/two_column.h"

#include <QBoxLayout>

namespace pv::party {

namespace two_column {

QWidget *stack(const QList<QWidget *> &children, int gap)
{
    auto *side = new QWidget;
    auto *col = new QVBoxLayout(side);
    col->setContentsMargins(QMargins());
    col->setSpacing(gap);
    for (QWidget *c : children)
        col->addWidget(c);
    col->addStretch(1);
    return side;
}

} // namespace two_column

TwoColumn::TwoColumn(QList<QWidget *> left, QList<QWidget *> right, int breakpoint, qreal share, int gap, QWidget *parent)
    : QWidget(parent), _left(two_column::stack(left, gap)), _right(two_column::stack(right, gap)), _breakpoint(breakpoint),
      _share(share), _gap(gap)
{
    _left->setParent(this);
    _right->setParent(this);
    place();
}

void TwoColumn::place()
{
    const bool wide = width() >= _breakpoint;
    if (_placed && wide == _sideBySide) {
        if (wide)
            _right->setFixedWidth(int((width() - _gap) * _share));
        return;
    }
    _placed = true;
    _sideBySide = wide;
    delete layout();
    QBoxLayout *lay = wide ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : static_cast<QBoxLayout *>(new QVBoxLayout(this));
    lay->setContentsMargins(QMargins());
    lay->setSpacing(_gap);
    lay->addWidget(_left, 1, wide ? Qt::AlignTop : Qt::Alignment());
    lay->addWidget(_right, 0, wide ? Qt::AlignTop : Qt::Alignment());
    if (wide)
        _right->setFixedWidth(int((width() - _gap) * _share));
    else {
        _right->setMinimumWidth(0);
        _right->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TwoColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

} // namespace pv::party
