#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace pv {

// The two layout helpers of the showcase page.
// One titled block: the title in small indigo capitals, 10 px, the content,
// then 28 px of space.
QWidget *pvGallerySection(const QString &title, QWidget *content);
// A wrapping row with `gap` between items and between lines, items centred
// across each line.
QWidget *pvGalleryWrap(const QList<QWidget *> &children, int gap = 10);
// The section card: a card with 16 px of padding, its other settings default.
QWidget *pvGalleryCard(QWidget *content);
// A column of `children` with `spacing` between them, each as wide as the column.
QWidget *pvGalleryColumn(const QList<QWidget *> &children, int spacing);

// The dashboard lists of the showcase: from 1024 px the three cards side by
// side (equal widths, 20 px apart), below that stacked with 20 px under each;
// then 20 px, the wide card, 20 px and the bottom row.
class PvGalleryListsBlock : public QWidget
{
    Q_OBJECT
public:
    PvGalleryListsBlock(QList<QWidget *> cards, QWidget *wide, QWidget *bottom, QWidget *parent = nullptr);
    static constexpr int kSideBySide = 1024;
    bool sideBySide() const { return _sideBySide; }
    const QList<QWidget *> &cards() const { return _cards; }
    QWidget *wide() const { return _wide; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void arrange(bool sideBySide);
    QList<QWidget *> _cards;
    QWidget *_wide;
    QWidget *_bottom;
    bool _sideBySide = false;
    bool _arranged = false;
};

// A box of a fixed height whose child is clipped to rounded corners.
class PvGalleryClip : public QWidget
{
    Q_OBJECT
public:
    PvGalleryClip(QWidget *child, int height, qreal radius, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *_child;
    qreal _radius;
};

} // namespace pv
