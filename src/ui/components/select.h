#pragma once

#include "core/i18n/pv_i18n.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace pv {

class PvHover;
class PvFieldLabel;
class PvLabel;

// One option of a select box; `name` and `subtitle` are shown unchanged.
struct PvSelectItem
{
    QVariant id;
    QString name;
    QString subtitle;
    std::optional<PvIconData> icon;
    bool enabled = true;
    QString searchText;
    // Before the name, in place of the icon (a flag, an avatar, a logo); built
    // for each place it shows in.
    std::function<QWidget *()> leading;
    // In place of the subtitle in the list (a country label).
    std::function<QWidget *()> subtitleWidget;
};

// Colours of the closed box where a screen has its own look (the sign-in
// screens' glass fields); the menu keeps the theme's.
struct PvSelectBoxLook
{
    std::function<QColor(bool focused, bool hovered)> fill;
    std::function<QColor(bool focused)> border;
    QColor text;
    QColor faint;
};

struct PvSelectOptions
{
    QString label; // French source texts from here to `error`
    bool required = false;
    QString placeholder = PV_TR_NOOP(QStringLiteral("Sélectionner..."));
    bool searchable = false;
    QString searchHint = PV_TR_NOOP(QStringLiteral("Rechercher..."));
    QString emptyText = PV_TR_NOOP(QStringLiteral("Aucun résultat"));
    std::optional<PvIconData> icon;
    QString helper;
    QString error;
    bool dense = false;
    bool enabled = true;
    bool clearable = false;
    std::optional<qreal> width;
    qreal menuMaxHeight = 320;
    std::optional<qreal> menuMinWidth;
    // Creates an option from the typed query; none when nothing was created.
    std::function<QCoro::Task<std::optional<QVariant>>(QString)> onCreate;
    std::function<QString(const QString &)> createLabel;
    std::optional<PvSelectBoxLook> boxLook;
};

// Indices of the items a query keeps: all for a blank query, else those whose
// name, subtitle or search text contains it (case-insensitive substring).
std::vector<int> pvSelectFilter(const std::vector<PvSelectItem> &items, const QString &query);
// The query the create entry offers, or none (blank, or an existing name).
std::optional<QString> pvSelectCreateQuery(const std::vector<PvSelectItem> &items, const QString &query);

// The drop-down choice of forms and filter bars. It keeps no copy of the
// value: the owner passes it and updates it after onChanged (none = cleared).
class PvSelect : public QWidget
{
    Q_OBJECT
public:
    PvSelect(std::vector<PvSelectItem> items, std::optional<QVariant> value,
             std::function<void(std::optional<QVariant>)> onChanged, PvSelectOptions options = {},
             QWidget *parent = nullptr);

    void setValue(std::optional<QVariant> value);
    void setItems(std::vector<PvSelectItem> items);
    const std::optional<QVariant> &value() const { return _value; }
    const PvSelectOptions &options() const { return _options; }
    // The chosen item, or none.
    const PvSelectItem *chosen() const;
    bool isOpen() const { return _open; }
    bool isEnabledSelect() const;
    // Opens the list (as a click on the box does).
    void open();
    QWidget *box() const { return _box; }
    // Where the clear icon sits inside the box, empty when it is not shown.
    QRect clearRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> openList();
    void paintBox();
    qreal boxHeight() const;

    std::vector<PvSelectItem> _items;
    std::optional<QVariant> _value;
    std::function<void(std::optional<QVariant>)> _onChanged;
    PvSelectOptions _options;
    QWidget *_box = nullptr;
    PvHover *_hover = nullptr;
    std::unique_ptr<PvLookTween> _look; // the box's colours ease over 150 ms
    PvLabel *_message = nullptr;
    bool _open = false;
    QWidget *_leading = nullptr; // the chosen option's leading in the box
    void updateLeading();
};

} // namespace pv
