#pragma once

#include "ui/views/table/pv_column.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class PvLabel;

// One column as the column chooser sees it.
struct PvColumnOption
{
    QString id;
    QString label;
    bool hideable = true;
    bool visibleByDefault = true;
};

// The chooser's answer: restore the defaults, or a new preset.
struct PvColumnOptionsResult
{
    bool reset = false;
    std::optional<PvColumnPreset> preset;
};

// One option per column, in declaration order.
QList<PvColumnOption> pvColumnOptions(const QList<PvColumn> &columns);

// The label a row shows: the column's label, "Statut" when it is blank.
QString pvColumnOptionLabel(const PvColumnOption &option);

// The list's height for `count` options in a window `windowHeight` high:
// 44 per option, between 44 and 90 % of the window less 220 (kept within 160..560).
qreal pvColumnOptionsListHeight(int count, qreal windowHeight);

// The content of the column chooser: the options in their current order with
// a checkbox each, moved by dragging their handle or with "Monter" and
// "Descendre". Nothing is stored: the answer goes to whoever opened it.
class PvColumnOptionsBody : public QWidget
{
    Q_OBJECT
public:
    PvColumnOptionsBody(const std::vector<std::pair<PvColumnOption, bool>> &ordered, QWidget *parent = nullptr);

    const QList<PvColumnOption> &items() const { return _items; }
    bool isVisible(const QString &id) const { return _visible.value(id, false); }
    void setVisible(const QString &id, bool visible);
    // Moves the option at `from` to end at `to`; nothing outside the list.
    void move(int from, int to);
    // "{n} colonnes affichées sur {total}", main columns counted as shown.
    QString countText() const;
    // The preset "Enregistrer" answers with.
    PvColumnPreset preset() const;
    QWidget *list() const { return _list; }
    // Row widgets in order (tests press their controls).
    QList<QWidget *> rows() const { return _rowWidgets; }

    std::function<void(std::optional<PvColumnOptionsResult>)> onAnswer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuildRows();
    QList<PvColumnOption> _items;
    QHash<QString, bool> _visible;
    PvLabel *_count;
    QWidget *_list;
    QWidget *_listContent;
    QList<QWidget *> _rowWidgets;
    int _dragging = -1;
};

// Opens the chooser as a dialog on every screen size. None when cancelled or
// dismissed; a result with `reset` for "Réinitialiser"; else the new preset.
QCoro::Task<std::optional<PvColumnOptionsResult>> showPvColumnOptions(QWidget *context, QList<PvColumnOption> options,
                                                                      std::optional<PvColumnPreset> preset);

} // namespace pv

Q_DECLARE_METATYPE(pv::PvColumnOptionsResult)
