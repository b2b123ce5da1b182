#pragma once

#include "data/repositories/auth_repository.h"
#include "data/repositories/reference_repository.h"
#include "features/auth/auth_deps.h"
#include "features/auth/widgets/digit_code_input.h"
#include "support/signed_in_session.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace pv::test {

constexpr auto kCode = "482913";

// The stand-in with a second account that asks for a second factor, and the
// repositories the authentication screens call.
class AuthFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        Json user = Json::object();
        user["email"] = "sec@example.be";
        user["first_name"] = "Sam";
        securedId = server.addUser(user, "  pw with spaces ");
        server.requireTwoFactor(securedId, QString::fromLatin1(kCode), {QStringLiteral("RC-ONE"), QStringLiteral("RC-TWO")});
        authRepo = std::make_unique<AuthRepository>(*client);
        referenceRepo = std::make_unique<ReferenceRepository>(*client);
    }
    void TearDown() override
    {
        authRepo.reset();
        referenceRepo.reset();
        SignedInFixture::TearDown();
    }
    auth::AuthDeps deps() { return auth::AuthDeps{.auth = authRepo.get(), .session = session.get(), .reference = referenceRepo.get(), .prefs = prefs.get()}; }

    static void type(QLineEdit *input, const QString &text)
    {
        input->setFocus();
        input->clear();
        QTest::keyClicks(input, text);
    }
    // One digit per box, as a person types them.
    static void typeDigits(auth::DigitCodeInput *digits, const QString &code, int from = 0)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(digits->box(from + i), code.mid(i, 1));
    }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }

    std::unique_ptr<AuthRepository> authRepo;
    std::unique_ptr<ReferenceRepository> referenceRepo;
    qint64 securedId = 0;
};


} // namespace pv::test
