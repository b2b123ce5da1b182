#include "ui/components/component_test_support.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_transfer_types.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/files/save_files.h"
#include "ui/views/export/export_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pv::test {
namespace {

QCoro::Task<std::optional<QString>> answerPath(std::optional<QString> path)
{
    co_return path;
}

// Counts how often the runner's task completed.
struct Done
{
    int completions = 0;
};

QCoro::Task<void> watch(QCoro::Task<void> task, std::shared_ptr<Done> done)
{
    co_await std::move(task);
    ++done->completions;
}

std::shared_ptr<Done> started(QCoro::Task<void> task)
{
    auto done = std::make_shared<Done>();
    (void)watch(std::move(task), done);
    return done;
}

// A job the test scripts: a list of answers, one per try.
struct ScriptedJob
{
    std::vector<std::function<PvExportResult()>> answers;
    int calls = 0;
    std::vector<qint64> callTimes;
};

QCoro::Task<PvExportResult> answerOf(std::shared_ptr<ScriptedJob> job)
{
    job->callTimes.push_back(Clock::instance().nowMs());
    const int i = job->calls++;
    const auto answer = job->answers.at(std::min<size_t>(i, job->answers.size() - 1));
    co_return answer();
}

PvExportJob jobOf(std::shared_ptr<ScriptedJob> job)
{
    return [job] { return answerOf(job); };
}

std::function<PvExportResult()> busy(int retryAfter)
{
    return [retryAfter]() -> PvExportResult { throw PvExportBusy(retryAfter); };
}

std::function<PvExportResult()> file(const QString &name)
{
    return [name] { return PvExportResult{QByteArray("a;b\n1;2\n"), name, QStringLiteral("text/csv")}; };
}

class ExportTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        pvSetSaveDialog([this](PvSaveRequest request) {
            asked.push_back(request);
            return answerPath(cancelSave ? std::nullopt : std::optional<QString>(dir.filePath(request.suggestedName)));
        });
    }
    void TearDown() override
    {
        pvSetSaveDialog(nullptr);
        WindowTest::TearDown();
    }
    PvExportDialog *dialog() const { return top() ? top()->findChild<PvExportDialog *>() : nullptr; }

    FakeClock clock;
    QTemporaryDir dir;
    std::vector<PvSaveRequest> asked;
    bool cancelSave = false;
};

TEST_F(ExportTest, ABusyServerAnsweredThirtyTimesEndsBusyWithClampedWaits)
{
    auto job = std::make_shared<ScriptedJob>();
    // Delays below 1 s wait 1 s, above 30 s wait 30 s.
    for (int i = 0; i < 30; ++i)
        job->answers.push_back(busy(i % 3 == 0 ? 0 : i % 3 == 1 ? 90 : 5));
    const qint64 start = clock.nowMs();
    auto done = started(runPvExport(window.get(), jobOf(job), PvExportFormat::csv));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->status(),
              QStringLiteral("Le serveur termine un autre export, nouvel essai dans quelques secondes…"));
    for (int i = 0; i < 40 && dialog()->state() == PvExportDialog::State::running; ++i)
        clock.advance(std::chrono::seconds(30));
    ASSERT_EQ(dialog()->state(), PvExportDialog::State::failed);
    EXPECT_EQ(dialog()->error(), QStringLiteral("busy"));
    EXPECT_EQ(job->calls, 30);
    // Each try waited its clamped delay after the previous busy answer.
    const qint64 waits[] = {1000, 30000, 5000};
    for (int i = 1; i < 30; ++i)
        EXPECT_EQ(job->callTimes.at(i) - job->callTimes.at(i - 1), waits[(i - 1) % 3]) << i;
    EXPECT_GE(clock.nowMs() - start, 10 * (1000 + 30000 + 5000));
    EXPECT_TRUE(dialog()->shownTexts().contains(
        QStringLiteral("Le fichier n'a pas pu être généré. Réessayez dans un instant. (busy)")));
    EXPECT_TRUE(asked.empty());

    // "Fermer" ends the runner.
    click(dialog()->button(QStringLiteral("close")));
    EXPECT_EQ(done->completions, 1);
}

TEST_F(ExportTest, SuccessSavesUnderASafeNameAndRetryStartsAgain)
{
    auto job = std::make_shared<ScriptedJob>();
    job->answers = {[]() -> PvExportResult { throw ApiException(500, QStringLiteral("Export impossible.")); },
                    busy(2), file(QStringLiteral("../../etc/Relevé juin.csv"))};
    auto done = started(runPvExport(window.get(), jobOf(job), PvExportFormat::pdf, {QStringLiteral("Astuce")}));
    settle();
    ASSERT_EQ(dialog()->state(), PvExportDialog::State::failed);
    EXPECT_EQ(dialog()->error(), QStringLiteral("Export impossible."));
    EXPECT_FALSE(dialog()->tipsRotating());

    click(dialog()->button(QStringLiteral("retry")));
    EXPECT_EQ(dialog()->state(), PvExportDialog::State::running);
    clock.advance(std::chrono::seconds(2));
    ASSERT_EQ(dialog()->state(), PvExportDialog::State::done);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().suggestedName, QStringLiteral("Relevé juin.csv"));
    EXPECT_EQ(asked.front().typeLabel, QStringLiteral("CSV"));
    QFile saved(dir.filePath(QStringLiteral("Relevé juin.csv")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("a;b\n1;2\n"));
    EXPECT_FALSE(dialog()->offlineCopyTime());
    EXPECT_EQ(done->completions, 0);
}

