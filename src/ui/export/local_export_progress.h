#pragma once

#include "offline/export/local_export_engine.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace QCoro {
template<typename T>
class Task;
}

namespace pv {

class PvButton;
class PvLabel;

using LocalExportProgressFn = std::function<void(double, QString)>;
// One export made on the device: reports progress, asks whether to stop.
using LocalExportJob = std::function<QCoro::Task<LocalExportFile>(LocalExportProgressFn, std::function<bool()>)>;

// The bar of the dialog: determinate above 0, a moving segment at 0.
class LocalExportBar : public QWidget
{
    Q_OBJECT
public:
    explicit LocalExportBar(QWidget *parent = nullptr);
    void setProgress(double progress);
    double progress() const { return _progress; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    double _progress = 0;
    int _phase = 0;
    int _timer = 0;
};

// The content of the export dialog: runs the job once it is shown, shows
// throttled progress, lets the user cancel, and keeps a refusal in place.
class LocalExportProgressBody : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kRefreshMs = 66;

    LocalExportProgressBody(LocalExportJob job, std::optional<QDateTime> dataAsOf, QWidget *parent = nullptr);

    // Runs the job; the dialog closes itself with the result.
    void start();
    void report(double fraction, const QString &label);

    double progress() const { return _progress; }
    const QString &label() const { return _label; }
    const std::optional<QString> &error() const { return _error; }
    bool cancelled() const { return _cancelled; }
    PvButton *cancelButton() const { return _cancel; }
    PvButton *closeButton() const { return _close; }
    QString shownLabel() const;
    // Where the file of a finished job lands; it outlives the dialog.
    std::shared_ptr<std::optional<LocalExportFile>> result() const { return _file; }

private:
    QCoro::Task<void> _run();
    void _finish(std::optional<LocalExportFile> file);
    void _showError(const QString &message);

    LocalExportJob _job;
    double _progress = 0;
    QString _label;
    std::optional<QString> _error;
    bool _cancelled = false;
    qint64 _lastRefreshMs = 0;
    std::shared_ptr<std::optional<LocalExportFile>> _file = std::make_shared<std::optional<LocalExportFile>>();

    LocalExportBar *_bar = nullptr;
    PvLabel *_labelView = nullptr;
    PvLabel *_dataView = nullptr;
    PvLabel *_errorView = nullptr;
    PvButton *_cancel = nullptr;
    PvButton *_close = nullptr;
    QWidget *_running = nullptr;
    QWidget *_failed = nullptr;
};

// The dialog, then the save dialog and a toast when the screen is still shown.
QCoro::Task<void> runLocalExport(QWidget *context, LocalExportJob job, QString title);
QCoro::Task<QString> saveLocalExport(LocalExportFile file);
void showLocalExportDone(QWidget *context, const LocalExportFile &file, const QString &location);
// The toast's text: location, data age, then each note.
QString localExportDoneText(const LocalExportFile &file, const QString &location);

} // namespace pv
