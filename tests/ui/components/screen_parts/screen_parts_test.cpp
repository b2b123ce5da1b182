#include "../component_test_support.h"

#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/screen_parts/peppol_tool_button.h"
#include "ui/components/screen_parts/smtp_card_header.h"
#include "ui/components/screen_parts/success_check.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

namespace pv::test {

namespace {

// Whether the check mark drawn on a 100 px square at `progress` covers `at`.
bool inked(qreal progress, QPointF at)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    success::Check::paint(p, QRectF(0, 0, 100, 100), progress);
    p.end();
    return qRed(image.pixel(at.toPoint())) > 128;
}

} // namespace

// The mark runs (12,52) → (42,80) → (90,22) on a 100 px square. The samples
// lie on the first stroke's middle, 20 % and 50 % along the second and near its end.
TEST(ScreenPartsCheck, StrokesOnlyItsProgressOfTheLength)
{
    const QPointF first(27, 66), early(51.6, 68.4), middle(66, 51), end(87, 26);
    struct Row
    {
        qreal progress;
        bool first, early, middle, end;
    };
    const Row rows[] = {
        {0, false, false, false, false},     {-0.2, false, false, false, false},
        {0.3, true, false, false, false},    {0.5, true, true, false, false},
        {1, true, true, true, true},         {1.7, true, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.progress);
        EXPECT_EQ(inked(row.progress, first), row.first);
        EXPECT_EQ(inked(row.progress, early), row.early);
        EXPECT_EQ(inked(row.progress, middle), row.middle);
        EXPECT_EQ(inked(row.progress, end), row.end);
    }
}

TEST(ScreenPartsCheck, ProgressFollowsTheIconAnimationWithADelayedEaseOut)
{
    const std::pair<qreal, qreal> rows[] = {{0, 0}, {0.15, 0}, {0.45, 0.875}, {0.75, 1}, {0.9, 1}, {1, 1}};
    for (const auto &[t, expected] : rows) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(success::Check::progressAt(t), expected, 1e-9);
    }
    EXPECT_LT(success::Check::progressAt(0.3), success::Check::progressAt(0.31));
}

class ScreenPartsTest : public WindowTest
{
};

TEST_F(ScreenPartsTest, ToolButtonIsDisabledWithoutActionAndShowsASpinnerWhileBusy)
{
    struct Row
    {
        const char *label;
        bool withAction;
        bool busy;
        bool enabled;
        int taps;
    };
    const Row rows[] = {{"Télécharger", true, false, true, 1},
                        {"UBL", false, false, false, 0},
                        {"Imprimer", true, true, true, 1},
                        {"Statut", false, true, false, 0}};
    auto *row = new QHBoxLayout(window.get());
    std::vector<std::pair<const Row *, peppol_viewer::ToolButton *>> buttons;
    std::map<QString, int> taps;
    for (const Row &r : rows) {
        const QString label = QString::fromUtf8(r.label);
        std::function<void()> action;
        if (r.withAction)
            action = [&taps, label] { ++taps[label]; };
        auto *b = new peppol_viewer::ToolButton(PvIconData{0xF019, PvIconData::Font::faSolid}, label, action, r.busy);
        row->addWidget(b);
        buttons.emplace_back(&r, b);
    }
    settle();
    for (const auto &[r, b] : buttons) {
        SCOPED_TRACE(r->label);
        click(b);
        EXPECT_EQ(b->isEnabled(), r->enabled);
        EXPECT_EQ(taps[QString::fromUtf8(r->label)], r->taps);
        EXPECT_EQ(b->findChild<PvSpinner *>()->isVisible(), r->busy);
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(r->label));
    }
    // The row shares its width equally.
    EXPECT_NEAR(buttons[0].second->width(), buttons[3].second->width(), 1);
    buttons[2].second->setBusy(false);
    EXPECT_FALSE(buttons[2].second->findChild<PvSpinner *>()->isVisible());
}

TEST_F(ScreenPartsTest, CardHeaderPlacesTitleSubtitleAndItsOptionalTrailingElement)
{
    auto *column = new QVBoxLayout(window.get());
    const std::array<QColor, 2> cyan{QColor(0xFF06B6D4), QColor(0xFF0D9488)};
    auto *plain = new smtp::CardHeader(PvIconData{0xF233, PvIconData::Font::faSolid}, QStringLiteral("Serveur SMTP"),
                                       QStringLiteral("Envoi de vos e-mails"), cyan);
    auto *check = new QWidget;
    check->setFixedSize(80, 30);
    auto *withCheck = new smtp::CardHeader(PvIconData{0xF3ED, PvIconData::Font::faSolid}, QStringLiteral("SPF"),
                                           QStringLiteral("Autorisation d'envoi"), cyan, check);
    column->addWidget(plain);
    column->addWidget(withCheck);
    column->addStretch();
    settle();
    for (const auto &[header, title, trailing] : std::vector<std::tuple<smtp::CardHeader *, const char *, QWidget *>>{
             {plain, "Serveur SMTP", nullptr}, {withCheck, "SPF", check}}) {
        SCOPED_TRACE(title);
        const auto labels = header->findChildren<PvLabel *>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), QString::fromUtf8(title));
        EXPECT_EQ(header->trailing(), trailing);
        if (trailing) {
            // The trailing element ends the row, right of the texts.
            EXPECT_GE(trailing->geometry().left(), labels[0]->geometry().right());
            EXPECT_EQ(trailing->geometry().right(), header->contentsRect().right());
        }
        // The tile stands at the start of the row.
        EXPECT_GE(labels[0]->geometry().left(), 40 + 12 - 1);
    }
}

} // namespace pv::test
