#pragma once

// Painted pieces that show tags: the chip of one tag, a row of chips with a
// "+n" overflow, the coloured dot and the palette swatches.

#include "data/models/tags/tag.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv::tags {

class TagChip : public QWidget
{
    Q_OBJECT
public:
    // With `onRemove`, the chip shows a cross that calls it.
    TagChip(Tag tag, bool compact = false, std::function<void()> onRemove = {}, QWidget *parent = nullptr);
    const Tag &tag() const { return _tag; }
    bool removable() const { return bool(_onRemove); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF _crossRect() const;
    Tag _tag;
    bool _compact;
    std::function<void()> _onRemove;
};

// The chips of up to `max` tags, then "+n" with the others' names as tooltip.
class TagChips : public QWidget
{
    Q_OBJECT
public:
    TagChips(QList<Tag> tags, std::optional<int> max = std::nullopt, bool compact = false, int spacing = 6,
             QWidget *parent = nullptr);
    // The "+n" text, empty when every tag has its chip.
    QString overflowText() const { return _overflow; }
    QString overflowTooltip() const { return _overflowTip; }

private:
    QString _overflow;
    QString _overflowTip;
};

class TagDot : public QWidget
{
    Q_OBJECT
public:
    TagDot(const Tag &tag, int size, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(_size, _size); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor _color;
    int _size;
};

// The twelve palette swatches; the value's nearest entry shows as selected.
class TagColorPicker : public QWidget
{
    Q_OBJECT
public:
    TagColorPicker(QString value, int size, int spacing, std::function<void(const QString &hex)> onChanged,
                   QWidget *parent = nullptr);
    void setValue(const QString &value);
    int selectedIndex() const;

private:
    QString _value;
    QList<QAbstractButton *> _swatches;
};

} // namespace pv::tags
