#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "support/run_task.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/auth.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/popover.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_editor.h"
#include "ui/rich_text/pv_rich_text_field.h"
#include "ui/views/date_range/date_range.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QLineEdit>
#include <functional>

namespace pv {
namespace {

class AccessibleTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        pvEnsureAccessibility();
    }
    void TearDown() override
    {
        language(QStringLiteral("fr"));
        test::WindowTest::TearDown();
    }
    static void language(const QString &code) { test::runTask(PvI18n::instance().setLanguage(code)); }
    QWidget *place(QWidget *w, int y)
    {
        w->setParent(window.get());
        w->move(20, y);
        w->show();
        settle();
        return w;
    }
    static QAccessibleInterface *iface(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }
};

// One control of each kind, what it says and how it says it.
struct Spoken
{
    const char *kind;
    std::function<QWidget *(QWidget *&target)> make; // returns the control; target: what takes the focus
    QAccessible::Role role;
    QAccessible::Text text; // where the French key is heard
    QString key;
    bool translated = true; // badges show server words unchanged
};

std::vector<Spoken> spokenControls()
{
    const auto self = [](QWidget *w, QWidget *&target) {
        target = w;
        return w;
    };
    return {
        {"button", [=](QWidget *&t) { return self(new PvButton(QStringLiteral("Enregistrer"), [] {}), t); },
         QAccessible::Button, QAccessible::Name, QStringLiteral("Enregistrer")},
        {"icon button",
         [=](QWidget *&t) {
             return self(new PvIconButton(PvIconData{0xE5CD}, [] {}, {.tooltip = QStringLiteral("Fermer")}), t);
         },
         QAccessible::Button, QAccessible::Name, QStringLiteral("Fermer")},
        {"switch",
         [=](QWidget *&t) {
             return self(new PvSwitch(true, [](bool) {}, {.label = QStringLiteral("Notifications")}), t);
         },
         QAccessible::CheckBox, QAccessible::Name, QStringLiteral("Notifications")},
        {"checkbox",
         [=](QWidget *&t) {
             return self(new PvCheckbox(false, [](std::optional<bool>) {}, {.label = QStringLiteral("Factures")}), t);
         },
         QAccessible::CheckBox, QAccessible::Name, QStringLiteral("Factures")},
        {"radio",
         [=](QWidget *&t) {
             return self(new PvRadio(1, QVariant(1), [](QVariant) {}, QStringLiteral("Devis")), t);
         },
         QAccessible::RadioButton, QAccessible::Name, QStringLiteral("Devis")},
        {"select card",
         [=](QWidget *&t) {
             return self(new PvSelectCard(QStringLiteral("Client"), true, {.onTap = [] {}}), t);
         },
         QAccessible::RadioButton, QAccessible::Name, QStringLiteral("Client")},
        {"tabs",
         [=](QWidget *&t) {
             return self(new PvTabs({{QStringLiteral("Factures")}, {QStringLiteral("Devis")}}, 1, [](int) {}), t);
         },
         QAccessible::PageTabList, QAccessible::Value, QStringLiteral("Devis")},
        {"chips",
         [=](QWidget *&t) {
             return self(new PvChipGroup({{1, QStringLiteral("Factures")}, {2, QStringLiteral("Devis")}}, QVariant(1),
                                         [](QVariant) {}),
                         t);
         },
         QAccessible::PageTabList, QAccessible::Value, QStringLiteral("Factures")},
        {"select",
         [](QWidget *&t) {
             auto *s = new PvSelect({{.id = 1, .name = QStringLiteral("Belgique")}}, QVariant(1),
                                    [](std::optional<QVariant>) {}, {.label = QStringLiteral("Pays")});
             t = s->box();
             return s;
         },
         QAccessible::ComboBox, QAccessible::Name, QStringLiteral("Pays")},
        {"text field",
         [](QWidget *&t) {
             auto *f = new PvTextField({.label = QStringLiteral("Nom")});
             t = f->input();
             return f;
         },
         QAccessible::EditableText, QAccessible::Name, QStringLiteral("Nom")},
        {"badge", [=](QWidget *&t) { return self(new PvBadge(QStringLiteral("Brouillon")), t); },
         QAccessible::StaticText, QAccessible::Name, QStringLiteral("Brouillon"), false},
        {"error banner",
         [=](QWidget *&t) { return self(new PvBanner(QStringLiteral("Erreur"), PvBannerVariant::danger), t); },
         QAccessible::AlertMessage, QAccessible::Name, QStringLiteral("Erreur")},
        {"dialog",
         [=](QWidget *&t) {
             return self(new PvModalPanel(new QWidget, {.title = QStringLiteral("Confirmer")}), t);
         },
         QAccessible::Dialog, QAccessible::Name, QStringLiteral("Confirmer")},
        {"menu row",
         [=](QWidget *&t) {
             return self(new PvMenuRow({.label = QStringLiteral("Annuler"), .onTap = [] {}}), t);
         },
         QAccessible::MenuItem, QAccessible::Name, QStringLiteral("Annuler")},
        {"sign-in button", [=](QWidget *&t) { return self(new PvAuthButton(QStringLiteral("Confirmer"), [] {}), t); },
         QAccessible::Button, QAccessible::Name, QStringLiteral("Confirmer")},
        {"sign-in field",
         [](QWidget *&t) {
             auto *f = new PvAuthTextField({.label = QStringLiteral("Nom")});
             t = f->input();
             return f;
         },
         QAccessible::EditableText, QAccessible::Name, QStringLiteral("Nom")},
        {"floating notice",
         [=](QWidget *&t) { return self(new PvFloatingNotice({.title = QStringLiteral("Confirmer")}), t); },
         QAccessible::Grouping, QAccessible::Name, QStringLiteral("Confirmer")},
        {"period button",
         [=](QWidget *&t) {
             return self(new PvDateRangeButton(std::nullopt, [](PvOptionalRange, PvDatePreset) {}), t);
         },
         QAccessible::Button, QAccessible::Name, QStringLiteral("Période")},
        {"sign-in link",
         [=](QWidget *&t) { return self(new AuthTextLink(QStringLiteral("Mot de passe oublié ?"), [] {}), t); },
         QAccessible::Link, QAccessible::Name, QStringLiteral("Mot de passe oublié ?"), false},
    };
}

