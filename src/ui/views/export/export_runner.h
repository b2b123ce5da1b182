#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class PvOverlayEntry;
class Timer;
struct ApiDownload;

// The look of the export dialog.
enum class PvExportFormat { pdf, csv, xlsx, bank };
QString pvExportFormatName(PvExportFormat format); // "PvExportFormat.csv"

// What an export job produces.
struct PvExportResult
{
    QByteArray bytes;
    QString fileName;
    QString mimeType;
    // When the bytes are a copy kept on the device (ApiDownload::storedAt),
    // the time it was stored: the dialog says the file may be out of date.
    std::optional<QDateTime> storedAt;
};

// Thrown by a job while the server is still finishing another export.
class PvExportBusy : public std::exception
{
public:
    explicit PvExportBusy(int retryAfterSeconds) : retryAfter(retryAfterSeconds) {}
    const char *what() const noexcept override { return "busy"; }
    int retryAfter;
};

using PvExportJob = std::function<QCoro::Task<PvExportResult>()>;

// The result of a REST download: the bytes under the sender's file name
// reduced to a safe plain name (`fallbackName` when it gave none); a busy
// download throws PvExportBusy with its retry delay.
PvExportResult pvExportFromDownload(const ApiDownload &download, const QString &fallbackName);

// The wait before the next try after a busy answer: 1 to 30 seconds.
int pvExportRetryWait(int retryAfter);

// The modal progress dialog of one export: runs the job, retries while the
// server is busy (at most 30 tries, waiting on the application clock), asks
// where to save, and ends on a success or failure view.
class PvExportDialog : public QWidget
{
    Q_OBJECT
public:
    enum class State { running, done, failed };
    static QString stateName(State state); // "_State.done"
    static constexpr int kMaxTries = 30;
    static constexpr int kTipMs = 3500;

    PvExportDialog(PvExportFormat format, PvExportJob job, QStringList tips, QWidget *parent = nullptr);
    ~PvExportDialog() override;

    State state() const { return _state; }
    const QString &status() const { return _status; }
    const QString &fileName() const { return _fileName; }
    const std::optional<QDateTime> &offlineCopyTime() const { return _offlineCopy; }
    const QString &error() const { return _error; }
    int tipIndex() const { return _tipIndex; }
    bool tipVisible() const { return _tipVisible; }
    bool tipsRotating() const;
    int tries() const { return _tries; }
    // The texts on screen now, top to bottom (for tests and accessibility).
    QStringList shownTexts() const;

    // Starts a run (the first on creation; "Réessayer" starts another).
    void run();
    // Closes the dialog ("Fermer", a cancelled save dialog).
    void close();
    QWidget *button(const QString &name) const;

    QSize sizeHint() const override;

signals:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QCoro::Task<void> runOnce(quint64 generation);
    bool current(quint64 generation) const { return !_closed && generation == _generation; }
    void setState(State state);
    void fail(const QString &message, quint64 generation);
    void stopTips();
    void rotateTip();
    void rebuildView();

    PvExportFormat _format;
    PvExportJob _job;
    QStringList _tips;
    State _state = State::running;
    QString _status;
    QString _fileName;
    std::optional<QDateTime> _offlineCopy;
    QString _error;
    int _tipIndex = 0;
    bool _tipVisible = true;
    quint64 _generation = 0;
    int _tries = 0;
    bool _closed = false;
    std::unique_ptr<Timer> _tipTimer;
    std::unique_ptr<Timer> _tipSwap;
    std::unique_ptr<Timer> _ticker; // drives the running animations
    QWidget *_view = nullptr;
};

// Opens the export dialog over the window of `context`; completes once the
// dialog closes. The screen shows no toast of its own.
QCoro::Task<void> runPvExport(QWidget *context, PvExportJob job, PvExportFormat format, QStringList tips = {});

} // namespace pv
