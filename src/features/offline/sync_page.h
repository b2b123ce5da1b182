#pragma once

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

#include "core/json.h"

namespace pv {
class OfflineController;
class PvButton;
class PvLabel;
class Timer;
enum class SyncPhase;
} // namespace pv

namespace pv::offline {

class OfflineCard;
class QueueCard;

// "/sync": the state of the encrypted offline copy of the company, its
// progress by kind, the space it takes, the queued writes, the server's
// renumberings and the sync log; and the actions on them.
class SyncPage : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &)>;
    SyncPage(OfflineController *controller, GoFn go, QWidget *parent = nullptr);
    ~SyncPage() override;

    bool busy() const { return _busy; }
    QString stateLabel() const;
    QString percentText() const;
    QString storageText() const;
    int reloads() const { return _reloads; }
    bool journalUnfolded() const { return _journalUnfolded; }
    // The status and storage cards' buttons by their French label (none when not shown).
    PvButton *button(const QString &label) const;
    QueueCard *queueCard() const { return _queueCard; }
    OfflineCard *journalCard() const { return _journalCard; }
    OfflineCard *renumberCard() const { return _renumberCard; }

    void reload();
    void render();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> _reload();
    QCoro::Task<bool> _run(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> _send();
    QCoro::Task<void> _confirmThen(int which);
    void _onChange();
    void _renderStatus();
    void _renderEntities();
    void _renderStorage();
    void _renderRenumbers();
    void _renderJournal();
    bool _ready() const;

    QPointer<OfflineController> _controller;
    GoFn _go;
    QMap<QString, qint64> _stats;
    std::vector<Json> _renumbers;
    std::vector<Json> _journal;
    bool _journalUnfolded = false;
    bool _busy = false;
    std::unique_ptr<Timer> _debounce;
    std::optional<std::optional<SyncPhase>> _lastPhase;
    int _lastCount = -1;
    QDateTime _lastReload;
    int _reloads = 0;
    bool _wide = true;

    QWidget *_header = nullptr;
    OfflineCard *_statusCard = nullptr;
    OfflineCard *_entitiesCard = nullptr;
    OfflineCard *_storageCard = nullptr;
    QueueCard *_queueCard = nullptr;
    OfflineCard *_renumberCard = nullptr;
    OfflineCard *_journalCard = nullptr;
    PvLabel *_stateLabel = nullptr;
    PvLabel *_percent = nullptr;
    QString _storageText;
};

} // namespace pv::offline