TEST_F(AccessibleTest, EveryControlKindHasItsRoleAndItsNameInTheCurrentLanguage)
{
    const auto rows = spokenControls();
    std::vector<QWidget *> targets;
    int y = 10;
    for (const Spoken &row : rows) {
        QWidget *target = nullptr;
        place(row.make(target), y);
        y += 60;
        targets.push_back(target);
    }
    for (const QString &code : {QStringLiteral("fr"), QStringLiteral("nl"), QStringLiteral("de")}) {
        language(code);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Spoken &row = rows[i];
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QString::fromLatin1(row.kind), code).toStdString());
            QAccessibleInterface *a = iface(targets[i]);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), row.role);
            const QString expected = row.translated ? pv::tr(row.key) : row.key;
            EXPECT_EQ(a->text(row.text), expected);
            if (row.translated && code != QStringLiteral("fr")) {
                EXPECT_NE(a->text(row.text), row.key) << "still the French key";
            }
        }
    }
}

TEST_F(AccessibleTest, StatesFollowTheControls)
{
    auto *idle = static_cast<PvButton *>(place(new PvButton(QStringLiteral("Enregistrer"), nullptr), 10));
    auto *live = static_cast<PvButton *>(place(new PvButton(QStringLiteral("Annuler"), [] {}), 60));
    bool on = true;
    auto *sw = static_cast<PvSwitch *>(place(new PvSwitch(on, [&](bool v) { on = v; }), 110));
    auto *tri = static_cast<PvCheckbox *>(
        place(new PvCheckbox(std::nullopt, [](std::optional<bool>) {}, {.tristate = true}), 160));
    auto *off = static_cast<PvSwitch *>(place(new PvSwitch(false, nullptr), 210));
    auto *field = static_cast<PvTextField *>(place(new PvTextField({.label = QStringLiteral("Nom")}), 260));

    live->setFocus();
    settle();
    struct Row
    {
        const char *what;
        QWidget *widget;
        bool checked, mixed, disabled, focused;
    };
    const std::vector<Row> rows = {
        {"button without action", idle, false, false, true, false},
        {"focused button", live, false, false, false, true},
        {"switch on", sw, true, false, false, false},
        {"tristate box, some", tri, false, true, false, false},
        {"switch without action", off, false, false, true, false},
        {"field not focused", field->input(), false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QAccessible::State s = iface(row.widget)->state();
        EXPECT_EQ(bool(s.checked), row.checked);
        EXPECT_EQ(bool(s.checkStateMixed), row.mixed);
        EXPECT_EQ(bool(s.disabled), row.disabled);
        EXPECT_EQ(bool(s.focused), row.focused);
    }

    // State moves with the control: the switch turned off, the field focused.
    sw->setValue(false);
    field->input()->setFocus();
    settle();
    EXPECT_FALSE(iface(sw)->state().checked);
    EXPECT_TRUE(iface(field->input())->state().focused);
    EXPECT_FALSE(iface(live)->state().focused);
}

TEST_F(AccessibleTest, ThePressActionRunsTheControlAsAClickDoes)
{
    int saves = 0;
    std::optional<bool> toggled;
    std::optional<QVariant> chosen;
    auto *save = place(new PvButton(QStringLiteral("Enregistrer"), [&] { ++saves; }), 10);
    auto *idle = place(new PvButton(QStringLiteral("Annuler"), nullptr), 60);
    auto *sw = place(new PvSwitch(false, [&](bool v) { toggled = v; }), 110);
    auto *radio = place(new PvRadio(2, QVariant(1), [&](QVariant v) { chosen = v; }, QStringLiteral("Devis")), 160);
    int forgotten = 0;
    auto *link = place(new AuthTextLink(QStringLiteral("Mot de passe oublié ?"), [&] { ++forgotten; }), 210);
    auto *inertLink = place(new AuthTextLink(QStringLiteral("Aide"), nullptr), 260);

    struct Row
    {
        const char *what;
        QWidget *widget;
        QString action; // none: the control offers no action
    };
    const std::vector<Row> rows = {
        {"button", save, QAccessibleActionInterface::pressAction()},
        {"button without action", idle, QString()},
        {"switch", sw, QAccessibleActionInterface::toggleAction()},
        {"radio", radio, QAccessibleActionInterface::toggleAction()},
        {"link", link, QAccessibleActionInterface::pressAction()},
        {"link without action", inertLink, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QAccessibleActionInterface *actions = iface(row.widget)->actionInterface();
        const QStringList names = actions ? actions->actionNames() : QStringList();
        if (row.action.isEmpty()) {
            EXPECT_TRUE(names.isEmpty());
            continue;
        }
        ASSERT_EQ(names, QStringList{row.action});
        actions->doAction(row.action);
        settle();
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(toggled, std::optional<bool>(true));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->toInt(), 2);
}

TEST_F(AccessibleTest, AMenusFaceSaysItOpensAPopup)
{
    auto *menu = place(new PvDropdownMenu(
                           [](PvDropdownMenu *, std::function<void()> open) {
                               return new PvButton(QStringLiteral("Plus"), std::move(open));
                           },
                           [] { return PvMenuEntries{}; }),
                       10);
    auto *plain = place(new PvButton(QStringLiteral("Enregistrer"), [] {}), 60);
    auto *face = menu->findChild<PvButton *>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(iface(face)->state().hasPopup);
    EXPECT_FALSE(iface(plain)->state().hasPopup);
}

TEST_F(AccessibleTest, TheRichTextToolsArePressableButtonsThatSayTheirState)
{
    PvRichTextController controller;
    auto *editor = static_cast<PvRichTextEditor *>(place(new PvRichTextEditor(&controller, {}), 10));
    editor->resize(700, 200);
    editor->field()->setFocus();
    controller.setSelection(PvTextSelection::collapsed(0));
    settle();
    auto *bold = editor->control(QStringLiteral("bold"));
    auto *size = editor->control(QStringLiteral("size"));
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(size, nullptr);

    // The on/off styles are checkable buttons (Qt speaks them as check boxes).
    QAccessibleInterface *b = iface(bold);
    EXPECT_EQ(b->role(), QAccessible::CheckBox);
    EXPECT_EQ(b->text(QAccessible::Name), QStringLiteral("Gras (Ctrl+B)"));
    EXPECT_TRUE(b->state().checkable);
    EXPECT_FALSE(b->state().checked);
    ASSERT_NE(b->actionInterface(), nullptr);
    ASSERT_TRUE(b->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Qt runs the action as an animated click, a moment later.
    b->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.currentStyle().bold; }, 2000));
    settle();
    EXPECT_TRUE(iface(bold)->state().checked);
    // Pressing again clears it, and the state follows the caret, not Qt's own toggling.
    iface(bold)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.currentStyle().bold; }, 2000));
    settle();
    EXPECT_FALSE(iface(bold)->state().checked);
    // The text field keeps the focus; the size chip is a plain button named by its size.
    EXPECT_TRUE(editor->field()->hasFocus());
    EXPECT_EQ(iface(size)->role(), QAccessible::Button);
    EXPECT_FALSE(iface(size)->state().checkable);

    language(QStringLiteral("nl"));
    settle();
    EXPECT_NE(iface(bold)->text(QAccessible::Name), QStringLiteral("Gras (Ctrl+B)"));
    EXPECT_FALSE(iface(bold)->text(QAccessible::Name).isEmpty());
}

