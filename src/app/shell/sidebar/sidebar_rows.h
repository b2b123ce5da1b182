#pragma once

#include "app/navigation/sidebar_model.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace pv {

class PvAnimation;
class Timer;

// Opacity of sidebar texts at rail progress `t` (0 full, 1 icon rail): gone
// from t = 5/9 on.
qreal sidebarTextOpacity(qreal t);
inline qreal sidebarLerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// The row of one first-level node: glyph, translated label, badge and, for
// a parent, a chevron. Its geometry follows the rail progress so that the
// label never wraps while the width moves.
class SidebarNavItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    // Held this long, a press is a long press (and no tap).
    static constexpr int kLongPressMs = 500;
    explicit SidebarNavItem(QWidget *parent = nullptr);
    ~SidebarNavItem() override;

    void setNode(const SidebarNode &node);
    const SidebarNode &node() const { return _node; }
    void setActive(bool active);
    bool active() const { return _active; }
    void setOpen(bool open);
    bool open() const { return _open; }
    // The chevron's turn towards open (0..1), eased over 200 ms on a shown row.
    qreal openTurn() const;
    void setRailProgress(qreal t);
    // The pill shown at the right: a count, or "!" for a warning; empty hides it.
    void setBadge(const QString &text);
    const QString &badge() const { return _badgeText; }
    // A new badge pops in over 220 ms: its scale, overshooting before 1.
    qreal badgeScale() const;
    QSize sizeHint() const override { return QSize(200, kHeight); }

signals:
    void tapped();
    void longPressed();
    void hoverChanged(bool entered);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    SidebarNode _node;
    bool _active = false;
    bool _open = false;
    bool _hover = false;
    qreal _t = 0;
    QString _badgeText;
    PvAnimation *_pop;
    PvAnimation *_turn;
    std::unique_ptr<Timer> _hold;
    bool _heldLong = false;
};

// One child entry, inline under its parent or in a flyout menu.
class SidebarSubItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 32;
    SidebarSubItem(bool inFlyout, QWidget *parent = nullptr);

    void setNode(const SidebarNode &node);
    void setBadge(const QString &text);
    const QString &badge() const { return _badgeText; }
    qreal badgeScale() const;
    const SidebarNode &node() const { return _node; }
    void setActive(bool active);
    bool active() const { return _active; }
    bool inFlyout() const { return _inFlyout; }
    QSize sizeHint() const override { return QSize(200, kHeight); }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    SidebarNode _node;
    bool _inFlyout;
    bool _active = false;
    bool _hover = false;
    QString _badgeText;
    PvAnimation *_pop;
};

// The pill text of an entry: the badge service's badge of the slug and its
// children, else the node's own count; empty for none.
QString sidebarBadgeText(const SidebarNode &node);

// The title of a section; a tap folds or unfolds it. Folds away with the
// rail progress.
class SidebarSectionHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    explicit SidebarSectionHeader(QWidget *parent = nullptr);

    void setSection(const QString &label, std::optional<PvIconData> icon, std::optional<QColor> color);
    QString label() const { return _label; }
    void setFolded(bool folded);
    bool folded() const { return _folded; }
    void setRailProgress(qreal t);
    QSize sizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label;
    std::optional<PvIconData> _icon;
    std::optional<QColor> _color;
    bool _folded = false;
    qreal _t = 0;
};

// A thin line between groups; folds away with the rail progress.
class SidebarDivider : public QWidget
{
public:
    explicit SidebarDivider(QWidget *parent = nullptr);
    void setRailProgress(qreal t);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _t = 0;
};

} // namespace pv
