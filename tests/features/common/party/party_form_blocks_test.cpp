#include "features/common/party/form/party_form_blocks.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace party_form_blocks_test {

TEST(PartyFormBlocks, ViesLines)
{
    struct Row
    {
        const char *state;
        std::optional<QString> detail;
        const char *text;
    };
    for (const Row &r : std::vector<Row>{{"checking", std::nullopt, "Analyse VIES en cours..."},
                                         {"valid", QStringLiteral("Exemple SA"), "Numéro de TVA valide · Exemple SA"},
                                         {"valid", std::nullopt, "Numéro de TVA valide"},
                                         {"valid", QStringLiteral("<b>x</b>"), "Numéro de TVA valide · <b>x</b>"},
                                         {"invalid", std::nullopt, "Numéro de TVA introuvable sur VIES"},
                                         {"error", std::nullopt, "VIES indisponible pour le moment"},
                                         {"", std::nullopt, "Analyse VIES"}}) {
        SCOPED_TRACE(r.state);
        EXPECT_EQ(viesStatusLine(QString::fromLatin1(r.state), r.detail).text, QString::fromUtf8(r.text));
    }
    // A name from the register is written as characters, never as markup.
    ViesStatusLine line(QStringLiteral("valid"), QStringLiteral("<b>x</b>"));
    for (const QLabel *label : line.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(PartyFormBlocks, RetainmentBannerOnlyForAnObligation)
{
    auto status = [](const char *retainment, bool applies, std::optional<qint64> social) {
        EnterpriseStatus s;
        s.retainmentApplicable = applies;
        RetainmentDetail d;
        d.status = QString::fromLatin1(retainment);
        d.socialPct = social;
        s.retainment = d;
        return s;
    };
    EXPECT_FALSE(retainmentMessage(std::nullopt));
    EXPECT_FALSE(retainmentMessage(status("noObligation", true, 35)));
    EXPECT_FALSE(retainmentMessage(status("obligation", false, 35)));
    EXPECT_EQ(retainmentNotice(status("noObligation", true, 35)), nullptr);
    const auto message = retainmentMessage(status("obligation", true, std::nullopt));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(QStringLiteral("retenue sociale 0 % · fiscale 0 %")));
    EXPECT_TRUE(message->endsWith(QStringLiteral("sur checkobligationderetenue.be.")));
}

TEST(PartyFormBlocks, HiddenSectionTakesNoRoomAndGallery)
{
    QWidget page;
    auto *col = new QVBoxLayout(&page);
    auto *hidden = new PartyFormSection(QStringLiteral("Banque"), {}, PvIconData{0xE84F}, {new QLabel(QStringLiteral("x"))}, false);
    col->addWidget(hidden);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(hidden->maximumSize(), QSize(0, 0));
    EXPECT_EQ(hidden->layout(), nullptr);

    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    EnterpriseStatus owing;
    owing.retainmentApplicable = true;
    RetainmentDetail d;
    d.status = QStringLiteral("obligation");
    d.socialPct = 35;
    d.fiscalPct = 15;
    owing.retainment = d;
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("wide"), QSize(1280, 800)},
                                                                               {QStringLiteral("narrow"), QSize(390, 844)}}) {
            QWidget window;
            window.resize(size);
            window.setAutoFillBackground(true);
            QPalette pal = window.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            window.setPalette(pal);
            auto *lay = new QVBoxLayout(&window);
            lay->addWidget(new PartyFormSection(
                QStringLiteral("Identification"), QStringLiteral("TVA et vérifications"), PvIconData{0xE8A6},
                {new ViesStatusLine(QStringLiteral("valid"), QStringLiteral("Exemple SA")), new ViesStatusLine(QStringLiteral("checking")),
                 new ViesStatusLine(QStringLiteral("invalid")), new ViesStatusLine(QStringLiteral("error")), vatInvalidPill(false),
                 vatInvalidPill(true), retainmentNotice(owing)},
                true));
            lay->addStretch(1);
            window.show();
            QCoreApplication::processEvents();
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("party_form_blocks") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace party_form_blocks_test
