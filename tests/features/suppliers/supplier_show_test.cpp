#include "data/repositories/repositories.h"
#include "data/repositories/transactions_repository.h"
#include "features/suppliers/register_suppliers.h"
#include "features/suppliers/supplier_show_controller.h"
#include "features/suppliers/supplier_show_page.h"
#include "standin_demo_seed.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/page_registry.h"
#include "ui/views/ops/ops_shared.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::suppliers {

class SupplierShow : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        client->setToken(server.issueToken(standinSeedDemo(server)));
        repos = std::make_unique<Repositories>(*client);
        window = std::make_unique<QWidget>();
        PvOverlayHost::of(window.get());
    }
    void TearDown() override
    {
        window.reset();
        pv::test::processEvents();
    }
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
};

TEST_F(SupplierShow, LoadStatesFollowTheAnswers)
{
    const struct
    {
        const char *name;
        qint64 id;
        std::optional<StandinFault> supplierFault;
        std::optional<StandinFault> detailFault;
        bool shown;
        std::optional<QString> error;
    } rows[] = {
        {"found", 1, std::nullopt, std::nullopt, true, std::nullopt},
        {"detail fails", 1, std::nullopt, StandinFault::answer(500, Json{{"message", "Panne"}}), true, std::nullopt},
        {"unknown supplier", 77, std::nullopt, std::nullopt, false, QStringLiteral("Ce fournisseur n'existe plus.")},
        {"server error", 1, StandinFault::answer(500, Json{{"message", "Erreur interne"}}), std::nullopt, false,
         QStringLiteral("Erreur interne")},
        {"dropped", 1, StandinFault::dropped(), std::nullopt, false,
         QStringLiteral("Connexion impossible. Vérifiez votre réseau.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        if (row.supplierFault)
            server.addFault("GET", QStringLiteral("/suppliers/{id}"), *row.supplierFault);
        if (row.detailFault)
            server.addFault("GET", QStringLiteral("/suppliers/{id}/detail"), *row.detailFault);
        SupplierShowController show(*repos, window.get(), row.id);
        EXPECT_TRUE(show.loading());
        run(show.load());
        EXPECT_FALSE(show.loading());
        EXPECT_EQ(show.supplier().has_value(), row.shown);
        EXPECT_EQ(show.error(), row.error);
        if (row.shown) {
            EXPECT_TRUE(show.hasDetail());
            EXPECT_EQ(show.detail().stats.purchasesCount, 0);
        }
    }
}

TEST_F(SupplierShow, DefaultsShowTheirNamesOrTheirIds)
{
    SupplierShowController show(*repos, window.get(), 1);
    run(show.load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return show.paymentTypeText() != QLatin1String("#2"); }, 3000));
    EXPECT_EQ(show.paymentTypeText(), QStringLiteral("Espèces"));
    QTest::qWait(200);
    // The category list does not know 999.
    EXPECT_EQ(show.purchaseCategoryText(), QStringLiteral("#999"));

    // Without defaults, nothing is asked and nothing is defined.
    const size_t types = server.journalFor("GET", QStringLiteral("/payment-types")).size();
    SupplierShowController plain(*repos, window.get(), 2);
    run(plain.load());
    QTest::qWait(100);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/payment-types")).size(), types);
    EXPECT_EQ(plain.paymentTypeText(), QStringLiteral("(Non défini)"));
    EXPECT_EQ(plain.purchaseCategoryText(), QStringLiteral("(Non défini)"));
}

