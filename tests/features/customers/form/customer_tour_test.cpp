#include "customer_form_fixture.h"

#include "features/common/demo/demo_handle_registry.h"
#include "features/customers/demo/customer_tour.h"
#include "features/customers/form/customer_form_page.h"
#include "features/common/party/party_form/party_form_demo_handle.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QUrl>

using namespace pv;
using namespace pv::customers;
using namespace pv::party;
using namespace std::chrono_literals;
using pv::test::CustomerFormFixture;
using pv::test::runTask;

namespace customer_tour_test {

// Stands where the tour engine stands: navigation opens the customer form
// as the router would, created objects are recorded, and the clean-up at the
// end deletes them on the server as the engine does.
class TourHost : public demo::DemoTourHost
{
public:
    TourHost(Repositories &repositories) : _repositories(repositories) {}

    void navigate(const QString &location) override
    {
        _location = location;
        page.reset();
        if (QUrl(location).path() == QLatin1String("/customers/create")) {
            page = std::make_unique<CustomerFormPage>(_repositories, std::nullopt, [this](const QString &to) { navigate(to); });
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
            auto removing = _repositories.customers->remove(created.id);
            co_await std::move(removing);
        }
    }

    QList<demo::DemoCreated> tracked;
    std::unique_ptr<CustomerFormPage> page;

private:
    Repositories &_repositories;
    QString _location;
};

class CustomerTour : public CustomerFormFixture
{
protected:
    int demoCustomers()
    {
        int n = 0;
        for (const Json &row : server.collection(QStringLiteral("customers")).records())
            n += row.value("company", std::string()).find("(démo)") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(CustomerTour, LeavesNoDemoCustomerBehindWhicheverButtonSaves)
{
    PvMotion::setReduced(true);
    const demo::DemoTour &tour = createCustomerTour();
    ASSERT_EQ(tour.steps.size(), 9);
    struct Row
    {
        const char *name;
        bool formButton;
    };
    const Row rows[] = {{"the bubble's save", false}, {"the form's own save button", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TourHost host(*repositories);
        const demo::DemoStepContext context(&host);
        host.navigate(QStringLiteral("/customers/create"));
        ASSERT_TRUE(waitUntil([&] { return !host.page->controller()._loading; }));

        const demo::DemoStep &vat = tour.steps[3];
        EXPECT_FALSE(vat.isDone(context));
        runTask(vat.onNext(context));
        EXPECT_TRUE(vat.isDone(context)) << "VIES found the typed number";
        const CustomerFormController &form = host.page->controller();
        EXPECT_TRUE(tourVatNumbers().contains(form.vatNorm()));

        runTask(tour.steps[4].onEnter(context));
        EXPECT_TRUE(form._companyCtrl.text().endsWith(QStringLiteral(" (démo)")));

        const demo::DemoStep &save = tour.steps[6];
        runTask(save.onEnter(context));
        EXPECT_FALSE(save.isDone(context));
        if (row.formButton) {
            PvButton *button = host.page->scaffold()->saveButton();
            ASSERT_TRUE(button);
            button->click();
            ASSERT_TRUE(waitUntil([&] { return save.isDone(context); }));
        } else {
            runTask(save.onNext(context));
            EXPECT_TRUE(save.isDone(context));
        }
        ASSERT_EQ(host.tracked.size(), 1) << "recorded once for the clean-up";
        EXPECT_EQ(host.tracked.front().kind, demo::DemoCreatedKind::customer);
        EXPECT_EQ(host.location(), QStringLiteral("/customers/%1").arg(host.tracked.front().id));
        EXPECT_EQ(demoCustomers(), 1);

        runTask(host.cleanUp());
        EXPECT_EQ(demoCustomers(), 0);
    }
}

TEST_F(CustomerTour, PicksTheFirstNumberNoCustomerUses)
{
    const QStringList four = tourVatNumbers();
    struct Row
    {
        const char *name;
        QStringList stored;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"none used", {}, four[0]},
        {"first stored with dots and lower case", {QStringLiteral("be 0411.111.140"), QString()}, four[1]},
        {"three used", {four[0], four[1], QStringLiteral("BE-0433-333-345")}, four[3]},
        {"all used", four, four[0]},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(firstUnusedVat(four, row.stored), row.expected);
    }
}

TEST_F(CustomerTour, CompanyNameCarriesOneDemoMark)
{
    struct Row
    {
        const char *current;
        const char *expected;
    };
    const Row rows[] = {
        {"Brasserie du Sablon SA", "Brasserie du Sablon SA (démo)"},
        {"Brasserie du Sablon SA (démo)", "Brasserie du Sablon SA (démo)"},
        {"  (démo) Atelier (démo) ", "Atelier (démo)"},
        {"   ", "Client de démonstration (démo)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.current);
        EXPECT_EQ(taggedCompanyName(QString::fromUtf8(row.current), QStringLiteral("Client de démonstration")),
                  QString::fromUtf8(row.expected));
    }
}

TEST_F(CustomerTour, StepsFailWithTheirMessageWhenNoFormIsOpen)
{
    TourHost host(*repositories);
    const demo::DemoStepContext context(&host);
    const demo::DemoTour &tour = createCustomerTour();
    // The wait for the form polls the clock: let it run out at once.
    std::string message;
    try {
        auto task = tour.steps[6].onNext(context);
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(500ms); });
        ticker.start(5);
        runTask(std::move(task));
    } catch (const std::exception &error) {
        message = error.what();
    }
    EXPECT_EQ(QString::fromStdString(message), QStringLiteral("Le formulaire client n'est pas ouvert."));
    EXPECT_TRUE(host.tracked.isEmpty());
}

TEST_F(CustomerTour, CompletionTestsReadThePathOnly)
{
    TourHost host(*repositories);
    const demo::DemoStepContext context(&host);
    const demo::DemoTour &tour = createCustomerTour();
    host.navigate(QStringLiteral("/customers?search=x"));
    EXPECT_TRUE(tour.steps[0].isDone(context));
    EXPECT_FALSE(tour.steps[1].isDone(context));
    host.navigate(QStringLiteral("/customers/create?from=tour"));
    EXPECT_TRUE(tour.steps[1].isDone(context));
    EXPECT_FALSE(tour.steps[6].isDone(context));
}

} // namespace customer_tour_test
