#pragma once

#include "data/models/parties/customer_groups.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class CustomerGroupsRepository;
class PvButton;
class PvTextField;
}

namespace pv::customer_groups {

class GroupGlyphTile;
class GroupIconGrid;
class GroupSwatch;

// The phone form of a group's properties. The icon is kept as the bare name
// of the chosen tile (none for the first tile); a stored icon text that was
// not changed goes back as it came.
class CustomerGroupSheet : public QWidget
{
    Q_OBJECT
public:
    CustomerGroupSheet(CustomerGroupsRepository &repo, std::optional<CustomerGroup> group, QWidget *parent = nullptr);

    // Refuses a blank name; closes the sheet with true once saved.
    QCoro::Task<void> save();
    void setName(const QString &name);
    void setColor(const QString &color);
    // Empty: no icon.
    void pickIcon(const QString &name);

    const std::optional<QString> &icon() const { return _icon; }
    const QString &color() const { return _color; }
    bool saving() const { return _saving; }
    PvTextField *nameField() const { return _nameField; }
    GroupIconGrid *iconStrip() const { return _strip; }
    // The footer the sheet frame shows under the body.
    QWidget *footer() const { return _footer; }

private:
    void refresh();

    CustomerGroupsRepository &_repo;
    std::optional<CustomerGroup> _group;
    QString _name;
    QString _description;
    QString _color;
    std::optional<QString> _icon;
    bool _active = true;
    bool _saving = false;
    GroupGlyphTile *_preview = nullptr;
    PvTextField *_nameField = nullptr;
    QList<GroupSwatch *> _swatches;
    GroupIconGrid *_strip = nullptr;
    QWidget *_footer = nullptr;
    PvButton *_cancel = nullptr;
    PvButton *_saveButton = nullptr;
};

// Opens the sheet for `group` (none: a new group); true when it saved.
QCoro::Task<bool> showCustomerGroupSheet(QWidget *context, CustomerGroupsRepository &repo,
                                         std::optional<CustomerGroup> group);

} // namespace pv::customer_groups
