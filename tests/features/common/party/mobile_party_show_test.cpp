#include "features/common/party/page/mobile_party_show.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace mobile_party_show_test {

TEST(MobilePartyShow, MonthsAcrossTheYearEnd)
{
    const QMap<QString, double> spending{{"2024-10", 120}, {"2025-01", 300.5}, {"2025-02", 42}, {"2023-02", 999}};
    const QList<MonthAmount> six = mobilePartySeries(spending, 6, QDate(2025, 2, 28));
    const QList<MonthAmount> expected = {{"2024-09", 0}, {"2024-10", 120}, {"2024-11", 0}, {"2024-12", 0},
                                         {"2025-01", 300.5}, {"2025-02", 42}};
    EXPECT_EQ(six, expected);
    // 31 March minus a month is February, not 3 March.
    EXPECT_EQ(mobilePartySeries({}, 2, QDate(2025, 3, 31)).first().key, QStringLiteral("2025-02"));
    EXPECT_EQ(mobilePartySeries({}, 24, QDate(2025, 2, 1)).first().key, QStringLiteral("2023-03"));
    struct Row
    {
        const char *key;
        const char *label;
    };
    for (const Row &r : {Row{"2025-02", "fév"}, Row{"2024-8", "aoû"}, Row{"2024-13", ""}, Row{"x", ""}}) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(mobileMonthLabel(QString::fromUtf8(r.key)), QString::fromUtf8(r.label));
    }
    EXPECT_EQ(mobilePartyMoney(12.5), QStringLiteral("12,50 €"));
    EXPECT_EQ(mobilePartyMoney(-1234.567), QStringLiteral("-1234,57 €"));
}

TEST(MobilePartyShow, ContactCard)
{
    PartyContactCard card{QStringLiteral("Zuriru SPRL"), QStringLiteral("+32 471 12 34 56"), std::nullopt,
                          QStringLiteral("Rue Haute 5, 1000 Bruxelles, Belgique"), QStringLiteral("BE0123456789")};
    EXPECT_EQ(partyVcard(card),
              QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Zuriru SPRL\nORG:Zuriru SPRL\nTEL;TYPE=WORK:+32 471 12 34 56\n"
                         "ADR;TYPE=WORK:;;Rue Haute 5; 1000 Bruxelles; Belgique;;;;\nNOTE:TVA BE0123456789\nEND:VCARD\n"));
    struct Row
    {
        const char *name;
        const char *file;
    };
    for (const Row &r : {Row{"Zuriru SPRL", "Zuriru SPRL.vcf"}, Row{"Café & Co./Bxl", "Caf  CoBxl.vcf"},
                         Row{"../../etc", "etc.vcf"}, Row{"Éé", "contact.vcf"}, Row{"  ", "contact.vcf"}, Row{"", "contact.vcf"}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(partyVcardFileName(QString::fromUtf8(r.name)), QString::fromUtf8(r.file));
    }
}

// The phone party page, light and dark, narrow and wide, as PNG files beside
// the test executable (gallery_partykit/).
TEST(MobilePartyShow, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    PartyDetail detail;
    detail.stats.purchasesCount = 14;
    detail.stats.totalUnpaid = 1452;
    detail.spendingSeries = {{"2024-09", 1320}, {"2024-10", 240}, {"2024-11", 2299.5}, {"2024-12", 605}, {"2025-01", 1452},
                             {"2025-02", 380}};
    for (const Json &d : {Json{{"id", 1}, {"document_number", "F-2025-031"}, {"date", "2025-01-12"}, {"total", 1452.0}},
                          Json{{"id", 2}, {"document_number", "F-2024-288"}, {"date", "2024-12-03"}, {"total", 605.0}}})
        detail.documents.append(PartyDocument::fromJson(d));
    PartyCommunication mail;
    mail.title = QStringLiteral("Votre facture F-2025-031");
    mail.to = QStringLiteral("info@zuriru.be");
    mail.status = QStringLiteral("opened");
    PartyCommunication sms;
    sms.kind = QStringLiteral("sms");
    sms.title = QStringLiteral("Rappel d'échéance");
    sms.status = QStringLiteral("delivered");
    detail.communications = {mail, sms};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            MobilePartyShowOptions o;
            o.name = QStringLiteral("Zuriru SPRL");
            o.countryCode = QStringLiteral("BE");
            o.companyNumber = QStringLiteral("BE0123.456.789");
            o.email = QStringLiteral("info@zuriru.be");
            o.phone = QStringLiteral("+32 471 12 34 56");
            o.address = QStringLiteral("Rue Haute 5, 1000 Bruxelles, Belgique");
            o.detail = detail;
            o.today = QDate(2025, 2, 10);
            MobilePartyShow page(o);
            page.setAutoFillBackground(true);
            QPalette pal = page.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            page.setPalette(pal);
            page.resize(size);
            page.show();
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(page.chartTotal(), 1320 + 240 + 2299.5 + 605 + 1452 + 380);
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("phone_party_page") + suffix + QStringLiteral(".png"))));
            page.setMonths(3);
            EXPECT_DOUBLE_EQ(page.chartTotal(), 605 + 1452 + 380);
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace mobile_party_show_test
