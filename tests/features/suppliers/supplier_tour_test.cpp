#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/common/party/party_form/party_form_demo_handle.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "features/suppliers/demo/supplier_tour.h"
#include "features/suppliers/form/supplier_form_controller.h"
#include "features/suppliers/form/supplier_form_page.h"
#include "features/suppliers/register_suppliers.h"
#include "standin_demo_seed.h"
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/navigation/page_registry.h"

#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::suppliers {

namespace {

// Stands where the tour engine stands: navigation opens the supplier form as
// the router would, created objects are recorded, and the clean-up at the end
// deletes them on the server as the engine does.
class SupplierTourHost : public demo::DemoTourHost
{
public:
    explicit SupplierTourHost(Repositories &repositories) : _repositories(repositories) {}

    void navigate(const QString &location) override
    {
        _location = location;
        page.reset();
        if (QUrl(location).path() == QLatin1String("/suppliers/create")) {
            page = std::make_unique<SupplierFormPage>(_repositories, std::nullopt, [this](const QString &to) { navigate(to); });
            page->resize(1280, 800);
            page->show();
        }
    }
    QString location() const override { return _location; }
    QObject *handleObject(const QString &name) const override { return demo::DemoHandleRegistry::find(name); }
    void toast(const QString &, bool, bool) override {}
    void trackCreated(const demo::DemoCreated &created) override { tracked.append(created); }
    Repositories *repositories() const override { return &_repositories; }
    QWidget *rootContext() const override { return page.get(); }

    QCoro::Task<void> cleanUp()
    {
        for (const demo::DemoCreated &created : std::as_const(tracked)) {
            auto removing = _repositories.suppliers->remove(created.id);
            co_await std::move(removing);
        }
    }

    QList<demo::DemoCreated> tracked;
    std::unique_ptr<SupplierFormPage> page;

private:
    Repositories &_repositories;
    QString _location;
};

} // namespace

class SupplierTour : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        client->setToken(server.issueToken(standinSeedDemo(server)));
        repos = std::make_unique<Repositories>(*client);
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        repos.reset();
        pv::test::processEvents();
    }
    static bool waitUntil(const std::function<bool()> &condition, int ms = 8000) { return QTest::qWaitFor(condition, ms); }
    int demoSuppliers()
    {
        int n = 0;
        for (const Json &row : server.collection(QStringLiteral("suppliers")).records())
            n += row.value("company", std::string()).find("(démo)") != std::string::npos ? 1 : 0;
        return n;
    }

    pv::test::FakeClock clock;
    std::unique_ptr<Repositories> repos;
};

