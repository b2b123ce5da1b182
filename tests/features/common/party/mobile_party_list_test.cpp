#include "data/repositories/customers_repository.h"
#include "features/common/party/list/mobile_party_list.h"
#include "features/common/party/list/mobile_party_list_state.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using pv::test::runTask;

namespace mobile_party_list_test {

PartyRow rowOf(const Customer &c)
{
    PartyRow r;
    r.id = c.id;
    r.name = c.displayName;
    r.city = c.city;
    r.email = c.email;
    r.identification = c.vatNumber;
    return r;
}

class MobilePartyListTest : public ::testing::Test, protected pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        Json user = Json::object();
        user["email"] = "phone@example.be";
        signIn(user);
        repo = std::make_unique<CustomersRepository>(*client);
    }
    void seed(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Json c = Json::object();
            c["display_name"] = QStringLiteral("Client %1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            c["city"] = i % 2 ? "Namur" : "Liège";
            c["vat_number"] = QStringLiteral("BE 0%1.456.789").arg(100 + i).toStdString();
            server.collection(QStringLiteral("customers")).insert(c);
        }
    }
    std::unique_ptr<MobilePartyListState> make()
    {
        MobilePartyListState::Operations ops;
        CustomersRepository *r = repo.get();
        ops.fetch = [r](QString query, int page) -> QCoro::Task<QList<PartyRow>> {
            CustomerListOptions o;
            if (!query.trimmed().isEmpty())
                o.search = query.trimmed();
            o.page = page;
            o.perPage = MobilePartyListState::kPageSize;
            auto answer = co_await r->list(o);
            QList<PartyRow> rows;
            for (const Customer &c : answer.items)
                rows.append(rowOf(c));
            co_return rows;
        };
        ops.onDelete = [this](QList<PartyRow> rows) -> QCoro::Task<void> {
            deleteAsked = int(rows.size());
            co_return; // the user refused the confirmation
        };
        ops.share = [this](QByteArray bytes, QString name) -> QCoro::Task<void> {
            shared = bytes;
            sharedName = name;
            co_return;
        };
        ops.haptic = [this](PartyHaptic h) { haptics.append(h); };
        return std::make_unique<MobilePartyListState>(QStringLiteral("customers"), ops);
    }
    size_t pageLoads() const { return count("GET", QStringLiteral("/customers")); }
    void settle(pv::test::FakeClock &clock, int ms)
    {
        clock.advance(std::chrono::milliseconds(ms));
        pv::test::FakeClock::settle();
    }

    std::unique_ptr<CustomersRepository> repo;
    int deleteAsked = -1;
    QByteArray shared;
    QString sharedName;
    QList<PartyHaptic> haptics;
};

TEST_F(MobilePartyListTest, LoadsPageByPageUntilAShortPage)
{
    struct Row
    {
        int seeded;
        std::vector<int> sizesAfterEachScroll;
        size_t loads;
    };
    for (const Row &row : std::vector<Row>{{25, {20, 25, 25}, 2}, {20, {20, 20, 20}, 2}, {19, {19, 19}, 1}}) {
        SCOPED_TRACE(row.seeded);
        server.collection(QStringLiteral("customers")).clear();
        server.clearJournal();
        seed(row.seeded);
        auto list = make();
        runTask(list->load(true));
        for (size_t i = 0; i < row.sizesAfterEachScroll.size(); ++i) {
            EXPECT_EQ(list->rows().size(), row.sizesAfterEachScroll[i]) << i;
            list->scrolledTo(1000 - 400, 1000);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !list->loading(); }, 2000));
        }
        EXPECT_EQ(pageLoads(), row.loads);
        EXPECT_FALSE(list->hasMore());
    }
}

TEST_F(MobilePartyListTest, TypingFiltersAtOnceAndSearchesAfterAPause)
{
    pv::test::FakeClock clock;
    seed(12);
    auto list = make();
    runTask(list->load(true));
    const size_t before = pageLoads();
    for (const char *typed : {"n", "na", "nam", " NAMUR "}) {
        list->type(QString::fromLatin1(typed));
        settle(clock, 200);
    }
    EXPECT_EQ(list->shownRows().size(), 6); // the odd ones live in Namur
    EXPECT_EQ(pageLoads(), before);
    settle(clock, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageLoads() == before + 1 && !list->loading(); }, 3000));
    EXPECT_EQ(list->query(), QStringLiteral(" NAMUR "));

    struct Row
    {
        const char *typed;
        qsizetype shown;
    };
    // Identification typed without its dots: from three characters only.
    // The rows come from the server's "namur" search; check the local match directly.
    PartyRow probe;
    probe.name = QStringLiteral("X");
    probe.identification = QStringLiteral("BE 01.05");
    for (const Row &r : {Row{"be0105", 1}, Row{"010", 1}, Row{"10", 0}, Row{"zz", 0}, Row{"x 01.05", 1}}) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(partyRowShown(probe, QString::fromUtf8(r.typed)), r.shown == 1);
    }
}