TEST_F(ExportTest, ACancelledSaveDialogClosesWithoutAMessage)
{
    cancelSave = true;
    auto job = std::make_shared<ScriptedJob>();
    job->answers = {file(QStringLiteral("x.csv"))};
    auto done = started(runPvExport(window.get(), jobOf(job), PvExportFormat::csv));
    settle();
    EXPECT_EQ(done->completions, 1);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(ExportTest, OfflineNoteOnlyForAStoredCopy)
{
    auto job = std::make_shared<ScriptedJob>();
    const QDateTime stored = clock.now().addDays(-1);
    job->answers = {[stored] {
        return PvExportResult{QByteArray("%PDF"), QStringLiteral("a.pdf"), QStringLiteral("application/pdf"), stored};
    }};
    started(runPvExport(window.get(), jobOf(job), PvExportFormat::pdf));
    settle();
    ASSERT_EQ(dialog()->state(), PvExportDialog::State::done);
    ASSERT_TRUE(dialog()->offlineCopyTime());
    EXPECT_EQ(*dialog()->offlineCopyTime(), stored);
    click(dialog()->button(QStringLiteral("close")));

    // The next run's fresh file carries no note from the earlier copy.
    job->answers = {file(QStringLiteral("b.csv"))};
    started(runPvExport(window.get(), jobOf(job), PvExportFormat::csv));
    settle();
    ASSERT_EQ(dialog()->state(), PvExportDialog::State::done);
    EXPECT_FALSE(dialog()->offlineCopyTime());
}

TEST_F(ExportTest, TipsRotateEveryThreeAndAHalfSecondsWhileRunning)
{
    auto job = std::make_shared<ScriptedJob>();
    job->answers = {busy(30)};
    started(runPvExport(window.get(), jobOf(job), PvExportFormat::csv, {QStringLiteral("Un"), QStringLiteral("Deux")}));
    settle();
    EXPECT_EQ(dialog()->tipIndex(), 0);
    clock.advance(std::chrono::milliseconds(3500));
    EXPECT_FALSE(dialog()->tipVisible());
    clock.advance(std::chrono::milliseconds(220));
    EXPECT_TRUE(dialog()->tipVisible());
    EXPECT_EQ(dialog()->tipIndex(), 1);
    clock.advance(std::chrono::milliseconds(3500 + 220));
    EXPECT_EQ(dialog()->tipIndex(), 0);
}

TEST(ExportDownload, SenderFileNamesAreReducedAndBusyDownloadsThrow)
{
    ApiDownload d;
    d.bytes = "x";
    d.fileName = QStringLiteral("..\\..\\Windows\\evil.exe");
    d.contentType = QStringLiteral("text/csv");
    EXPECT_EQ(pvExportFromDownload(d, QStringLiteral("export.csv")).fileName, QStringLiteral("evil.exe"));
    d.fileName.reset();
    EXPECT_EQ(pvExportFromDownload(d, QStringLiteral("relevé.csv")).fileName, QStringLiteral("relevé.csv"));
    d.busy = true;
    d.retryAfter = 7;
    try {
        pvExportFromDownload(d, QStringLiteral("a.csv"));
        FAIL() << "a busy download must ask for a later try";
    } catch (const PvExportBusy &b) {
        EXPECT_EQ(b.retryAfter, 7);
    }
    EXPECT_EQ(pvExportRetryWait(0), 1);
    EXPECT_EQ(pvExportRetryWait(90), 30);
    EXPECT_EQ(pvExportRetryWait(12), 12);
}

TEST(SaveFiles, RequestOffersOneTypeFromTheExtension)
{
    const auto xlsx = pvSaveRequestFor(QStringLiteral("Clients.XLSX"), QStringLiteral("application/x"));
    EXPECT_EQ(xlsx.extension, QStringLiteral("xlsx"));
    EXPECT_EQ(xlsx.typeLabel, QStringLiteral("XLSX"));
    const auto bare = pvSaveRequestFor(QStringLiteral("rapport"), QStringLiteral("text/csv"));
    EXPECT_EQ(bare.extension, QStringLiteral("csv"));
    EXPECT_EQ(bare.typeLabel, QStringLiteral("CSV"));
}

TEST(SaveFiles, TextIsWrittenAsUtf8WithoutAddedMarkAndAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    pvSetSaveDialog([path](PvSaveRequest) { return answerPath(path); });
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(runTask(saveTextFile(QStringLiteral("Société;Montant\n"), QStringLiteral("out.csv"))), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QStringLiteral("Société;Montant\n").toUtf8());
    f.close();

    // A write that cannot happen leaves the old file and reaches the caller.
    const QString folderAsFile = dir.filePath(QStringLiteral("sub"));
    QDir().mkpath(folderAsFile);
    EXPECT_THROW(pvWriteFileAtomically(folderAsFile, "x"), PvSaveError);

    pvSetSaveDialog([](PvSaveRequest) { return answerPath(std::nullopt); });
    EXPECT_EQ(runTask(saveBytesFileImpl("x", QStringLiteral("y.csv"), QStringLiteral("text/csv"))), QString());
    pvSetSaveDialog(nullptr);
}

} // namespace
} // namespace pv::test