TEST_F(AccessibleTest, ButtonsAreQtButtonsWithClickedShortcutsAndGroups)
{
    int saves = 0;
    auto *save = static_cast<PvButton *>(place(new PvButton(QStringLiteral("Enregistrer"), [&] { ++saves; }), 10));
    int clicked = 0;
    QObject::connect(save, &QAbstractButton::clicked, [&] { ++clicked; });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setFocus();
    settle();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    // Qt shows a shortcut's press for a moment before it clicks.
    for (int i = 0; i < 50 && saves == 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(saves, 1) << "shortcut";
    key(Qt::Key_Return);
    EXPECT_EQ(saves, 2) << "Return";
    click(save);
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(clicked, 3);

    // A French "&" is a character, never a mnemonic grabbing Alt+Space.
    int terms = 0;
    auto *conditions = place(new PvButton(QStringLiteral("Termes & conditions"), [&] { ++terms; }), 60);
    EXPECT_EQ(iface(conditions)->text(QAccessible::Name), QStringLiteral("Termes & conditions"));
    QTest::keyClick(window.get(), Qt::Key_Space, Qt::AltModifier);
    settle();
    EXPECT_EQ(terms, 0);
}

TEST_F(AccessibleTest, TabsAndChipsShowEachPaintedPartAsAChildThatCanBePressed)
{
    std::vector<int> tabPicks;
    std::vector<int> chipPicks;
    auto *tabs = place(new PvTabs({{QStringLiteral("Factures")}, {QStringLiteral("Devis")}}, 1,
                                  [&](int i) { tabPicks.push_back(i); }),
                       10);
    auto *chips = place(new PvChipGroup({{1, QStringLiteral("Factures")}, {2, QStringLiteral("Devis")}}, QVariant(2),
                                        [&](QVariant v) { chipPicks.push_back(v.toInt()); }),
                        80);
    struct Row
    {
        const char *what;
        QWidget *widget;
        QAccessible::Role itemRole;
        std::vector<int> *picks;
        int pick; // what pressing the first part reports
    };
    const std::vector<Row> rows = {
        {"tabs", tabs, QAccessible::PageTab, &tabPicks, 0},
        {"chips", chips, QAccessible::RadioButton, &chipPicks, 1},
    };
    language(QStringLiteral("nl"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QAccessibleInterface *bar = iface(row.widget);
        ASSERT_EQ(bar->childCount(), 2);
        const QStringList names{pv::tr(QStringLiteral("Factures")), pv::tr(QStringLiteral("Devis"))};
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface *part = bar->child(i);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->role(), row.itemRole);
            EXPECT_EQ(part->text(QAccessible::Name), names[i]);
            EXPECT_EQ(bool(part->state().selected), i == 1);
            EXPECT_EQ(part->parent(), bar);
            EXPECT_EQ(bar->indexOfChild(part), i);
            EXPECT_TRUE(row.widget->rect().contains(row.widget->mapFromGlobal(part->rect().center())));
        }
        QAccessibleActionInterface *press = bar->child(0)->actionInterface();
        ASSERT_NE(press, nullptr);
        press->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_EQ(*row.picks, std::vector<int>{row.pick});
    }
}

