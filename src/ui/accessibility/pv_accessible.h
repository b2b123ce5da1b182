#pragma once

#include <QRect>
#include <QString>
#include <vector>
#include <functional>

class QWidget;

namespace pv {

// What assistive technology is told about a painted control. Kept free of the
// QAccessible headers so that widgets and their owners can include it cheaply.
enum class PvA11yRole { button, checkBox, radioButton, toggleSwitch, pageTabList, editableText, comboBox, statusText,
                        alert, dialog, table, menuItem, pageTab, link, list, group };

// One painted part of a control that the screen reader meets as a child (a
// tab of a tab bar, a chip of a chip row); a press clicks its centre.
struct PvA11yItem
{
    QString name; // translated
    QRect rect;   // in the control's coordinates
    bool selected = false;
};

// A further action a screen reader offers on a control ("Ajouter au dock").
struct PvA11yAction
{
    QString name; // translated
    std::function<void()> run;
};

struct PvA11yInfo
{
    PvA11yRole role = PvA11yRole::button;
    QString name;        // translated
    QString description; // translated
    QString value;
    bool checkable = false;
    bool checked = false;
    bool mixed = false;    // the third state of a tristate box
    bool disabled = false;
    bool readOnly = false;
    bool hasPopup = false;
    bool invalid = false;
    bool pressable = false; // offers the press (or toggle) action
    bool expandable = false; // opens or folds children of its own
    bool expanded = false;
    bool selected = false;  // the current entry of a navigation
    std::vector<PvA11yItem> items;
    PvA11yRole itemRole = PvA11yRole::pageTab;
    std::vector<PvA11yAction> actions; // offered after the press, while enabled
};

// Turns a widget of one class into its description; called on each question
// of the screen reader, so names follow the language without any refresh.
using PvA11yDescriber = std::function<PvA11yInfo(const QWidget *)>;

// Installs the interface factory of the design system (once per process) and
// the descriptions of its controls. The application and the gallery call it at
// start-up; it is cheap to call again.
void pvEnsureAccessibility();

// Adds or replaces the description of the widgets whose most derived class is
// `className` (as moc spells it, "pv::PvButton"). A press runs `press` when
// given, else a Space key is sent to the widget.
void pvDescribeAccessible(const char *className, PvA11yDescriber describe,
                          std::function<void(QWidget *)> press = {});

// Makes `part` (the focusable box inside a composite control) speak as
// `owner` does: the owner's class describes it.
void pvSpeakFor(QWidget *part, QWidget *owner);

// Marks `face` as the control that opens a menu: screen readers hear that it
// has a popup, whatever the face's own description says.
void pvMarkOpensMenu(QWidget *face);

// Keeps a stock widget's accessible name and description (both translated by
// the functions) in the current language; pvRefreshAccessibleText asks again
// after the owner changed what they say.
void pvBindAccessibleText(QWidget *widget, std::function<QString()> name, std::function<QString()> description = {});
void pvRefreshAccessibleText(QWidget *widget);

// Tells assistive technology that `widget`'s name, value or state changed.
void pvNotifyAccessibleChange(QWidget *widget);

} // namespace pv