TEST_F(SupplierTour, RunLeavesNoDemoSupplierBehindWhicheverButtonSaves)
{
    const demo::DemoTour &tour = createSupplierTour();
    ASSERT_EQ(tour.steps.size(), 8);
    const struct
    {
        const char *name;
        bool formButton;
    } rows[] = {{"the bubble's save", false}, {"the form's own save button", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SupplierTourHost host(*repos);
        const demo::DemoStepContext context(&host);
        host.navigate(QStringLiteral("/suppliers/create"));
        ASSERT_TRUE(waitUntil([&] { return !host.page->controller()._loading; }));
        const SupplierFormController &form = host.page->controller();

        const demo::DemoStep &vat = tour.steps[2];
        EXPECT_FALSE(vat.isDone(context));
        pv::test::runTask(vat.onNext(context));
        EXPECT_TRUE(vat.isDone(context)) << "VIES found the typed number";
        EXPECT_TRUE(supplierTourVatNumbers().contains(form.vatNorm()));
        EXPECT_FALSE(form._companyCtrl.text().isEmpty()) << "VIES filled the company";

        pv::test::runTask(tour.steps[3].onEnter(context));
        EXPECT_TRUE(form._companyCtrl.text().endsWith(QStringLiteral(" (démo)")));
        pv::test::runTask(tour.steps[4].onEnter(context));
        EXPECT_EQ(form._ibanCtrl.text(), QStringLiteral("BE68 5390 0754 7034"));

        const demo::DemoStep &save = tour.steps[5];
        pv::test::runTask(save.onEnter(context));
        EXPECT_FALSE(save.isDone(context));
        if (row.formButton) {
            PvButton *button = host.page->scaffold()->saveButton();
            ASSERT_TRUE(button);
            button->click();
            ASSERT_TRUE(waitUntil([&] { return save.isDone(context); }));
        } else {
            pv::test::runTask(save.onNext(context));
            EXPECT_TRUE(save.isDone(context));
        }
        ASSERT_EQ(host.tracked.size(), 1) << "recorded once for the clean-up";
        EXPECT_EQ(host.tracked.front().kind, demo::DemoCreatedKind::supplier);
        EXPECT_EQ(host.location(), QStringLiteral("/suppliers/%1").arg(host.tracked.front().id));
        const Json *stored = server.collection(QStringLiteral("suppliers")).find(host.tracked.front().id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->value("iban", std::string()), "BE68539007547034");
        EXPECT_EQ(demoSuppliers(), 1);

        pv::test::runTask(host.cleanUp());
        EXPECT_EQ(demoSuppliers(), 0);
    }
}

TEST_F(SupplierTour, PicksTheFirstNumberNoSupplierUsesAndIsRegistered)
{
    const demo::DemoTour &tour = createSupplierTour();
    const QStringList numbers = supplierTourVatNumbers();
    // Each row takes the number picked before: the next one comes.
    for (int taken = 0; taken < 2; ++taken) {
        SCOPED_TRACE(taken);
        SupplierTourHost host(*repos);
        const demo::DemoStepContext context(&host);
        host.navigate(QStringLiteral("/suppliers/create"));
        ASSERT_TRUE(waitUntil([&] { return !host.page->controller()._loading; }));
        pv::test::runTask(tour.steps[2].onNext(context));
        EXPECT_EQ(host.page->controller().vatNorm(), numbers[taken]);
        server.collection(QStringLiteral("suppliers")).create(Json{{"company", "Pris"}, {"vat_number", numbers[taken].toStdString()}});
    }
    PageRegistry registry;
    registerSuppliersPages(registry);
    bool found = false;
    for (const demo::DemoTour &registered : demo::DemoTourRegistry::all())
        found = found || registered.id == QLatin1String("create-supplier");
    EXPECT_TRUE(found);
}

TEST_F(SupplierTour, SaveStepFailsWithItsMessageAndRecordsNothing)
{
    const demo::DemoTour &tour = createSupplierTour();
    const struct
    {
        const char *name;
        bool formOpen;
        QString message;
    } rows[] = {
        {"no form", false, QStringLiteral("Le formulaire fournisseur n'est pas ouvert.")},
        {"refused save", true, QStringLiteral("Le fournisseur n'a pas pu être enregistré.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SupplierTourHost host(*repos);
        const demo::DemoStepContext context(&host);
        if (row.formOpen) {
            host.navigate(QStringLiteral("/suppliers/create"));
            ASSERT_TRUE(waitUntil([&] { return !host.page->controller()._loading; }));
            server.addFault("POST", QStringLiteral("/suppliers/full"), StandinFault::answer(422, Json{{"message", "Refusé"}}).times(1));
        }
        std::string message;
        try {
            auto task = tour.steps[5].onNext(context);
            // The wait for the form polls the clock: let it run out at once.
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(500ms); });
            ticker.start(5);
            pv::test::runTask(std::move(task));
        } catch (const std::exception &error) {
            message = error.what();
        }
        EXPECT_EQ(QString::fromStdString(message), row.message);
        EXPECT_TRUE(host.tracked.isEmpty());
        EXPECT_EQ(demoSuppliers(), 0);
    }
}

} // namespace pv::suppliers
