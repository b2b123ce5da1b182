#include "ui/export/local_export_progress.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace pv {

namespace {

constexpr int kBarHeight = 6;

} // namespace

LocalExportBar::LocalExportBar(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kBarHeight);
    if (!PvMotion::reduced())
        _timer = startTimer(40);
}

void LocalExportBar::setProgress(double progress)
{
    _progress = std::clamp(progress, 0.0, 1.0);
    update();
}

QSize LocalExportBar::sizeHint() const
{
    return {200, kBarHeight};
}

void LocalExportBar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != _timer)
        return;
    if (_progress <= 0) {
        _phase = (_phase + 3) % 130;
        update();
    }
}

void LocalExportBar::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track = rect();
    const qreal r = track.height() / 2;
    p.setBrush(theme.accentSoft);
    p.drawRoundedRect(track, r, r);
    p.setBrush(theme.accent);
    if (_progress > 0) {
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * _progress, track.height()), r, r);
    } else {
        // A segment a third of the track wide moving across it.
        const qreal w = track.width() / 3;
        const qreal x = track.left() - w + (track.width() + w) * (_phase / 130.0);
        p.setClipRect(track);
        p.drawRoundedRect(QRectF(x, track.top(), w, track.height()), r, r);
    }
}

LocalExportProgressBody::LocalExportProgressBody(LocalExportJob job, std::optional<QDateTime> dataAsOf, QWidget *parent)
    : QWidget(parent)
    , _job(std::move(job))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    _running = new QWidget(this);
    auto *running = new QVBoxLayout(_running);
    running->setContentsMargins(0, 0, 0, 0);
    running->setSpacing(PvSpace::s2);
    _bar = new LocalExportBar(_running);
    _labelView = new PvLabel(pv::tr("Préparation du fichier…"), [](const PvTheme &t) { return PvText::sm(t.text); }, 1,
                             _running);
    _labelView->setTextFormat(Qt::PlainText);
    _dataView = new PvLabel(pv::tr("Généré sur cet appareil") + QStringLiteral(" · ") +
                                LocalExportEngine::dataDateLabel(dataAsOf),
                            [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, _running);
    _dataView->setTextFormat(Qt::PlainText);
    PvButtonOptions ghost;
    ghost.variant = PvButtonVariant::ghost;
    _cancel = new PvButton(QStringLiteral("Annuler"), [this] {
        _cancelled = true;
        _cancel->setOnPressed(nullptr);
    }, ghost, _running);
    auto *cancelRow = new QHBoxLayout;
    cancelRow->addStretch(1);
    cancelRow->addWidget(_cancel);
    running->addWidget(_bar);
    running->addWidget(_labelView);
    running->addWidget(_dataView);
    running->addSpacing(PvSpace::s2);
    running->addLayout(cancelRow);

    _failed = new QWidget(this);
    auto *failed = new QVBoxLayout(_failed);
    failed->setContentsMargins(0, 0, 0, 0);
    failed->setSpacing(PvSpace::s3);
    _errorView = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.text); }, 0, _failed);
    _errorView->setTextFormat(Qt::PlainText);
    _errorView->setWordWrap(true);
    _close = new PvButton(QStringLiteral("Fermer"), [this] { PvOverlayEntry::popFrom(this, std::nullopt); }, {}, _failed);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(_close);
    failed->addWidget(_errorView);
    failed->addLayout(closeRow);
    _failed->hide();

    layout->addWidget(_running);
    layout->addWidget(_failed);
}

QString LocalExportProgressBody::shownLabel() const
{
    return _labelView->text();
}

void LocalExportProgressBody::start()
{
    (void)_run();
}

void LocalExportProgressBody::report(double fraction, const QString &label)
{
    const qint64 now = Clock::instance().nowMs();
    if (now - _lastRefreshMs < kRefreshMs && fraction < 1)
        return;
    _lastRefreshMs = now;
    _progress = std::clamp(fraction, 0.0, 1.0);
    if (!label.isEmpty())
        _label = label;
    _bar->setProgress(_progress);
    if (!_label.isEmpty())
        _labelView->setText(_label);
}

QCoro::Task<void> LocalExportProgressBody::_run()
{
    // The body may close (and die) while the job runs: progress and results
    // reach it only through the guard.
    QPointer<LocalExportProgressBody> self(this);
    auto progress = [self](double f, QString label) {
        if (self)
            self->report(f, label);
    };
    auto cancelled = [self] { return !self || self->_cancelled; };
    try {
        LocalExportFile file = co_await _job(progress, cancelled);
        if (self)
            self->_finish(std::move(file));
    } catch (const LocalExportCancelled &) {
        if (self)
            self->_finish(std::nullopt);
    } catch (const LocalExportDenied &e) {
        if (self)
            self->_showError(e.message());
    } catch (const ApiException &e) {
        if (self)
            self->_showError(e.message().trimmed().isEmpty() ? pv::tr("L'export n'a pas pu être généré.") : e.message());
    } catch (...) {
        if (self)
            self->_showError(pv::tr("L'export n'a pas pu être généré."));
    }
}

void LocalExportProgressBody::_finish(std::optional<LocalExportFile> file)
{
    const bool done = file.has_value();
    *_file = std::move(file);
    PvOverlayEntry::popFrom(this, QVariant(done));
}

void LocalExportProgressBody::_showError(const QString &message)
{
    _error = message;
    _errorView->setText(message);
    _running->hide();
    _failed->show();
}

QCoro::Task<QString> saveLocalExport(LocalExportFile file)
{
    co_return co_await saveBytesFileImpl(file.bytes, file.fileName, file.mimeType);
}

QString localExportDoneText(const LocalExportFile &file, const QString &location)
{
    QStringList lines;
    lines << (location.isEmpty() ? pv::tr("Téléchargement lancé.")
                                 : pv::tr("Fichier enregistré : {location}", {{QStringLiteral("location"), location}}));
    lines << pv::tr("Généré sur cet appareil") + QStringLiteral(" · ") + LocalExportEngine::dataDateLabel(file.dataDate) +
                 QLatin1Char('.');
    lines << file.notes;
    return lines.join(QLatin1Char('\n'));
}

void showLocalExportDone(QWidget *context, const LocalExportFile &file, const QString &location)
{
    PvToastOptions options;
    options.type = file.notes.isEmpty() ? PvToastType::success : PvToastType::warning;
    PvToast::show(context, localExportDoneText(file, location), options);
}

QCoro::Task<void> runLocalExport(QWidget *context, LocalExportJob job, QString title)
{
    QPointer<QWidget> screen(context);
    auto engine = LocalExportEngine::current();
    auto *body = new LocalExportProgressBody(std::move(job), engine ? engine->dataAsOf() : std::nullopt);
    const auto result = body->result();
    PvModalOptions options;
    options.title = title;
    options.icon = PvIconData{0xE2C4}; // file_download
    options.size = PvModalSize::sm;
    options.dismissible = false;
    options.showClose = false;
    auto shown = showPvModal(context, body, options);
    body->start();
    co_await std::move(shown);
    const std::optional<LocalExportFile> file = *result;
    if (!file || !screen)
        co_return;
    const QString location = co_await saveLocalExport(*file);
    if (screen && !location.isEmpty())
        showLocalExportDone(screen, *file, location);
}

} // namespace pv
