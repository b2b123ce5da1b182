#include "ui/components/component_test_support.h"

#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/toggles.h"
#include "ui/views/table/column_options.h"

namespace pv::test {
namespace {

QList<PvColumnOption> options()
{
    return {{QStringLiteral("number"), QStringLiteral("Numéro"), false, true},
            {QStringLiteral("customer"), QStringLiteral("Client"), true, true},
            {QStringLiteral("status"), QString(), true, false},
            {QStringLiteral("total"), QStringLiteral("Total"), true, true}};
}

std::vector<std::pair<PvColumnOption, bool>> ordered(const std::optional<PvColumnPreset> &preset)
{
    return pvOrderColumns(
        options(), preset, [](const PvColumnOption &o) { return o.id; }, [](const PvColumnOption &o) { return o.hideable; },
        [](const PvColumnOption &o) { return o.visibleByDefault; });
}

QStringList idsOf(const PvColumnOptionsBody &body)
{
    QStringList out;
    for (const auto &o : body.items())
        out << o.id;
    return out;
}

TEST(ColumnOptions, ListHeightFollowsTheWindowWithinItsCap)
{
    EXPECT_EQ(pvColumnOptionsListHeight(12, 900), 528);
    EXPECT_EQ(pvColumnOptionsListHeight(14, 900), 560);
    EXPECT_EQ(pvColumnOptionsListHeight(12, 500), 230);
    EXPECT_EQ(pvColumnOptionsListHeight(12, 300), 160);
    EXPECT_EQ(pvColumnOptionsListHeight(0, 900), 44);
}

class ColumnOptionsTest : public WindowTest
{
};

TEST_F(ColumnOptionsTest, MovesCountsAndSavesMainColumnsAsShown)
{
    PvColumnPreset preset;
    preset.columns = {{QStringLiteral("total"), true}, {QStringLiteral("number"), false}};
    PvColumnOptionsBody body(ordered(preset));
    // Unknown columns follow their nearest known predecessor: customer, status after number.
    EXPECT_EQ(idsOf(body), (QStringList{"total", "number", "customer", "status"}));
    // Main "number" counts as shown; "status" is hidden by default.
    EXPECT_EQ(body.countText(), QStringLiteral("3 colonnes affichées sur 4"));

    body.move(0, 0);
    body.move(3, 4); // outside: nothing
    EXPECT_EQ(idsOf(body), (QStringList{"total", "number", "customer", "status"}));
    body.move(3, 1);
    EXPECT_EQ(idsOf(body), (QStringList{"total", "status", "number", "customer"}));
    body.setVisible(QStringLiteral("status"), true);

    const PvColumnPreset saved = body.preset();
    ASSERT_EQ(saved.columns.size(), 4);
    EXPECT_EQ(saved.columns.at(2), (PvColumnPrefItem{QStringLiteral("number"), true}));
    EXPECT_EQ(saved.columns.at(1), (PvColumnPrefItem{QStringLiteral("status"), true}));
}

TEST_F(ColumnOptionsTest, FirstAndLastRowsDisableTheirMoveAndBlankLabelsReadStatut)
{
    PvColumnOptionsBody body(ordered(std::nullopt));
    const auto rows = body.rows();
    ASSERT_EQ(rows.size(), 4);
    const auto canPress = [](QWidget *row, const char *name) {
        auto *b = row->findChild<PvIconButton *>(QString::fromLatin1(name));
        return b->findChild<PvHover *>(QString(), Qt::FindDirectChildrenOnly)->isEnabled();
    };
    EXPECT_FALSE(canPress(rows.first(), "up"));
    EXPECT_TRUE(canPress(rows.first(), "down"));
    EXPECT_FALSE(canPress(rows.last(), "down"));
    EXPECT_EQ(pvColumnOptionLabel(body.items().at(2)), QStringLiteral("Statut"));
    EXPECT_EQ(pvColumnOptionLabel(body.items().at(1)), QStringLiteral("Client"));
    // The main column's box is ticked and cannot be changed.
    auto *mainCheck = rows.at(0)->findChild<PvCheckbox *>(QStringLiteral("check"));
    ASSERT_NE(mainCheck, nullptr);
    EXPECT_EQ(mainCheck->value(), std::optional<bool>(true));
    EXPECT_FALSE(mainCheck->isActive());
}

TEST_F(ColumnOptionsTest, DialogAnswersSaveResetOrNothing)
{
    for (const QString &button : {QStringLiteral("Enregistrer"), QStringLiteral("Réinitialiser"), QStringLiteral("Annuler")}) {
        SCOPED_TRACE(button.toStdString());
        auto result = capture(showPvColumnOptions(window.get(), options(), std::nullopt));
        settle();
        ASSERT_NE(top(), nullptr);
        PvButton *target = nullptr;
        for (auto *b : top()->findChildren<PvButton *>())
            if (b->label() == button)
                target = b;
        ASSERT_NE(target, nullptr);
        click(target);
        ASSERT_EQ(result->completions, 1);
        if (button == QStringLiteral("Annuler")) {
            EXPECT_FALSE(result->value->has_value());
        } else if (button == QStringLiteral("Réinitialiser")) {
            ASSERT_TRUE(result->value->has_value());
            EXPECT_TRUE((*result->value)->reset);
            EXPECT_FALSE((*result->value)->preset);
        } else {
            ASSERT_TRUE(result->value->has_value());
            EXPECT_FALSE((*result->value)->reset);
            ASSERT_TRUE((*result->value)->preset);
            EXPECT_EQ((*result->value)->preset->columns.size(), 4);
        }
    }
}

} // namespace
} // namespace pv::test