TEST_F(SupplierShow, TransactionsLoadOnceAndKeepThoseOfTheSuppliersDocuments)
{
    serve("GET", QStringLiteral("/suppliers/{id}/detail"),
          Json{{"stats", Json::object()},
               {"documents", Json::array({Json{{"id", 501}, {"document_number", "A-2026-0001"}},
                                          Json{{"id", 502}, {"document_number", "A-2026-0002"}}})}});
    serve("GET", QStringLiteral("/transactions"),
          Json{{"data", Json::array({Json{{"id", 1}, {"amount", 100}, {"document_id", 501}},
                                     Json{{"id", 2}, {"amount", 50}, {"document_number", "A-2026-0002"}},
                                     Json{{"id", 3}, {"amount", 70}, {"document_id", 999}},
                                     Json{{"id", 4}, {"amount", 10}}})}});
    SupplierShowController show(*repos, window.get(), 1);
    run(show.load());
    EXPECT_TRUE(show.transactionsLoading());
    run(show.loadTransactions());
    ASSERT_TRUE(show.transactions());
    QList<qint64> ids;
    for (const Transaction &tx : *show.transactions())
        ids.append(tx.id);
    EXPECT_EQ(ids, (QList<qint64>{1, 2}));
    const auto sent = server.journalFor("GET", QStringLiteral("/transactions"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryOf(sent.front()), QStringLiteral("per_page=500&supplier_id=1"));
    // Loaded once for the life of the page.
    show.setTab(2);
    run(show.loadTransactions());
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/transactions")).size(), 1u);
}

TEST_F(SupplierShow, PageByRoutePngs)
{
    PvFonts::loadBundled();
    Repositories::provideAtRoot(repos.get());
    PageRegistry registry;
    registerSuppliersPages(registry);
    QDir().mkpath(QStringLiteral("shots/suppliers"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(size.width());
            QWidget host;
            PvOverlayHost::of(&host);
            host.resize(size);
            const PageFactory *factory = registry.page(QStringLiteral("/suppliers/:id"));
            ASSERT_NE(factory, nullptr);
            QWidget *page = (*factory)(PageRequest{QStringLiteral("/suppliers/1"), {{QStringLiteral("id"), "1"}}, {}});
            auto *show = qobject_cast<SupplierShowPage *>(page);
            ASSERT_NE(show, nullptr);
            page->setParent(&host);
            page->resize(size);
            host.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !show->controller()->loading(); }, 5000));
            QTest::qWait(300);
            EXPECT_TRUE(show->controller()->supplier());
            EXPECT_TRUE(host.grab().toImage().save(
                QStringLiteral("shots/suppliers/page_%1_%2.png")
                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
    Repositories::provideAtRoot(nullptr);
}

} // namespace pv::suppliers

namespace pv::suppliers {

TEST_F(SupplierShow, TransactionsRouteServesOnlyThePartyNamed)
{
    StandinCollection &ledger = server.collection(QStringLiteral("transactions"));
    ledger.insert(Json{{"id", 901}, {"amount_paid", 10.0}, {"supplier_id", 1}});
    ledger.insert(Json{{"id", 902}, {"amount_paid", 20.0}, {"supplier_id", 2}});
    ledger.insert(Json{{"id", 903}, {"amount_paid", 30.0}, {"customer_id", 1}});
    ledger.insert(Json{{"id", 904}, {"amount_paid", 40.0}});
    const struct
    {
        const char *name;
        Json extra;
        QList<qint64> expected; // among the rows above
    } rows[] = {
        {"supplier 1", Json{{"supplier_id", 1}}, {901}},
        {"supplier 3 has none", Json{{"supplier_id", 3}}, {}},
        {"customer 1", Json{{"customer_id", 1}}, {903}},
        {"no party: the whole ledger", Json::object(), {901, 902, 903, 904}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TransactionsRepository::ListArgs args;
        args.perPage = 500;
        args.extra = row.extra;
        const auto page = run(repos->transactions->list(args));
        QList<qint64> ids;
        for (const Transaction &tx : page.items)
            if (tx.id >= 901 && tx.id <= 904)
                ids.append(tx.id);
        EXPECT_EQ(ids, row.expected);
        if (!row.extra.empty()) {
            // Every row of that party in the ledger, and nothing of another one.
            const auto key = row.extra.begin().key();
            const qint64 wanted = row.extra.begin().value().get<qint64>();
            qsizetype named = 0;
            for (const Json &record : ledger.records())
                named += record.value(key, qint64(0)) == wanted ? 1 : 0;
            EXPECT_EQ(qsizetype(page.items.size()), named) << "nothing of another party";
        }
    }
}

} // namespace pv::suppliers

namespace pv::suppliers {

TEST_F(SupplierShow, DeletionAsksFirstAndReportsRefusals)
{
    const struct
    {
        const char *name;
        bool yes;
        std::optional<StandinFault> fault;
        size_t deletes;
        bool gone;
        std::optional<QString> toast;
    } rows[] = {
        {"cancelled", false, std::nullopt, 0, false, std::nullopt},
        {"refused with success false", true, StandinFault::answer(200, Json{{"success", false}, {"message", "Fournisseur utilisé"}}), 1,
         false, QStringLiteral("Fournisseur utilisé")},
        {"server error", true, StandinFault::answer(500, Json{{"message", "Panne"}}), 1, false, QStringLiteral("Panne")},
        {"deleted", true, std::nullopt, 1, true, QStringLiteral("Fournisseur supprimé avec succès.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        server.clearFaults();
        if (row.fault)
            server.addFault("DELETE", QStringLiteral("/suppliers/{id}"), *row.fault);
        SupplierShowController show(*repos, window.get(), 2);
        std::optional<QString> said;
        QObject::connect(&show, &SupplierShowController::toast, &show, [&said](const QString &m, bool) { said = m; });
        const bool yes = row.yes;
        const bool gone = run(show.remove([yes]() -> QCoro::Task<bool> { co_return yes; }));
        EXPECT_EQ(gone, row.gone);
        EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/suppliers/{id}")).size(), row.deletes);
        EXPECT_EQ(said, row.toast);
        EXPECT_EQ(server.collection(QStringLiteral("suppliers")).find(2) == nullptr, row.gone);
    }
}

TEST_F(SupplierShow, MenuOffersOnlyWhatTheSupplierHas)
{
    const struct
    {
        const char *name;
        Json changes;
        QStringList labels; // "-" for the divider
    } rows[] = {
        {"website and e-mail", Json{{"website", "bois.be"}, {"email", "a@bois.be"}},
         {QStringLiteral("Site web"), QStringLiteral("Envoyer un e-mail"), QStringLiteral("-"), QStringLiteral("Supprimer")}},
        {"neither", Json{{"website", nullptr}, {"email", nullptr}}, {QStringLiteral("-"), QStringLiteral("Supprimer")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.collection(QStringLiteral("suppliers")).update(3, row.changes);
        SupplierShowController show(*repos, window.get(), 3);
        run(show.load());
        QStringList labels;
        for (const PvMenuEntry &entry : show.menuEntries({}))
            labels << (std::holds_alternative<PvMenuItem>(entry) ? std::get<PvMenuItem>(entry).label : QStringLiteral("-"));
        EXPECT_EQ(labels, row.labels);
    }
    const struct
    {
        QString stored;
        QString opened;
    } sites[] = {
        {QStringLiteral("www.bois.be"), QStringLiteral("https://www.bois.be")},
        {QStringLiteral("http://bois.be"), QStringLiteral("http://bois.be")},
        {QStringLiteral(" https://bois.be "), QStringLiteral("https://bois.be")},
    };
    for (const auto &site : sites) {
        SCOPED_TRACE(site.stored.toStdString());
        EXPECT_EQ(SupplierShowController::websiteAddress(site.stored), site.opened);
    }
}

} // namespace pv::suppliers
