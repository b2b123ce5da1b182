#pragma once

#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/customers/form/customer_form_controller.h"
#include "standin_customer_form_routes.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace pv::test {

using pv::test::runTask;

// The stand-in on loopback, a signed-in client, the repositories and a fake
// clock (the form's timers), with helpers to open a form and read the journal.
class CustomerFormFixture : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        installCustomerFormRoutes(server);
        signIn(Json{{"email", "an@example.be"}, {"first_name", "An"}});
        repositories = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        form.reset();
        repositories.reset();
        processEvents();
    }

    static bool waitUntil(const std::function<bool()> &condition, int ms = 8000) { return QTest::qWaitFor(condition, ms); }

    // A form, started and loaded.
    customers::CustomerFormController &open(std::optional<qint64> id = std::nullopt)
    {
        form = std::make_unique<customers::CustomerFormController>(*repositories, id);
        form->go = [this](const QString &location) { went.append(location); };
        QObject::connect(form.get(), &customers::CustomerFormController::toast, form.get(),
                         [this](const QString &message, PvToastType type, int ms) { toasts.append({message, type, ms}); });
        form->start();
        EXPECT_TRUE(waitUntil([this] { return !form->_loading || form->_error; }));
        return *form;
    }

    // Position of the first request on `path` in the journal, -1 when none.
    long indexOf(const QByteArray &method, const QString &path) const
    {
        const auto &journal = server.journal();
        for (size_t i = 0; i < journal.size(); ++i)
            if (journal[i].method == method && QString::fromUtf8(journal[i].path) == path)
                return long(i);
        return -1;
    }
    Json lastBody(const QByteArray &method, const QString &path) const
    {
        const auto entries = server.journalFor(method, path);
        return entries.empty() ? Json() : Json::parse(entries.back().body.toStdString());
    }

    struct Toast
    {
        QString message;
        PvToastType type;
        int ms;
    };

    FakeClock clock;
    std::unique_ptr<Repositories> repositories;
    std::unique_ptr<customers::CustomerFormController> form;
    QStringList went;
    QList<Toast> toasts;
};

} // namespace pv::test
