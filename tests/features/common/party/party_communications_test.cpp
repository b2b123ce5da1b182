#include "core/async/detach.h"
#include "data/repositories/customers_repository.h"
#include "features/common/party/page/party_communications.h"
#include "standin_commercial_routes.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace party_communications_test {

TEST(PartyCommunications, StatusesAndColours)
{
    struct Row
    {
        const char *status;
        const char *label;
        QRgb color;
    };
    for (const Row &r : {Row{"opened", "Ouvert", 0xFF10B981}, Row{"clicked", "Ouvert", 0xFF10B981},
                         Row{"sended", "Envoyé", 0xFF6B7280}, Row{"bounced", "Échec", 0xFFF43F5E},
                         Row{"allegedly_paid", "Payé", 0xFF10B981}, Row{"Opened", "repli", 0xFF6B7280},
                         Row{"whatever", "repli", 0xFF6B7280}}) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(partyCommStatusLabel(QString::fromUtf8(r.status), QStringLiteral("repli")), QString::fromUtf8(r.label));
        EXPECT_EQ(partyCommStatusColor(QString::fromUtf8(r.status)).rgba(), r.color);
    }
    struct Kind
    {
        const char *kind;
        const char *direction;
        const char *status;
        QRgb color;
    };
    for (const Kind &k : {Kind{"email", "out", "sent", 0xFF6366F1}, Kind{"email", "in", "sent", 0xFF14B8A6},
                          Kind{"email", "out", "refused", 0xFFF43F5E}, Kind{"peppol", "in", "accepted", 0xFF14B8A6},
                          Kind{"peppol", "out", "error", 0xFFF43F5E}, Kind{"reminder", "out", "sent", 0xFFF59E0B},
                          Kind{"note", "out", "failed", 0xFF8B5CF6}}) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.direction + " " + k.status);
        PartyCommunication c;
        c.kind = QString::fromLatin1(k.kind);
        c.direction = QString::fromLatin1(k.direction);
        c.status = QString::fromLatin1(k.status);
        EXPECT_EQ(partyCommColor(c).rgba(), k.color);
    }
    // The time's own fields, no conversion.
    EXPECT_EQ(partyCommTime(QDateTime(QDate(2025, 1, 12), QTime(8, 15), Qt::UTC)), QStringLiteral("12/01/2025 08:15"));
    EXPECT_EQ(partyCommTime(QDateTime(QDate(2025, 1, 12), QTime(8, 15)), false), QStringLiteral("12/01 08:15"));
}

class PartyCommunicationsTest : public ::testing::Test, protected pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        standinInstallCommercialRoutes(server);
        Json user = Json::object();
        user["email"] = "comms@example.be";
        signIn(user);
        repo = std::make_unique<CustomersRepository>(*client);
    }
    PartyCommLoader loader()
    {
        CustomersRepository *r = repo.get();
        return [r](QString kind, qint64 id) { return r->communication(kind, id); };
    }
    static PartyCommunication comm(const char *kind, qint64 id)
    {
        PartyCommunication c;
        c.kind = QString::fromLatin1(kind);
        c.id = id;
        c.title = QStringLiteral("Votre facture F-2025-031");
        c.status = QStringLiteral("sent");
        c.preview = QStringLiteral("Aperçu");
        return c;
    }
    std::unique_ptr<CustomersRepository> repo;
};

TEST_F(PartyCommunicationsTest, AnEmailShowsItsFactsAttachmentsAndPlainBlocks)
{
    PartyCommunicationSheetBody body(comm("email", 1), loader());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !body.loading(); }, 5000));
    EXPECT_EQ(body.error(), std::nullopt);
    QStringList labels;
    for (const auto &[label, value] : body.facts())
        labels << label;
    EXPECT_EQ(labels, (QStringList{"Statut", "Destinataire", "Objet", "Envoyé le", "Remis le", "Ouvert le", "Document"}));
    EXPECT_EQ(body.facts().first().second, QStringLiteral("Ouvert"));
    EXPECT_EQ(body.attachmentNames(), (QStringList{"F-2025-031.pdf", "conditions.txt"}));
    // Tags, the script and the style never reach the screen; escaped markup is plain text.
    EXPECT_TRUE(body.content().startsWith(QStringLiteral("Facture F-2025-031\n")));
    EXPECT_TRUE(body.content().contains(QStringLiteral("  •  Échéance : 11-02-2025")));
    EXPECT_TRUE(body.content().contains(QStringLiteral("Payer en ligne <b>merci</b>")));
    EXPECT_FALSE(body.content().contains(QStringLiteral("evil")));
    EXPECT_FALSE(body.content().contains(QStringLiteral("color:red")));
    EXPECT_EQ(count("GET", QStringLiteral("/communications/{kind}/{id}")), 1u);
}

TEST_F(PartyCommunicationsTest, SmsFailureAndNoDetail)
{
    PartyCommunicationSheetBody sms(comm("sms", 2), loader());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sms.loading(); }, 5000));
    EXPECT_EQ(sms.content(), QStringLiteral("Votre facture F-2025-031 est disponible. Merci !"));

    PartyCommunicationSheetBody failing(comm("email", 99), loader());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failing.loading(); }, 5000));
    EXPECT_EQ(failing.error(), QStringLiteral("Impossible de charger le détail"));

    PartyCommunication note = comm("note", 3);
    note.hasDetail = false;
    note.preview = QStringLiteral("Rappeler lundi");
    PartyCommunicationSheetBody bare(note, loader());
    EXPECT_FALSE(bare.loading());
    EXPECT_EQ(bare.content(), QStringLiteral("Rappeler lundi"));
    EXPECT_EQ(count("GET", QStringLiteral("/communications/{kind}/{id}")), 2u);
}

// The communication sheet's body, light and dark, wide and narrow, as PNG
// files beside the test executable (gallery_partykit/).
TEST_F(PartyCommunicationsTest, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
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
            window.show();
            detach(showPartyCommunicationSheet(&window, comm("email", 1), loader()), QStringLiteral("gallery sheet"));
            QCoreApplication::processEvents();
            auto *body = window.findChild<PartyCommunicationSheetBody *>();
            ASSERT_NE(body, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !body->loading(); }, 5000));
            QTest::qWait(30);
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("communication_sheet") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace party_communications_test
