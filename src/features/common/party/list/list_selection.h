#pragma once

// More pieces of the list pages' frame: the primary toolbar button, segmented
// links, the active/archived pill, the quick-selection panel with its tiles and
// bulk action buttons, the scrolling page scaffold and the web-only notice.

#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class PvHover;
class PvBadge;
} // namespace pv

namespace pv::party {

// The brand pill of a toolbar: white icon, and the label from 500 px of window.
class ToolbarPrimaryButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kLabelMinWindowWidth = 500;
    ToolbarPrimaryButton(const QString &label, PvIconData icon, std::function<void()> onTap, QWidget *parent = nullptr);
    bool labelShown() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label; // French source text
    PvIconData _icon;
    std::function<void()> _onTap;
    PvHover *_hover;
    PvLookTween _look{this};
};

struct SegmentedLink
{
    QString value;
    QString label; // French source text
    QColor color;
};

// Pills in a wrapping row; the current one is filled with its colour.
class SegmentedLinks : public QWidget
{
    Q_OBJECT
public:
    SegmentedLinks(QList<SegmentedLink> links, QString current, std::function<void(const QString &)> onSelect,
                   QWidget *parent = nullptr);
    void setCurrent(const QString &value);
    const QString &current() const { return _current; }
    // The pill of `value` (none when absent), for clicks in tests.
    QWidget *linkWidget(const QString &value) const;

private:
    QList<SegmentedLink> _links;
    QString _current;
    QList<QWidget *> _pills;
};

// "Actif" in the success style with a check, or "Archivé" in the neutral one
// with an archive box.
PvBadge *statusPill(bool archived, const QString &activeLabel = QStringLiteral("Actif"),
                    const QString &archivedLabel = QStringLiteral("Archivé"), QWidget *parent = nullptr);

// A small tile: icon in its colour above a centred label.
class QuickSelectTile : public QAbstractButton
{
    Q_OBJECT
public:
    QuickSelectTile(PvIconData icon, QColor color, const QString &label, std::function<void()> onTap,
                    QColor background, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    QColor _color;
    QString _label;
    QColor _background;
    PvHover *_hover;
};

// A rounded button on its background, icon and label in its colour; the
// colour at 8 % is blended over the background while hovered.
class BulkActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    BulkActionButton(PvIconData icon, const QString &label, std::function<void()> onTap, QColor color,
                     QColor background, bool enabled = true, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    QString _label;
    QColor _color;
    QColor _background;
    PvHover *_hover;
};

struct MultiSelectPanelOptions
{
    QList<QuickSelectTile *> tiles;
    std::function<void()> onSelectAll;
    std::function<void()> onReset;
    QList<BulkActionButton *> actions;
    int columns = 2;
};

// Quick selection: title row with "Reinitialiser", the tiles sharing a row,
// "Tout sélectionner", then the bulk actions in a grid of `columns`.
class MultiSelectPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MultiSelectPanel(MultiSelectPanelOptions options, QWidget *parent = nullptr);
    QWidget *resetLink() const { return _reset; }
    QAbstractButton *selectAllButton() const { return _selectAll; }
    // Row and column of each bulk action in its grid.
    QPoint actionCell(int index) const;
    bool hasTileRow() const { return _tileRow != nullptr; }

private:
    QWidget *_reset = nullptr;
    QAbstractButton *_selectAll = nullptr;
    QWidget *_tileRow = nullptr;
    QList<QPoint> _cells;
};

// A vertical scroll page: the children stacked at full width on the page
// background, `listPagePadding` at the sides and 72 + padding at the bottom.
class ListPageScaffold : public QWidget
{
    Q_OBJECT
public:
    explicit ListPageScaffold(QList<QWidget *> children = {}, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return _column; }
    void addChild(QWidget *child);
    // The margins the column takes in a window `windowWidth` wide.
    static QMargins marginsFor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QVBoxLayout *_column;
};

struct WebOnlyOptions
{
    QList<QWidget *> extra;
    PvIconData icon{0xE2C3}; // cloud upload
};

// The notice that something lives only in the web application. "Ouvrir sur le
// web" opens the web base followed by `webPath` and leaves the notice open;
// completes once the notice is closed.
QCoro::Task<void> showWebOnlyModal(QWidget *context, QString message, QString title, QString webPath,
                                   WebOnlyOptions options = {});
// The address "Ouvrir sur le web" opens (empty without a web base).
QUrl webOnlyAddress(const QString &webPath);

} // namespace pv::party
