#include "ui/accessibility/pv_accessible.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "ui/accessibility/pv_accessible_catalog.h"
#include "ui/accessibility/pv_table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace pv {

namespace {

constexpr const char *kSpeakFor = "pvAccessibleFor";
constexpr const char *kOpensMenu = "pvAccessibleOpensMenu";

struct Described
{
    PvA11yDescriber describe;
    std::function<void(QWidget *)> press;
};

QHash<QString, Described> &describedClasses()
{
    static QHash<QString, Described> entries;
    return entries;
}

bool &factoryInstalled()
{
    static bool done = false;
    return done;
}

QAccessible::Role qtRole(PvA11yRole role)
{
    switch (role) {
    case PvA11yRole::button: return QAccessible::Button;
    case PvA11yRole::checkBox: return QAccessible::CheckBox;
    case PvA11yRole::radioButton: return QAccessible::RadioButton;
    // Qt knows no switch role; a two-state box is what readers announce best.
    case PvA11yRole::toggleSwitch: return QAccessible::CheckBox;
    case PvA11yRole::pageTabList: return QAccessible::PageTabList;
    case PvA11yRole::editableText: return QAccessible::EditableText;
    case PvA11yRole::comboBox: return QAccessible::ComboBox;
    case PvA11yRole::statusText: return QAccessible::StaticText;
    case PvA11yRole::alert: return QAccessible::AlertMessage;
    case PvA11yRole::dialog: return QAccessible::Dialog;
    case PvA11yRole::table: return QAccessible::Table;
    case PvA11yRole::menuItem: return QAccessible::MenuItem;
    case PvA11yRole::pageTab: return QAccessible::PageTab;
    case PvA11yRole::link: return QAccessible::Link;
    case PvA11yRole::list: return QAccessible::List;
    case PvA11yRole::group: return QAccessible::Grouping;
    }
    return QAccessible::Client;
}

// One interface for every described control: the widget's class answers
// through its describer, asked afresh on each question.
class PvDescribedAccessible;

// A painted part of a described control, read live from its description.
class PvItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PvItemAccessible(PvDescribedAccessible *owner, int index) : _owner(owner), _index(index) {}

    std::optional<PvA11yItem> item() const;
    QWidget *control() const;

    bool isValid() const override { return item().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QWidget *w = control();
        return w ? w->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const auto i = item();
        return t == QAccessible::Name && i ? i->name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const auto i = item();
        QWidget *w = control();
        return i && w ? QRect(w->mapToGlobal(i->rect.topLeft()), i->rect.size()) : QRect();
    }
    QAccessible::Role role() const override;
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto i = item();
        QWidget *w = control();
        s.selectable = true;
        s.selected = i && i->selected;
        s.checkable = true;
        s.checked = s.selected;
        s.invisible = !w || !w->isVisible();
        s.disabled = !w || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return state().disabled ? QStringList() : QStringList{pressAction()}; }
    void doAction(const QString &name) override
    {
        const auto i = item();
        QWidget *w = control();
        if (name != pressAction() || !i || !w || state().disabled)
            return;
        const QPointF at = QRectF(i->rect).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(w, &release);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PvDescribedAccessible *_owner;
    int _index;
};

// QAccessibleWidget is its own action interface: the press replaces its actions.
class PvDescribedAccessible : public QAccessibleWidget
{
public:
    PvDescribedAccessible(QWidget *widget, Described described, QWidget *subject)
        : QAccessibleWidget(widget), _d(std::move(described)), _subject(subject)
    {
    }

    PvA11yInfo info() const
    {
        if (!_subject)
            return PvA11yInfo{.disabled = true};
        return _d.describe(_subject);
    }

    QAccessible::Role role() const override { return qtRole(info().role); }

