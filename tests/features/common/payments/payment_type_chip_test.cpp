#include "features/common/documents/payment_look.h"
#include "features/common/payments/payment_type_chip.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/components/screen_parts/depreciation_section_title.h"
#include "ui/components/screen_parts/peppol_tool_button.h"
#include "ui/components/screen_parts/smtp_card_header.h"
#include "ui/components/screen_parts/success_check.h"
#include "ui/views/cards/card.h"
#include "ui/components/button.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pv::test {

namespace {

void hover(QWidget *w, bool on)
{
    QEvent e(on ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

} // namespace

// Selected chips keep their green border under the pointer; unselected ones
// change only the border colour on hover.
TEST(PaymentTypeChip, BorderAndFillFollowSelectionAndHover)
{
    PvMotion::setReduced(true);
    const QColor green = QColor::fromRgba(PvFixed::green600);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const PvTheme &t = PvTheme::forDark(dark);
        struct Row
        {
            bool selected, hovered;
            QColor border;
            qreal width;
            QColor fill;
        };
        const Row rows[] = {
            {false, false, t.border, 1, t.surfaceAlt},
            {false, true, t.borderStrong, 1, t.surfaceAlt},
            {true, false, green, 1.6, pvAlpha(green, dark ? 0.22 : 0.1)},
            {true, true, green, 1.6, pvAlpha(green, dark ? 0.22 : 0.1)},
        };
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << "dark " << dark << " selected " << row.selected << " hovered "
                                            << row.hovered);
            QWidget window;
            auto *chip = new quick_payment::TypeChip(QStringLiteral("cash"), QStringLiteral("Espèces"), row.selected,
                                                     {}, &window);
            window.show();
            QApplication::processEvents();
            hover(chip, row.hovered);
            EXPECT_EQ(chip->borderColor().rgba(), row.border.rgba());
            EXPECT_DOUBLE_EQ(chip->borderWidth(), row.width);
            EXPECT_EQ(chip->fillColor().rgba(), row.fill.rgba());
        }
    }
    PvThemeHost::instance().apply(false);
}

// A tap reports the slug's action; the owner, not the chip, moves the selection.
TEST(PaymentTypeChip, TapAsksTheOwnerWhoMovesTheSelection)
{
    PvMotion::setReduced(true);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    QString chosen = QStringLiteral("cash");
    std::vector<quick_payment::TypeChip *> chips;
    for (const auto &[slug, label] : {std::pair{"cash", "Espèces"}, std::pair{"bancontact", "Bancontact"},
                                      std::pair{"banktransfert", "Virement"}}) {
        const QString s = QString::fromLatin1(slug);
        auto *chip = new quick_payment::TypeChip(s, QString::fromUtf8(label), s == chosen, [&chosen, &chips, s] {
            chosen = s;
            for (auto *c : chips)
                c->setSelected(c->slug() == chosen);
        });
        chips.push_back(chip);
        row->addWidget(chip);
    }
    window.show();
    QApplication::processEvents();
    const int narrow = chips[1]->sizeHint().width();
    QTest::mouseClick(chips[1], Qt::LeftButton, {}, chips[1]->rect().center());
    EXPECT_EQ(chosen, QStringLiteral("bancontact"));
    for (auto *c : chips) {
        SCOPED_TRACE(c->slug().toStdString());
        EXPECT_EQ(c->selected(), c->slug() == chosen);
        EXPECT_EQ(c->isChecked(), c->slug() == chosen);
    }
    // The selected chip makes room for its check.
    EXPECT_GT(chips[1]->sizeHint().width(), narrow);
}

// The small screen parts side by side, light and dark, wide and narrow, as
// PNG files next to the test executable (gallery_screen_parts/).
TEST(PaymentTypeChip, ScreenPartsGallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_screen_parts");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            SCOPED_TRACE(name);
            QWidget window;
            window.resize(size);
            window.setAutoFillBackground(true);
            QPalette pal = window.palette();
            pal.setColor(QPalette::Window, PvTheme::of().background);
            window.setPalette(pal);
            auto *column = new QVBoxLayout(&window);
            column->setContentsMargins(20, 20, 20, 20);
            column->setSpacing(18);
            column->addWidget(new depreciation::SectionTitle(PvIconData{0xF1DE, PvIconData::Font::faSolid},
                                                             QStringLiteral("Tableau d'amortissement")));
            auto *chips = new QHBoxLayout;
            chips->addWidget(new quick_payment::TypeChip(QStringLiteral("cash"), QStringLiteral("Espèces"), true, [] {}));
            chips->addWidget(new quick_payment::TypeChip(QStringLiteral("bancontact"), QStringLiteral("Bancontact"), false, [] {}));
            chips->addStretch();
            column->addLayout(chips);
            auto *tools = new QHBoxLayout;
            tools->addWidget(new peppol_viewer::ToolButton(PvIconData{0xF019, PvIconData::Font::faSolid},
                                                           QStringLiteral("Télécharger"), [] {}));
            tools->addWidget(new peppol_viewer::ToolButton(PvIconData{0xF1C9, PvIconData::Font::faRegular},
                                                           QStringLiteral("UBL"), {}));
            tools->addWidget(new peppol_viewer::ToolButton(PvIconData{0xF02F, PvIconData::Font::faSolid},
                                                           QStringLiteral("Imprimer"), [] {}, true));
            tools->addWidget(new peppol_viewer::ToolButton(PvIconData{0xF05A, PvIconData::Font::faSolid},
                                                           QStringLiteral("Statut"), [] {}));
            column->addLayout(tools);
            auto *card = new QWidget;
            auto *cardColumn = new QVBoxLayout(card);
            cardColumn->addWidget(new smtp::CardHeader(
                PvIconData{0xF233, PvIconData::Font::faSolid}, QStringLiteral("Serveur SMTP"),
                QStringLiteral("Adresse et port de votre serveur d'envoi"),
                {QColor::fromRgba(PvFixed::cyan500), QColor::fromRgba(PvFixed::teal600)}));
            cardColumn->addWidget(new smtp::CardHeader(
                PvIconData{0xF3ED, PvIconData::Font::faSolid}, QStringLiteral("SPF"),
                QStringLiteral("Autorisation d'envoi pour votre domaine"),
                {QColor::fromRgba(PvFixed::orange500), QColor::fromRgba(PvFixed::amber500)},
                PvButton::secondary(QStringLiteral("Vérifier"), [] {})));
            column->addWidget(new PvCard(card));
            auto *checks = new QHBoxLayout;
            for (const qreal progress : {0.0, 0.5, 1.0}) {
                auto *disc = new QWidget;
                disc->setFixedSize(48, 48);
                disc->setAutoFillBackground(true);
                QPalette dp = disc->palette();
                dp.setColor(QPalette::Window, QColor::fromRgba(PvFixed::emerald500));
                disc->setPalette(dp);
                auto *check = new success::Check(disc);
                check->setGeometry(12, 12, 24, 24);
                check->setProgress(progress);
                checks->addWidget(disc);
            }
            checks->addStretch();
            column->addLayout(checks);
            column->addStretch();
            window.show();
            QApplication::processEvents();
            const QString file = QDir(folder).filePath(QStringLiteral("screen-parts_%1_%2.png")
                                                           .arg(QString::fromLatin1(name),
                                                                dark ? QStringLiteral("dark") : QStringLiteral("light")));
            EXPECT_TRUE(window.grab().save(file));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace pv::test
