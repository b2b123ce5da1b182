#pragma once

#include "data/repositories/repositories.h"
#include "features/questionnaire/quiz_controller.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QTest>
#include <functional>
#include <memory>

namespace pv::test {

// The stand-in with its sign-up routes, the registry on it, a session and a
// questionnaire controller whose debouncers run on a fake clock.
class QuizFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        repos = std::make_unique<Repositories>(*client);
        controller = std::make_unique<questionnaire::QuizController>(*repos, std::nullopt, session.get());
    }
    void TearDown() override
    {
        controller.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }
    void loadReference() { runTask(controller->loadReferenceData()); }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }
    // Moves the fake clock past a debouncer's delay and lets its request start.
    void elapse(std::chrono::milliseconds by)
    {
        clock.advance(by);
        FakeClock::settle();
    }
    void setData(const std::function<void(questionnaire::QuizData &)> &change) { controller->update(change); }

    FakeClock clock;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<questionnaire::QuizController> controller;
};

} // namespace pv::test
