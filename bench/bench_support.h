#pragma once

// What the benchmarks that talk to the stand-in share: the stand-in in a child
// process of the benchmark itself (so that serving does not compete with the
// measured loop), and a driver that runs a task to its end on the event loop.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace pv::bench {

// The child started with "--standin-child" prints "<base url> <token>" once it listens.
struct Standin
{
    QProcess process;
    QString baseUrl;
    QString token;
};

inline Standin *&startedStandin()
{
    static Standin *started = nullptr;
    return started;
}

// Starts the child at the first call; `readyWithinMs` covers its seeding.
inline Standin &standin(int readyWithinMs)
{
    static Standin s;
    startedStandin() = &s;
    if (s.baseUrl.isEmpty() && s.process.state() == QProcess::NotRunning) {
        s.process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--standin-child")});
        s.process.waitForStarted(10000);
        s.process.waitForReadyRead(readyWithinMs);
        const QStringList parts = QString::fromUtf8(s.process.readLine()).trimmed().split(u' ');
        if (parts.size() == 2) {
            s.baseUrl = parts[0];
            s.token = parts[1];
        }
    }
    return s;
}

inline void stopStandin()
{
    Standin *started = startedStandin();
    if (started && started->process.state() != QProcess::NotRunning) {
        started->process.terminate();
        started->process.waitForFinished(5000);
    }
}

// The main of a benchmark with a stand-in child: the same program serves as
// the child (through `serve`) when started with "--standin-child".
template<typename Serve>
int mainWithStandin(int argc, char **argv, Serve serve)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--standin-child")
        return serve();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopStandin();
    return 0;
}

template<typename T>
T run(QCoro::Task<T> task)
{
    struct State
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    auto drive = [](QCoro::Task<T> t, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
    };
    auto driver = drive(std::move(task), state);
    // Without a time limit: processEvents with one ignores WaitForMoreEvents
    // and would spin the CPU that the measured work needs.
    while (!state->done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(*state->value);
}

inline void runVoid(QCoro::Task<void> task)
{
    auto wrap = [](QCoro::Task<void> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    };
    run(wrap(std::move(task)));
}

} // namespace pv::bench
