#include "component_test_support.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include "ui/components/badge.h"
#include <QVBoxLayout>

namespace pv::test {
namespace {

class ControlsTest : public WindowTest
{
protected:
    template<typename W>
    W *place(W *widget)
    {
        widget->setParent(window.get());
        widget->move(20, 20);
        widget->resize(widget->sizeHint().expandedTo(QSize(300, 0)));
        widget->show();
        settle();
        return widget;
    }
};

TEST_F(ControlsTest, TextFieldMessageLine)
{
    auto *field = place(new PvTextField({.helper = QStringLiteral("Aide"), .error = QString()}));
    EXPECT_FALSE(field->hasError());
    EXPECT_EQ(field->messageText(), QStringLiteral("Aide"));
    field->setError(QStringLiteral("Champ requis"));
    EXPECT_TRUE(field->hasError());
    EXPECT_EQ(field->messageText(), QStringLiteral("Champ requis"));
}

TEST_F(ControlsTest, TextFieldTypingLimitAndSubmit)
{
    QString changed, submitted;
    auto *field = place(new PvTextField({.onChanged = [&](const QString &t) { changed = t; },
                                         .onSubmitted = [&](const QString &t) { submitted = t; },
                                         .maxLength = 5}));
    field->input()->setFocus();
    QTest::keyClicks(field->input(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(field->text(), QStringLiteral("abcde"));
    EXPECT_EQ(changed, QStringLiteral("abcde"));
    QTest::keyClick(field->input(), Qt::Key_Return);
    EXPECT_EQ(submitted, QStringLiteral("abcde"));
}

TEST_F(ControlsTest, PasswordFieldIsSensitiveAndToggles)
{
    auto *field = place(new PvTextField({.label = QStringLiteral("Mot de passe"), .passwordToggle = true}));
    EXPECT_TRUE(field->isObscured());
    EXPECT_TRUE(field->input()->inputMethodHints() & Qt::ImhSensitiveData);
    ASSERT_NE(field->toggleButton(), nullptr);
    EXPECT_EQ(field->toggleButton()->toolTip(), QStringLiteral("Afficher"));
    click(field->toggleButton());
    EXPECT_FALSE(field->isObscured());
    EXPECT_EQ(field->toggleButton()->toolTip(), QStringLiteral("Masquer"));
}

TEST_F(ControlsTest, FieldLabelMarksRequired)
{
    PvFieldLabel label(QStringLiteral("Nom"), true);
    EXPECT_EQ(label.shownText(), QStringLiteral("Nom *"));
}

std::vector<PvSelectItem> countries()
{
    return {{.id = 1, .name = QStringLiteral("Belgique"), .subtitle = QStringLiteral("BE")},
            {.id = 2, .name = QStringLiteral("Pays-Bas"), .searchText = QStringLiteral("holland")},
            {.id = 3, .name = QStringLiteral("Émirats arabes")},
            {.id = 4, .name = QStringLiteral("France"), .enabled = false}};
}

TEST(SelectFilter, SubstringWithoutFolding)
{
    const auto items = countries();
    struct Case { const char *query; std::vector<int> kept; };
    for (const Case &c : {Case{"", {0, 1, 2, 3}}, Case{"  ", {0, 1, 2, 3}}, Case{"BEL", {0}}, Case{"be", {0, 2}},
                          Case{"HOLL", {1}}, Case{"emirats", {}}, Case{"Émirats  arabes", {}}, Case{"émirats", {2}}}) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(pvSelectFilter(items, QString::fromUtf8(c.query)), c.kept);
    }

    EXPECT_EQ(pvSelectCreateQuery(items, QStringLiteral("  belgique ")), std::nullopt);
    EXPECT_EQ(pvSelectCreateQuery(items, QStringLiteral("pays-bas")), std::nullopt);
    EXPECT_EQ(pvSelectCreateQuery(items, QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(pvSelectCreateQuery(items, QStringLiteral("  Grand   Duché ")), QStringLiteral("Grand Duché"));
}

TEST_F(ControlsTest, SelectOpensChoosesAndClears)
{
    std::vector<std::optional<QVariant>> changes;
    auto *select = place(new PvSelect(countries(), QVariant(1), [&](std::optional<QVariant> v) { changes.push_back(v); },
                                      {.clearable = true}));
    ASSERT_NE(select->chosen(), nullptr);
    // The clear icon reports none without opening the list.
    click(select->box(), select->clearRect().center());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].has_value());
    EXPECT_EQ(top(), nullptr);

    // Keyboard opens the list; a disabled option ignores taps; a click chooses.
    select->box()->setFocus();
    key(Qt::Key_Space);
    ASSERT_NE(top(), nullptr);
    EXPECT_TRUE(select->isOpen());
    auto rows = top()->findChildren<QWidget *>(QStringLiteral("pvSelectOption"));
    ASSERT_EQ(rows.size(), 4);
    click(rows[3]);
    EXPECT_NE(top(), nullptr);
    click(rows[1]);
    EXPECT_EQ(top(), nullptr);
    EXPECT_FALSE(select->isOpen());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1]->toInt(), 2);

