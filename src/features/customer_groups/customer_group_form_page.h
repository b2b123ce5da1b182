#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;

namespace pv {
class CustomerGroupsRepository;
class PvButton;
class PvSwitch;
class PvTextArea;
class PvTextField;
}

namespace pv::customer_groups {

class CustomerGroupFormController;
class GroupGlyphTile;
class GroupMembersCard;
class GroupSwatch;

// Creates a group (no token) or edits one: the live preview header, the
// properties card and, when editing, the members card. Ctrl+S and Meta+S
// save; leaving never asks.
class CustomerGroupFormPage : public QWidget
{
    Q_OBJECT
public:
    CustomerGroupFormPage(CustomerGroupsRepository &repo, const QString &token, QWidget *parent = nullptr);

    CustomerGroupFormController *controller() const { return _controller; }
    PvTextField *nameField() const { return _name; }
    PvButton *saveButton() const { return _save; }
    GroupMembersCard *membersCard() const { return _members; }
    QWidget *unsavedMark() const { return _unsaved; }
    // "loading", "missing" or "form".
    QString phase() const;
    // Opens the icon picker and takes its answer.
    void pickIcon();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildMissing();
    QWidget *buildHeader();
    QWidget *buildProperties();
    void refresh();
    void refreshPhase();

    CustomerGroupsRepository &_repo;
    CustomerGroupFormController *_controller;
    QStackedLayout *_stack = nullptr;
    QWidget *_loadingView = nullptr;
    QWidget *_missingView = nullptr;
    QWidget *_formView = nullptr;
    QWidget *_banner = nullptr;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    GroupGlyphTile *_preview = nullptr;
    QWidget *_unsaved = nullptr;
    PvButton *_save = nullptr;
    QWidget *_strip = nullptr;
    QLabel *_colorChip = nullptr;
    QLabel *_countLabel = nullptr;
    QWidget *_activeBadge = nullptr;
    QWidget *_inactiveBadge = nullptr;
    PvTextField *_name = nullptr;
    QLabel *_nameCounter = nullptr;
    QList<GroupSwatch *> _swatches;
    GroupGlyphTile *_iconTile = nullptr;
    QLabel *_iconClass = nullptr;
    PvTextArea *_description = nullptr;
    QLabel *_descriptionCounter = nullptr;
    PvSwitch *_active = nullptr;
    GroupMembersCard *_members = nullptr;
    bool _missingBuilt = false;
    // Lays the properties and members side by side on desktops only.
    std::function<void()> _layoutFollow;
    std::function<void()> _placeToolbar;
};

} // namespace pv::customer_groups
