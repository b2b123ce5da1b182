#include "component_test_support.h"

#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/markers.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::test {
namespace {

class MarkersTest : public WindowTest
{
protected:
    // Puts `child` under a marker (or any wrapper) shown in the window.
    template<typename W>
    W *inside(QWidget *wrapper, W *child)
    {
        wrapper->setParent(window.get());
        wrapper->move(20, 20);
        wrapper->resize(360, wrapper->sizeHint().height() + 40);
        wrapper->show();
        settle();
        return child;
    }
    // A plain widget that switches the form controls inside to their phone look.
    static QWidget *phoneForm(QWidget *child)
    {
        auto *form = new QWidget;
        form->setProperty("pvMobileFormStyle", true);
        (new QVBoxLayout(form))->addWidget(child);
        return form;
    }
};

TEST_F(MarkersTest, IconOnlyMarkerCollapsesButtonsWithIconsAndNamesThemInTheTooltip)
{
    auto *withIcon = new PvButton(QStringLiteral("Enregistrer"), [] {}, {.icon = PvIcons::check});
    auto *tipContainsLabel = new PvButton(QStringLiteral("Enregistrer"), [] {},
                                          {.icon = PvIcons::check, .tooltip = QStringLiteral("Enregistrer le brouillon")});
    auto *tipOther = new PvButton(QStringLiteral("Enregistrer"), [] {},
                                  {.icon = PvIcons::check, .tooltip = QStringLiteral("Ctrl+S")});
    auto *noIcon = new PvButton(QStringLiteral("Annuler"), [] {});
    auto *full = new PvButton(QStringLiteral("Continuer"), [] {}, {.icon = PvIcons::check, .fullWidth = true});
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    for (QWidget *w : {static_cast<QWidget *>(withIcon), static_cast<QWidget *>(tipContainsLabel),
                       static_cast<QWidget *>(tipOther), static_cast<QWidget *>(noIcon), static_cast<QWidget *>(full)})
        h->addWidget(w);
    auto *marker = new PvButtonIconOnly(true, row);
    inside(marker, row);

    EXPECT_TRUE(withIcon->iconOnlyMode());
    EXPECT_EQ(withIcon->sizeHint(), QSize(38, 38)); // a square of the button's height
    EXPECT_EQ(withIcon->tooltipText(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(tipContainsLabel->tooltipText(), QStringLiteral("Enregistrer le brouillon"));
    EXPECT_EQ(tipOther->tooltipText(), QStringLiteral("Enregistrer · Ctrl+S"));
    EXPECT_FALSE(noIcon->iconOnlyMode());
    EXPECT_FALSE(full->iconOnlyMode());

    // Under a row height the square follows it; switching the marker off restores the labels.
    marker->setIconOnly(false);
    settle();
    EXPECT_FALSE(withIcon->iconOnlyMode());
    EXPECT_GT(withIcon->sizeHint().width(), 38);
    EXPECT_TRUE(withIcon->tooltipText().isEmpty());
    EXPECT_EQ(tipOther->tooltipText(), QStringLiteral("Ctrl+S"));
}

TEST_F(MarkersTest, IconButtonStyleGivesHoverColoursUnlessTheButtonHasItsOwn)
{
    auto *plain = new PvIconButton(PvIcons::search, [] {}, {.size = 32});
    auto *own = new PvIconButton(PvIcons::search, [] {}, {.size = 32, .fill = PvFixed::color(PvFixed::red100)});
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->addWidget(plain);
    h->addWidget(own);
    const QColor styleFill = PvFixed::color(PvFixed::emerald500);
    auto *style = new PvIconButtonStyle(styleFill, PvFixed::color(PvFixed::white), row);
    inside(style, row);
    ASSERT_EQ(PvIconButtonStyle::maybeOf(plain), style);
    for (auto *b : {plain, own}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(b, &enter);
    }
    settle();
    // The hover fill shows at a corner-free point near the edge.
    const QPoint probe(16, 3);
    EXPECT_EQ(plain->grab().toImage().pixelColor(probe).rgb(), styleFill.rgb());
    EXPECT_EQ(own->grab().toImage().pixelColor(probe).rgb(), PvFixed::color(PvFixed::red100).rgb());
}

TEST_F(MarkersTest, FieldLabelWrapsOnlyUnderTheMarker)
{
    const QString longText = QStringLiteral("Adresse de facturation complète de la société");
    auto *cut = new PvFieldLabel(longText, true);
    auto *wrapped = new PvFieldLabel(longText, true);
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->addWidget(cut);
    v->addWidget(new PvFieldLabelWrap(wrapped));
    inside(column, column);
    EXPECT_FALSE(cut->wraps());
    EXPECT_TRUE(wrapped->wraps());
    EXPECT_EQ(cut->shownText(), longText + QStringLiteral(" *"));
    EXPECT_EQ(cut->heightForWidth(120), cut->sizeHint().height());
    EXPECT_GT(wrapped->heightForWidth(120), cut->heightForWidth(120));
}

TEST_F(MarkersTest, PhoneFormStyleSwitchesFieldsSelectsAndSwitches)
{
    auto *select = new PvSelect({{.id = 1, .name = QStringLiteral("Un")}}, QVariant(1), [](std::optional<QVariant>) {});
    inside(phoneForm(select), select);
    EXPECT_TRUE(pvMobileFormStyleOf(select));
    EXPECT_EQ(select->box()->height(), 48); // 42 + 6

    auto *desktop = new PvSelect({}, std::nullopt, [](std::optional<QVariant>) {});
    auto *holder = new QWidget;
    (new QVBoxLayout(holder))->addWidget(desktop);
    inside(holder, desktop);
    EXPECT_FALSE(pvMobileFormStyleOf(desktop));
    EXPECT_EQ(desktop->box()->height(), 42);

    // A row height wins over both looks.
    auto *inRow = new PvSelect({}, std::nullopt, [](std::optional<QVariant>) {});
    inside(new PvControlHeight(38, phoneForm(inRow)), inRow);
    EXPECT_EQ(inRow->box()->height(), 38);

    int reported = -1;
    auto *sw = new PvSwitch(false, [&](bool v) { reported = v; }, {.label = QStringLiteral("Notifications"), .large = true});
    inside(phoneForm(sw), sw);
    EXPECT_TRUE(sw->phoneLook());
    EXPECT_GE(sw->sizeHint().height(), 31); // the phone switch, whatever `large` says
    click(sw, QPoint(10, sw->height() / 2)); // the label toggles too
    EXPECT_EQ(reported, 1);

    // The phone fill of a disabled control in the light theme.
    const QColor fill = pvMobileFormFill(PvTheme::light(), false);
    EXPECT_EQ(fill.rgb(), PvFixed::color(PvFixed::mobileFormInk).rgb());
    EXPECT_NEAR(fill.alphaF(), 0.025, 0.003);
    EXPECT_NEAR(pvMobileFormFill(PvTheme::dark(), true).alphaF(), 0.07, 0.003);
}

TEST_F(MarkersTest, InstantValuesMarkerIsFoundByClassOrProperty)
{
    auto *leaf = new QWidget;
    auto *marked = new QWidget;
    marked->setProperty("pvInstantValues", false);
    (new QVBoxLayout(marked))->addWidget(leaf);
    inside(marked, leaf);
    EXPECT_FALSE(pvInstantValuesOf(leaf));
    marked->setProperty("pvInstantValues", true);
    EXPECT_TRUE(pvInstantValuesOf(leaf));
    EXPECT_FALSE(pvInstantValuesOf(window.get()));
}

} // namespace
} // namespace pv::test