    // Closing from outside reports nothing.
    select->open();
    settle();
    key(Qt::Key_Escape);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, SelectCreatesFromTheTypedQuery)
{
    QString asked;
    std::optional<QVariant> reported;
    PvSelectOptions options;
    options.searchable = true;
    options.onCreate = [&](QString query) -> QCoro::Task<std::optional<QVariant>> {
        asked = query;
        co_return QVariant(99);
    };
    auto *select = place(new PvSelect(countries(), std::nullopt, [&](std::optional<QVariant> v) { reported = v; }, options));
    select->open();
    settle();
    auto *search = top()->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(search, QStringLiteral("  Grand   Duchy"));
    settle();
    EXPECT_TRUE(top()->findChildren<QWidget *>(QStringLiteral("pvSelectOption")).isEmpty());
    auto *create = top()->findChild<QWidget *>(QStringLiteral("pvSelectCreate"));
    ASSERT_NE(create, nullptr);
    click(create);
    EXPECT_EQ(asked, QStringLiteral("Grand Duchy"));
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->toInt(), 99);
}

TEST_F(ControlsTest, DisabledSelectNeverOpens)
{
    auto *select = place(new PvSelect(countries(), QVariant(1), [](std::optional<QVariant>) {},
                                      {.enabled = false, .clearable = true}));
    EXPECT_TRUE(select->clearRect().isEmpty());
    click(select->box());
    EXPECT_EQ(top(), nullptr);
}

TEST_F(ControlsTest, TabsReportClicksAndArrowKeys)
{
    std::vector<int> picked;
    auto *tabs = place(new PvTabs({{QStringLiteral("Factures")}, {QStringLiteral("Devis"), {}, 3}, {QStringLiteral("Notes")}},
                                  0, [&](int i) { picked.push_back(i); }, {.size = PvTabsSize::sm}));
    click(tabs, tabs->tabRect(1).center().toPoint());
    click(tabs, tabs->tabRect(0).center().toPoint()); // the current tab reports too
    tabs->setSelected(2);
    tabs->setFocus();
    key(Qt::Key_Right); // already last: nothing
    key(Qt::Key_Left);
    EXPECT_EQ(picked, (std::vector<int>{1, 0, 1}));

    auto *readOnly = place(new PvTabs({{QStringLiteral("A")}, {QStringLiteral("B")}}, 0, nullptr));
    click(readOnly, readOnly->tabRect(1).center().toPoint());
    EXPECT_EQ(readOnly->focusPolicy(), Qt::NoFocus);
}

TEST_F(ControlsTest, ChipGroupReportsValues)
{
    std::vector<QVariant> picked;
    auto *chips = place(new PvChipGroup({{QStringLiteral("jour"), QStringLiteral("Jour")},
                                         {QStringLiteral("mois"), QStringLiteral("Mois")}},
                                        QVariant(QStringLiteral("jour")), [&](QVariant v) { picked.push_back(v); }, true));
    click(chips, chips->chipRect(1).center().toPoint());
    click(chips, chips->chipRect(0).center().toPoint());
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].toString(), QStringLiteral("mois"));
    EXPECT_EQ(picked[1].toString(), QStringLiteral("jour"));
}

