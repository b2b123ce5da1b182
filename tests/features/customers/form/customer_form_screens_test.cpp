#include "customer_form_fixture.h"

#include "features/customers/form/customer_form_page.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "standin_demo_seed.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

using namespace pv;
using namespace pv::customers;
using namespace pv::party;
using pv::test::CustomerFormFixture;
using pv::test::runTask;

namespace customer_form_screens_test {

class CustomerFormScreens : public CustomerFormFixture
{
protected:
    void SetUp() override
    {
        CustomerFormFixture::SetUp();
        standinSeedDemo(server);
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        CustomerFormFixture::TearDown();
    }

    static QStringList shownTexts(QWidget *root)
    {
        QStringList out;
        for (QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(root))
                out << label->text();
        return out;
    }

    void shoot(QWidget &page, const QString &name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_customer_form");
        QDir().mkpath(folder);
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            pv::test::processEvents();
            const QString file = QStringLiteral("%1/customer_form_%2_%3_%4x%5.png")
                                     .arg(folder, name, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(page.width())
                                     .arg(page.height());
            EXPECT_TRUE(page.grab().save(file)) << file.toStdString();
            // The whole scrolling content too, to look at the lower cards.
            QWidget *content = qobject_cast<PartyFormScaffold *>(page.findChild<PartyFormScaffold *>())->scrollArea()->widget();
            EXPECT_TRUE(content->grab().save(QString(file).replace(QStringLiteral(".png"), QStringLiteral("_full.png"))));
        }
    }
};

TEST_F(CustomerFormScreens, CreateInAdvancedModeAndEditOnTheDemoSeed)
{
    struct Row
    {
        const char *name;
        std::optional<qint64> id;
        QSize size;
    };
    const Row rows[] = {
        {"create_advanced", std::nullopt, QSize(1280, 800)},
        {"create_advanced", std::nullopt, QSize(390, 844)},
        {"edit", 1, QSize(1280, 800)},
        {"edit", 1, QSize(390, 844)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.size.width()));
        PvThemeHost::instance().apply(false);
        CustomerFormPage page(*repositories, row.id, [](const QString &) {});
        page.resize(row.size);
        page.show();
        CustomerFormController &c = page.controller();
        ASSERT_TRUE(waitUntil([&] { return !c._loading; }));
        c.setAdvancedMode(true);
        if (!row.id) {
            c._vatCtrl.setText(QStringLiteral("BE0422222291"));
            runTask(c.onVatSettled());
        } else {
            runTask(c.refreshVerdict(false));
        }
        ASSERT_TRUE(waitUntil([&] { return !c._peppolSearching && !c._verdictLoading; }));
        QTest::qWait(50);
        pv::test::processEvents();

        EXPECT_EQ(page.scaffold()->phoneLayout(), row.size.width() < 768);
        const QStringList texts = shownTexts(&page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Statut et conformité")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Peppol & E-invoicing")));
        EXPECT_EQ(texts.contains(QStringLiteral("Sécurité")), row.id.has_value()) << "the security card only when editing";
        EXPECT_EQ(texts.contains(QStringLiteral("Historique des vérifications")), row.id.has_value());
        if (!row.id)
            EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Brasserie du Sablon SA"));
        else
            EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Boulangerie Dubois SRL"));
        shoot(page, QString::fromLatin1(row.name));
    }
}

TEST_F(CustomerFormScreens, OutOfAdvancedModeTheSideHoldsOnlyTheTags)
{
    CustomerFormPage page(*repositories, 1, [](const QString &) {});
    page.resize(1280, 800);
    page.show();
    CustomerFormController &c = page.controller();
    ASSERT_TRUE(waitUntil([&] { return !c._loading; }));
    c.setAdvancedMode(false);
    pv::test::processEvents();
    const QStringList texts = shownTexts(&page);
    for (const char *hidden : {"Statut et conformité", "Peppol & E-invoicing", "Sécurité", "Groupe"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden)));
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Tags")));
    EXPECT_FALSE(CustomerFormController::lastAdvancedMode());
    c.setAdvancedMode(true);
    EXPECT_TRUE(CustomerFormController::lastAdvancedMode()) << "the next form opens in the mode last chosen";
}

TEST_F(CustomerFormScreens, LoadErrorReplacesTheFormWithRetry)
{
    server.addFault("GET", QStringLiteral("/parties/form-meta"), StandinFault::answer(500, Json{{"message", "Panne du serveur."}}).times(1));
    CustomerFormPage page(*repositories, std::nullopt, [](const QString &) {});
    page.resize(1280, 800);
    page.show();
    CustomerFormController &c = page.controller();
    ASSERT_TRUE(waitUntil([&] { return c._error.has_value(); }));
    pv::test::processEvents();
    EXPECT_TRUE(page.scaffold()->errorShown());
    EXPECT_TRUE(shownTexts(&page).contains(QStringLiteral("Panne du serveur.")));
    c._error.reset();
    c._loading = true;
    runTask(c.load());
    EXPECT_FALSE(c._error);
    EXPECT_FALSE(c._loading);
}

} // namespace customer_form_screens_test