TEST_F(MobilePartyListTest, TheFooterTellsEmptyFromNoResult)
{
    int added = 0;
    auto list = make();
    runTask(list->load(true));
    EXPECT_EQ(list->footerState(), QStringLiteral("empty"));
    seed(2);
    runTask(list->load(true));
    EXPECT_EQ(list->footerState(), QString());
    list->type(QStringLiteral("zzz")); // hides every loaded row at once
    EXPECT_EQ(list->footerState(), QStringLiteral("noResult"));
    MobilePartyListState::Operations ops;
    ops.onAdd = [&added] { ++added; };
    MobilePartyListState bare(QStringLiteral("suppliers"), ops);
    bare.add();
    EXPECT_EQ(added, 1);
}

TEST_F(MobilePartyListTest, APageLoadOvertakenByAResetIsDropped)
{
    pv::test::FakeClock clock;
    seed(30);
    auto list = make();
    runTask(list->load(true));
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(400);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/customers"), slow);
    list->scrolledTo(600, 1000); // page 2, slow
    list->type(QStringLiteral("Client 03"));
    settle(clock, 350);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->loading(); }, 3000));
    QTest::qWait(600);
    ASSERT_EQ(list->rows().size(), 1);
    EXPECT_EQ(list->rows().first().name, QStringLiteral("Client 03"));
}

TEST_F(MobilePartyListTest, SelectionExportAndDelete)
{
    seed(3);
    auto list = make();
    runTask(list->load(true));
    const QList<PartyRow> rows = list->rows();
    list->longPress(rows[0]);
    EXPECT_TRUE(list->selecting());
    EXPECT_TRUE(list->selectAllOffered());
    list->tap(rows[1]);
    list->selectAllShown();
    EXPECT_FALSE(list->selectAllOffered());
    EXPECT_EQ(list->selection().size(), 3);
    list->tap(rows[2]); // toggles off in selection mode
    runTask(list->exportRows(list->selectedRows()));
    EXPECT_EQ(sharedName, QStringLiteral("customers.csv"));
    EXPECT_TRUE(shared.startsWith("\xEF\xBB\xBFNom;TVA;Email;T\xC3\xA9l\xC3\xA9phone;Ville;Pays\n\"Client 01\";\"BE 0101.456.789\";\"\";"));
    EXPECT_EQ(shared.count('\n'), 3);
    const size_t before = pageLoads();
    runTask(list->deleteSelection());
    EXPECT_EQ(deleteAsked, 2);
    EXPECT_FALSE(list->selecting());
    EXPECT_EQ(pageLoads(), before + 1); // a refused confirmation still reloads from page 1
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(haptics.first(), PartyHaptic::medium);
}

// The phone list, light and dark, narrow and wide, with a selection, as PNG
// files beside the test executable (gallery_partykit/).
TEST_F(MobilePartyListTest, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    const char *names[] = {"Boulangerie Dupont", "Garage Lambert SRL", "Studio Peeters", "Cabinet Janssens",
                           "Ferme des Saules", "Brasserie du Parc", "Atelier Lune", "Café Central"};
    const char *cities[] = {"Namur", "Liège", "Gent", "Leuven", "Wavre", "Mons", "Lille", "Luxembourg"};
    const char *countries[] = {"BE", "BE", "BE", "BE", "BE", "BE", "FR", "LU"};
    for (int i = 0; i < 8; ++i) {
        Json c = Json::object();
        c["display_name"] = names[i];
        c["city"] = cities[i];
        c["vat_number"] = std::string(countries[i]) + "0" + std::to_string(123456780 + i);
        server.collection(QStringLiteral("customers")).insert(c);
    }
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            auto list = make();
            runTask(list->load(true));
            MobilePartyList view(QStringLiteral("Clients"), list.get());
            view.setAutoFillBackground(true);
            QPalette pal = view.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            view.setPalette(pal);
            view.resize(size);
            view.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(view.rowCount(), 8);
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(view.grab().save(QDir(folder).filePath(QStringLiteral("phone_party_list") + suffix + QStringLiteral(".png"))));
            list->longPress(list->rows()[1]);
            list->tap(list->rows()[3]);
            QCoreApplication::processEvents();
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("phone_party_list_selection") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace mobile_party_list_test
