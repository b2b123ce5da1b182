#pragma once

#include <QAbstractButton>
#include <functional>

namespace pv {
class PvAnimation;
class PvHover;
}

namespace pv::quick_payment {

// One payment type of the quick mark-as-paid sheet as a pill: its glyph in
// its own colour and its label; selected, the pill turns green and shows a
// check. Hover changes only the border of an unselected chip.
class TypeChip : public QAbstractButton
{
    Q_OBJECT
public:
    TypeChip(const QString &slug, const QString &label, bool selected, std::function<void()> onTap,
             QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return _selected; }
    const QString &slug() const { return _slug; }
    QSize sizeHint() const override;

    // The colours of the pill in its current state (what the paint uses).
    QColor fillColor() const;
    QColor borderColor() const;
    qreal borderWidth() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _slug;
    bool _selected;
    std::function<void()> _onTap;
    PvHover *_hover;
    PvAnimation *_select;
};

} // namespace pv::quick_payment
