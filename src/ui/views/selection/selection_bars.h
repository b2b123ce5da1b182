#pragma once

#include "ui/components/icon.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace pv {

class PvAnimation;

// One bulk action of the phone selection bar. `label` is already translated.
struct PvSelectionAction
{
    QString id;
    PvIconData icon;
    QString label;
    std::function<void()> onTap; // none: disabled
    bool danger = false;
    QString disabledReason;      // told in an info toast when the disabled action is tapped
};

// The floating header of a phone list in selection mode: "Annuler", the count,
// "Tout sélectionner" (inert without onSelectAll).
class PvSelectionHeader : public QWidget
{
    Q_OBJECT
public:
    PvSelectionHeader(int count, std::function<void()> onCancel, std::function<void()> onSelectAll,
                      QWidget *parent = nullptr);
    // "{n} sélectionné" below 2, "{n} sélectionnés" from 2.
    static QString countText(int count);
};

// The floating bar of bulk actions, sharing its width equally; no room at all
// without actions.
class PvSelectionActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit PvSelectionActionBar(QList<PvSelectionAction> actions, QWidget *parent = nullptr);
    QWidget *actionWidget(const QString &id) const;
    QSize sizeHint() const override;

private:
    QList<PvSelectionAction> _actions;
};

// A list row's avatar that turns into a check mark while the row is selected.
class PvSelectionAvatar : public QWidget
{
    Q_OBJECT
public:
    PvSelectionAvatar(bool selected, qreal size, QWidget *child, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // The face on show: "checked" or "unchecked".
    QString face() const { return _selected ? QStringLiteral("checked") : QStringLiteral("unchecked"); }
    QSize sizeHint() const override { return QSize(int(_size), int(_size)); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    bool _selected;
    qreal _size;
    QWidget *_child;
    PvAnimation *_swap;
};

// The frosted floating surface of the selection bars (translucent surface
// fill, border, soft shadow) around one child.
class PvFrostedSurface : public QWidget
{
    Q_OBJECT
public:
    PvFrostedSurface(QWidget *child, qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _radius;
};

} // namespace pv