TEST_F(AccessibleTest, ChoicesAreCheckableButtonsThatFollowTheOwnersValue)
{
    // Three radios kept by their owner, also in an exclusive Qt group.
    std::optional<QVariant> chosen = QVariant(1);
    QList<PvRadio *> radios;
    QButtonGroup group;
    const auto choose = [&](QVariant v) {
        chosen = v;
        for (PvRadio *r : radios)
            r->setGroupValue(v);
    };
    for (int i = 1; i <= 3; ++i) {
        radios << static_cast<PvRadio *>(place(new PvRadio(i, chosen, choose, QStringLiteral("Devis")), 10 + 40 * i));
        group.addButton(radios.last());
    }
    QList<bool> toggles;
    QObject::connect(radios[1], &QAbstractButton::toggled, [&](bool on) { toggles << on; });

    struct Step
    {
        const char *what;
        std::function<void()> act;
        int checked; // index of the checked radio
    };
    const std::vector<Step> steps = {
        {"at rest", [] {}, 0},
        {"a click asks the owner, who checks it", [&] { click(radios[1]); }, 1},
        {"Space on the third", [&] {
             radios[2]->setFocus();
             key(Qt::Key_Space);
         }, 2},
        {"the group checks the first", [&] { radios[0]->setChecked(true); }, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        settle();
        for (int i = 0; i < radios.size(); ++i) {
            EXPECT_EQ(radios[i]->isChecked(), i == step.checked) << "radio " << i;
            EXPECT_EQ(radios[i]->isSelected(), i == step.checked) << "radio " << i;
        }
        EXPECT_EQ(group.checkedButton(), radios[step.checked]);
    }
    EXPECT_EQ(toggles, (QList<bool>{true, false}));

    // A switch whose owner refuses the change stays as it was.
    auto *locked = static_cast<PvSwitch *>(place(new PvSwitch(false, [](bool) {}), 200));
    click(locked);
    EXPECT_FALSE(locked->isChecked());
    EXPECT_FALSE(locked->value());
}

} // namespace
} // namespace pv
