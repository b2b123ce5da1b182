#include "app/routing/router.h"
#include "app/shell/page_host.h"
#include "app_composition_fixture.h"
#include "ui/components/auth.h"

#include <QLineEdit>
#include <QTest>

namespace pv::test {
namespace {

using SignInPageTest = AppCompositionFixture;

// Types into the field of the page shown, found by its name.
void type(QWidget *page, const char *field, const QString &text)
{
    auto *input = page->findChild<PvAuthTextField *>(QString::fromLatin1(field));
    ASSERT_NE(input, nullptr) << field;
    input->input()->setFocus();
    // The remembered address may be there already.
    input->input()->selectAll();
    QTest::keyClick(input->input(), Qt::Key_Delete);
    QTest::keyClicks(input->input(), text);
}

// A person signs in through the page the router shows, with and without a
// second factor, and lands on the dashboard; the password never reaches a
// location.
TEST_F(SignInPageTest, SignsInThroughTheLoginPage)
{
    Json secured = Json::object();
    secured["email"] = "sec@example.be";
    const qint64 securedId = server.addUser(secured, "pw-secure");
    server.requireTwoFactor(securedId, QStringLiteral("135790"), {});

    struct Row
    {
        const char *name;
        QString email;
        QString password;
        QString code; // empty: no second factor
    };
    const Row rows[] = {
        {"password only", QStringLiteral("an@example.be"), QStringLiteral("pw"), {}},
        {"with a second factor", QStringLiteral("sec@example.be"), QStringLiteral("pw-secure"),
         QStringLiteral("135790")},
    };
    QStringList locations;
    QObject::connect(app->router(), &Router::locationChanged,
                     [&](const QString &location) { locations << location; });
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (app->session().state() == SessionState::signedIn) {
            runTask(app->session().logout());
            settle();
        }
        ASSERT_EQ(app->pageHost()->shownLocation(), QStringLiteral("/login"));
        QWidget *page = app->pageHost()->page();
        type(page, "auth-login-email", row.email);
        type(page, "auth-login-password", row.password);
        QTest::keyClick(page->findChild<PvAuthTextField *>(QStringLiteral("auth-login-password"))->input(),
                        Qt::Key_Return);
        if (!row.code.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return app->pageHost()->shownLocation() == QStringLiteral("/two-factor-challenge"); }, 5000));
            QWidget *challenge = app->pageHost()->page();
            for (int i = 0; i < row.code.size(); ++i) {
                auto *box = challenge->findChild<QLineEdit *>(QStringLiteral("digit-%1").arg(i));
                ASSERT_NE(box, nullptr);
                QTest::keyClicks(box, row.code.mid(i, 1));
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->session().state() == SessionState::signedIn; }, 5000));
        settle();
        EXPECT_EQ(app->window().location(), QStringLiteral("/dashboard"));
        EXPECT_FALSE(app->window().location().contains(row.password));
    }
    EXPECT_TRUE(locations.contains(QStringLiteral("/two-factor-challenge")));
    EXPECT_FALSE(locations.join(QLatin1Char(' ')).contains(QStringLiteral("pw-secure")));
}

// A reset link's token leaves the location at once; the page still has it.
TEST_F(SignInPageTest, ResetLinkTokenLeavesTheLocation)
{
    app->window().navigate(QStringLiteral("/reset-password/tok-123456?email=an%40example.be"));
    settle();
    EXPECT_EQ(app->window().location(), QStringLiteral("/reset-password/link"));
    QWidget *page = app->pageHost()->page();
    ASSERT_EQ(page->objectName(), QStringLiteral("auth-reset-password-screen"));
    const auto fields = page->findChildren<PvAuthTextField *>();
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.first()->text(), QStringLiteral("an@example.be"));
}

} // namespace
} // namespace pv::test