TEST_F(ControlsTest, SwitchCheckboxAndRadio)
{
    bool on = false;
    auto *sw = place(new PvSwitch(false, [&](bool v) { on = v; }, {.label = QStringLiteral("Notifications")}));
    click(sw, QPoint(5, sw->height() / 2)); // the label toggles too
    EXPECT_TRUE(on);
    sw->setValue(true);
    on = true;
    sw->setFocus();
    key(Qt::Key_Space);
    EXPECT_FALSE(on);

    auto *off = place(new PvSwitch(true, nullptr));
    EXPECT_EQ(off->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(off->cursor().shape(), Qt::PointingHandCursor);

    std::vector<std::optional<bool>> states;
    auto *box = place(new PvCheckbox(false, [&](std::optional<bool> v) { states.push_back(v); }, {.tristate = true}));
    for (int i = 0; i < 3; ++i) {
        click(box);
        box->setValue(states.back());
    }
    EXPECT_EQ(states, (std::vector<std::optional<bool>>{true, std::nullopt, false}));
    EXPECT_EQ(PvCheckbox(std::nullopt, [](std::optional<bool>) {}).nextState(), std::optional<bool>(true));

    std::vector<QVariant> radios;
    auto *radio = place(new PvRadio(QVariant(2), QVariant(2), [&](QVariant v) { radios.push_back(v); }));
    click(radio);
    EXPECT_EQ(radios.size(), 1u); // a selected radio reports its value again
    EXPECT_EQ(radios.front().toInt(), 2);
}

TEST_F(ControlsTest, ButtonRunsOnlyWhenActive)
{
    int pressed = 0;
    auto *button = place(new PvButton(QStringLiteral("Enregistrer"), [&] { ++pressed; }));
    click(button);
    button->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(pressed, 2);
    button->setLoading(true);
    click(button);
    EXPECT_EQ(pressed, 2);
    auto *disabled = place(new PvButton(QStringLiteral("Enregistrer"), nullptr));
    click(disabled);
    EXPECT_FALSE(disabled->isActive());
}

TEST_F(ControlsTest, ThemeSwitchRepaintsFromTheNewTokens)
{
    auto *button = place(new PvButton(QStringLiteral("Annuler"), [] {}, {.variant = PvButtonVariant::secondary}));
    auto *select = place(new PvSelect(countries(), std::nullopt, [](std::optional<QVariant>) {}));
    select->move(20, 100);
    const QPoint probe(button->width() / 2, 3);
    const QPoint boxProbe(select->box()->width() / 2, 4);

    PvThemeHost::instance().apply(false);
    settle();
    EXPECT_EQ(button->grab().toImage().pixelColor(probe).rgb(), PvTheme::light().surface.rgb());
    EXPECT_EQ(select->box()->grab().toImage().pixelColor(boxProbe).rgb(), PvTheme::light().inputFill.rgb());

    PvThemeHost::instance().apply(true);
    settle();
    EXPECT_EQ(button->grab().toImage().pixelColor(probe).rgb(), PvTheme::dark().surface.rgb());
    EXPECT_EQ(select->box()->grab().toImage().pixelColor(boxProbe).rgb(), PvTheme::dark().inputFill.rgb());
    PvThemeHost::instance().apply(false);
}

TEST_F(ControlsTest, UnderlineTabsAndTextArea)
{
    std::vector<int> picked;
    auto *tabs = place(new PvUnderlineTabs({{QStringLiteral("Infos")}, {QStringLiteral("Factures"), {}, 4}}, 0,
                                           [&](int i) { picked.push_back(i); }));
    click(tabs, tabs->tabRect(1).center().toPoint());
    tabs->setFocus();
    key(Qt::Key_Right);
    EXPECT_EQ(picked, (std::vector<int>{1, 1}));

    QString last;
    auto *area = place(new PvTextArea({.onChanged = [&](const QString &t) { last = t; }, .maxLength = 10}));
    area->input()->setFocus();
    QTest::keyClicks(area->input(), QStringLiteral("ligne"));
    QTest::keyClick(area->input(), Qt::Key_Return);
    QTest::keyClicks(area->input(), QStringLiteral("deuxieme"));
    EXPECT_EQ(area->text(), QStringLiteral("ligne\ndeux"));
    EXPECT_EQ(last, area->text());
}

TEST_F(ControlsTest, IconButtonBadgeSitsOverTheCornerAndGoesWithIt)
{
    auto *button = place(new PvIconButton(PvIcons::search, [] {}, {.size = 36}));
    button->setFixedSize(36, 36);
    button->move(100, 100);
    auto *badge = new PvCountBadge(12, {.color = Qt::red, .size = 16, .max = 9, .ring = true});
    button->setBadge(badge);
    settle();
    EXPECT_EQ(badge->text(), QStringLiteral("9+"));
    EXPECT_EQ(badge->geometry().right() + 1, button->geometry().right() + 1 + 6);
    EXPECT_EQ(badge->y(), button->y() - 6);
    QPointer<QWidget> guard(badge);
    delete button;
    EXPECT_TRUE(guard.isNull());

    auto *round = PvIconButton::roundAction(PvIcons::add, QStringLiteral("Fermer"), [] {});
    EXPECT_EQ(round->sizeHint(), QSize(34, 34));
    delete round;
}

} // namespace
} // namespace pv::test
