#include "core/process/process_state.h"
#include "core/local_zone.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace {

// Every test ends with the process-wide hooks, current instances and caches
// back at their start-up values, so tests run in any order and repeatedly.
class ProcessStateReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        pv::ProcessState::resetAll();
        // A simulated mouse move leaves the pointer where it went: parked far
        // off, it cannot hover the next test's widgets.
        QCursor::setPos(-10000, -10000);
    }
};

} // namespace

// Every test executable runs with a QApplication on the offscreen platform, so
// widgets, timers and sockets behave as in the application.
int main(int argc, char **argv)
{
    pv::pinLocalZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}
