#include "ui/components/component_test_support.h"
#include "support/fake_clock.h"

#include "core/api/api_exception.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/toast.h"
#include "ui/export/local_export_progress.h"
#include "ui/files/save_files.h"

#include <QDir>
#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

QCoro::Task<void> shortWait()
{
    QTimer t;
    t.setSingleShot(true);
    t.start(5);
    co_await t;
}

// Waits for the user's cancel, as the engine does between documents.
QCoro::Task<LocalExportFile> jobUntilCancelled(LocalExportProgressFn progress, std::function<bool()> cancelled)
{
    progress(0.25, QStringLiteral("F-1"));
    for (int i = 0; i < 2000; ++i) {
        if (cancelled())
            throw LocalExportCancelled();
        co_await shortWait();
    }
    co_return LocalExportFile{};
}

QCoro::Task<LocalExportFile> failingJob(std::exception_ptr error, LocalExportProgressFn, std::function<bool()>)
{
    co_await shortWait();
    std::rethrow_exception(error);
}

QCoro::Task<LocalExportFile> fileJob(LocalExportFile file, LocalExportProgressFn progress, std::function<bool()>)
{
    progress(0.5, QStringLiteral("F-1"));
    co_await shortWait();
    progress(1.0, QStringLiteral("Compression…"));
    co_return file;
}

struct RunState
{
    int completions = 0;
};

QCoro::Task<void> driveRun(QCoro::Task<void> task, std::shared_ptr<RunState> state)
{
    co_await std::move(task);
    ++state->completions;
}

// Starts the export flow and counts how often it completed.
std::shared_ptr<RunState> start(QCoro::Task<void> task)
{
    auto state = std::make_shared<RunState>();
    (void)driveRun(std::move(task), state);
    return state;
}

class LocalExportProgressTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PvToast::discardAll();
        pvSetSaveDialog([this](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
            saveRequests.push_back(request);
            co_return saveAnswer;
        });
    }
    void TearDown() override
    {
        pvSetSaveDialog(nullptr);
        PvToast::discardAll();
        PvThemeHost::instance().apply(false);
        WindowTest::TearDown();
    }
    LocalExportProgressBody *body() const
    {
        return top() ? top()->findChild<LocalExportProgressBody *>() : nullptr;
    }
    // Runs the event loop until `done` or about two seconds have passed.
    template<typename Pred>
    static void waitFor(Pred done)
    {
        for (int i = 0; i < 400 && !done(); ++i) {
            QTest::qWait(5);
            settle();
        }
    }

    FakeClock clock;
    std::vector<PvSaveRequest> saveRequests;
    std::optional<QString> saveAnswer;
};