    QString text(QAccessible::Text t) const override
    {
        const PvA11yInfo i = info();
        switch (t) {
        // The live description wins: a name set once would stay in the
        // language of its day.
        case QAccessible::Name:
            return i.name.isEmpty() ? widget()->accessibleName() : i.name;
        case QAccessible::Description:
            return i.description.isEmpty() ? widget()->accessibleDescription() : i.description;
        case QAccessible::Value:
            return i.value;
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const PvA11yInfo i = info();
        s.checkable = i.checkable;
        s.checked = i.checked && !i.mixed;
        s.checkStateMixed = i.mixed;
        s.disabled = s.disabled || i.disabled;
        s.readOnly = i.readOnly;
        s.hasPopup = i.hasPopup || widget()->property(kOpensMenu).toBool();
        s.invalid = i.invalid;
        s.expandable = i.expandable;
        s.expanded = i.expandable && i.expanded;
        s.collapsed = i.expandable && !i.expanded;
        s.selected = i.selected;
        if (i.disabled)
            s.focusable = s.focusable && widget()->focusPolicy() != Qt::NoFocus;
        return s;
    }

    QStringList actionNames() const override
    {
        const PvA11yInfo i = info();
        if (i.disabled)
            return {};
        QStringList names;
        if (i.pressable)
            names << (i.checkable ? toggleAction() : pressAction());
        for (const PvA11yAction &action : i.actions)
            names << action.name;
        return names;
    }

    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        QWidget *w = _subject;
        if (!w)
            return;
        for (const PvA11yAction &action : info().actions) {
            if (action.name == name && name != pressAction() && name != toggleAction()) {
                if (action.run)
                    action.run();
                return;
            }
        }
        if (_d.press) {
            _d.press(w);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &release);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // Painted parts stand in for child widgets when the control has some.
    int childCount() const override
    {
        const auto items = info().items.size();
        return items ? int(items) : QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (info().items.empty())
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= childCount())
            return nullptr;
        if (auto it = _items.constFind(index); it != _items.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *made = new PvItemAccessible(const_cast<PvDescribedAccessible *>(this), index);
        _items.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        if (info().items.empty())
            return QAccessibleWidget::indexOfChild(c);
        for (auto it = _items.constBegin(); it != _items.constEnd(); ++it)
            if (QAccessible::accessibleInterface(*it) == c)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const PvA11yInfo i = info();
        if (i.items.empty())
            return QAccessibleWidget::childAt(x, y);
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (size_t n = 0; n < i.items.size(); ++n)
            if (i.items[n].rect.contains(local))
                return child(int(n));
        return nullptr;
    }

    ~PvDescribedAccessible() override
    {
        for (QAccessible::Id id : std::as_const(_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    QWidget *subject() const { return _subject; }
    PvA11yRole itemRole() const { return info().itemRole; }

private:
    mutable QHash<int, QAccessible::Id> _items;
    Described _d;
    QPointer<QWidget> _subject; // the widget described: itself, or the control it is part of
};

std::optional<PvA11yItem> PvItemAccessible::item() const
{
    if (!control())
        return std::nullopt;
    const PvA11yInfo i = _owner->info();
    if (_index < 0 || _index >= int(i.items.size()))
        return std::nullopt;
    return i.items[size_t(_index)];
}

QWidget *PvItemAccessible::control() const { return _owner->subject(); }
QAccessibleInterface *PvItemAccessible::parent() const { return _owner; }
QAccessible::Role PvItemAccessible::role() const { return qtRole(_owner->itemRole()); }

QAccessibleInterface *pvAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("pv::PvDataTable"))
        return pvCreateTableAccessible(widget);
    if (const auto it = describedClasses().constFind(className); it != describedClasses().constEnd())
        return new PvDescribedAccessible(widget, *it, widget);
    // A focusable part asks once, under its own most derived class.
    if (className != QLatin1String(widget->metaObject()->className()))
        return nullptr;
    auto *owner = qobject_cast<QWidget *>(widget->property(kSpeakFor).value<QObject *>());
    if (!owner)
        return nullptr;
    if (const auto it = describedClasses().constFind(QLatin1String(owner->metaObject()->className())); it != describedClasses().constEnd())
        return new PvDescribedAccessible(widget, *it, owner);
    return nullptr;
}

QMetaObject::Connection &languageWatch()
{
    static QMetaObject::Connection c;
    return c;
}

// A new language renames every described control: screen readers hear of it.
void announceRenames()
{
    if (!QAccessible::isActive())
        return;
    for (QWidget *w : QApplication::allWidgets())
        if (describedClasses().contains(QLatin1String(w->metaObject()->className()))) {
            QAccessibleEvent renamed(w, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
}

const ProcessReset accessibilityReset("pvEnsureAccessibility factory", [] {
    if (factoryInstalled())
        QAccessible::removeFactory(pvAccessibleFactory);
    QObject::disconnect(languageWatch());
    factoryInstalled() = false;
    describedClasses().clear();
});

} // namespace

void pvEnsureAccessibility()
{
    if (factoryInstalled())
        return;
    factoryInstalled() = true;
    QAccessible::installFactory(pvAccessibleFactory);
    pvRegisterAccessibleCatalog();
    languageWatch() = QObject::connect(&PvI18n::instance(), &PvI18n::changed, &PvI18n::instance(), &announceRenames);
}

void pvDescribeAccessible(const char *className, PvA11yDescriber describe, std::function<void(QWidget *)> press)
{
    describedClasses().insert(QString::fromLatin1(className), Described{std::move(describe), std::move(press)});
}

void pvSpeakFor(QWidget *part, QWidget *owner)
{
    if (part)
        part->setProperty(kSpeakFor, QVariant::fromValue<QObject *>(owner));
}

namespace {
class PvAccessibleTextBinder : public QObject
{
public:
    PvAccessibleTextBinder(QWidget *w, std::function<QString()> name, std::function<QString()> description)
        : QObject(w), _w(w), _name(std::move(name)), _description(std::move(description))
    {
        setObjectName(QStringLiteral("pvAccessibleText"));
        connect(&PvI18n::instance(), &PvI18n::changed, this, &PvAccessibleTextBinder::apply);
        apply();
    }
    void apply()
    {
        if (_name)
            _w->setAccessibleName(_name());
        if (_description)
            _w->setAccessibleDescription(_description());
    }

private:
    QWidget *_w;
    std::function<QString()> _name;
    std::function<QString()> _description;
};

PvAccessibleTextBinder *textBinderOf(QWidget *widget)
{
    for (QObject *child : widget->children())
        if (auto *binder = dynamic_cast<PvAccessibleTextBinder *>(child))
            return binder;
    return nullptr;
}
} // namespace

void pvBindAccessibleText(QWidget *widget, std::function<QString()> name, std::function<QString()> description)
{
    if (!widget)
        return;
    delete textBinderOf(widget);
    new PvAccessibleTextBinder(widget, std::move(name), std::move(description));
}

void pvRefreshAccessibleText(QWidget *widget)
{
    if (!widget)
        return;
    if (auto *binder = textBinderOf(widget))
        binder->apply();
}

void pvMarkOpensMenu(QWidget *face)
{
    if (face)
        face->setProperty(kOpensMenu, true);
}

void pvNotifyAccessibleChange(QWidget *widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent name(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessible::State changed;
    changed.checked = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent state(widget, changed);
    QAccessible::updateAccessibility(&state);
}

} // namespace pv