TEST_F(LocalExportProgressTest, ThrottledReportsKeepTheLastOne)
{
    LocalExportProgressBody body(nullptr, std::nullopt);
    struct Step
    {
        const char *name;
        std::chrono::milliseconds after;
        double fraction;
        const char *label;
        double progress;
        const char *shown;
    };
    const Step steps[] = {
        {"first report at 0 stays indeterminate", 0ms, 0.0, "", 0.0, "Préparation du fichier…"},
        {"accepted after the gap", 100ms, 0.2, "F-1", 0.2, "F-1"},
        {"30 ms later: dropped", 30ms, 0.3, "F-2", 0.2, "F-1"},
        {"empty label keeps the previous one", 70ms, 0.4, "", 0.4, "F-1"},
        {"final report is never dropped", 1ms, 1.0, "Compression…", 1.0, "Compression…"},
        {"out of range is held to the bar", 100ms, 3.0, "", 1.0, "Compression…"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        clock.advance(s.after);
        body.report(s.fraction, QString::fromUtf8(s.label));
        EXPECT_DOUBLE_EQ(body.progress(), s.progress);
        EXPECT_EQ(body.shownLabel(), QString::fromUtf8(s.shown));
    }
}

TEST_F(LocalExportProgressTest, CancelSavesNothingAndShowsNoToast)
{
    auto run = start(runLocalExport(window.get(), jobUntilCancelled, QStringLiteral("Export PDF")));
    settle();
    ASSERT_NE(body(), nullptr);
    PvButton *cancel = body()->cancelButton();
    ASSERT_TRUE(cancel->isActive());
    click(cancel);
    EXPECT_TRUE(body() == nullptr || body()->cancelled());
    if (body()) {
        EXPECT_FALSE(body()->cancelButton()->isActive()) << "a second press does nothing";
    }
    waitFor([&] { return run->completions == 1; });
    EXPECT_EQ(run->completions, 1);
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(saveRequests.empty());
    EXPECT_TRUE(PvToast::list().empty());
}

TEST_F(LocalExportProgressTest, ErrorsStayInTheDialogWithClose)
{
    struct Row
    {
        const char *name;
        std::exception_ptr error;
        QString shown;
    };
    const std::vector<Row> rows{
        {"refusal", std::make_exception_ptr(LocalExportDenied(QStringLiteral("Aucun document sélectionné."))),
         QStringLiteral("Aucun document sélectionné.")},
        {"server message", std::make_exception_ptr(ApiException(500, QStringLiteral("Serveur occupé"))),
         QStringLiteral("Serveur occupé")},
        {"blank server message", std::make_exception_ptr(ApiException(500, QStringLiteral("  "))),
         QStringLiteral("L'export n'a pas pu être généré.")},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")),
         QStringLiteral("L'export n'a pas pu être généré.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto error = row.error;
        auto run = start(runLocalExport(
            window.get(),
            [error](LocalExportProgressFn p, std::function<bool()> c) { return failingJob(error, std::move(p), std::move(c)); },
            QStringLiteral("Export")));
        waitFor([&] { return body() && body()->error().has_value(); });
        ASSERT_NE(body(), nullptr);
        EXPECT_EQ(body()->error(), row.shown);
        ASSERT_TRUE(body()->closeButton()->isVisible());
        EXPECT_EQ(run->completions, 0);
        click(body()->closeButton());
        waitFor([&] { return run->completions == 1; });
        EXPECT_EQ(run->completions, 1);
        EXPECT_EQ(top(), nullptr);
    }
    EXPECT_TRUE(saveRequests.empty());
    EXPECT_TRUE(PvToast::list().empty());
}

TEST_F(LocalExportProgressTest, FileIsSavedThenToldInAToast)
{
    struct Row
    {
        const char *name;
        QStringList notes;
        std::optional<QDateTime> dataDate;
        std::optional<QString> savedAt;
        QString text;
        PvToastType type;
    };
    const std::vector<Row> rows{
        {"two notes", {"Note A", "Note B"}, QDateTime(QDate(2025, 1, 5), QTime(14, 7)), QStringLiteral("/tmp/a.zip"),
         "Fichier enregistré : /tmp/a.zip\nGénéré sur cet appareil · données du 05/01 à 14:07.\nNote A\nNote B",
         PvToastType::warning},
        {"no notes, never synchronised", {}, std::nullopt, QStringLiteral("/tmp/b.csv"),
         "Fichier enregistré : /tmp/b.csv\nGénéré sur cet appareil · données jamais synchronisées.", PvToastType::success},
        {"save dialog cancelled", {}, std::nullopt, std::nullopt, QString(), PvToastType::success},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        saveAnswer = row.savedAt;
        LocalExportFile file;
        file.bytes = "PK";
        file.fileName = QStringLiteral("invoices-2025-01-05.zip");
        file.mimeType = QStringLiteral("application/zip");
        file.notes = row.notes;
        // The toast shows the data date in local time.
        file.dataDate = row.dataDate;
        auto run = start(runLocalExport(
            window.get(),
            [file](LocalExportProgressFn p, std::function<bool()> c) { return fileJob(file, std::move(p), std::move(c)); },
            QStringLiteral("Export")));
        waitFor([&] { return run->completions == 1; });
        ASSERT_EQ(run->completions, 1);
        ASSERT_FALSE(saveRequests.empty());
        EXPECT_EQ(saveRequests.back().suggestedName, QStringLiteral("invoices-2025-01-05.zip"));
        if (row.text.isEmpty()) {
            EXPECT_TRUE(PvToast::list().empty());
            continue;
        }
        ASSERT_EQ(PvToast::list().size(), 1u);
        EXPECT_EQ(PvToast::list().front()->message, row.text);
        EXPECT_EQ(PvToast::list().front()->options.type, row.type);
    }
}

TEST_F(LocalExportProgressTest, DialogPictures)
{
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("local-export-progress"));
    QDir().mkpath(dir);
    struct Shot
    {
        const char *name;
        bool dark;
        QSize size;
        bool failed;
    };
    const Shot shots[] = {{"wide_light", false, {1280, 800}, false}, {"wide_dark", true, {1280, 800}, false},
                          {"narrow_light", false, {390, 844}, false}, {"narrow_dark", true, {390, 844}, false},
                          {"error_wide_light", false, {1280, 800}, true}, {"error_narrow_dark", true, {390, 844}, true}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        resize(shot.size.width(), shot.size.height());
        LocalExportJob job = jobUntilCancelled;
        if (shot.failed) {
            const auto error = std::make_exception_ptr(
                LocalExportDenied(QStringLiteral("Aucun des documents sélectionnés n'est disponible sur cet appareil pour votre rôle.")));
            job = [error](LocalExportProgressFn p, std::function<bool()> c) { return failingJob(error, std::move(p), std::move(c)); };
        }
        auto run = start(runLocalExport(window.get(), job, QStringLiteral("Export des PDF")));
        waitFor([&] { return body() && (shot.failed ? body()->error().has_value() : body()->progress() > 0); });
        ASSERT_NE(body(), nullptr);
        settle();
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        image.save(QDir(dir).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png")));
        if (shot.failed)
            click(body()->closeButton());
        else
            click(body()->cancelButton());
        waitFor([&] { return run->completions == 1; });
        EXPECT_EQ(run->completions, 1);
    }
}

} // namespace
} // namespace pv::test
