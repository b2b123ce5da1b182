#pragma once

#include "ui/views/table/pv_column_preset.h"

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "core/async/shared_task.h"
#endif

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class ApiClient;

// What the column chooser gave back.
struct ListColumnChoice
{
    bool restoreDefaults = false;
    std::optional<PvColumnPreset> preset;
};

// The signed-in user's column presets of the list pages, by list key. Kept
// on the device per user, sent to the server on every change and refreshed
// from it when a list opens. A change the server did not accept stays dirty
// and goes out before the next full load; until then the device's version
// wins. Server failures never reach the page (debug-log lines only).
//
// The user and the REST client come from the session in reach of the
// context (AppSession::of). Answers that arrive after the user changed are
// dropped.
class ListPresets : public QObject
{
    Q_OBJECT
public:
    static ListPresets &instance();
    // Tests make their own; the application uses instance().
    explicit ListPresets(QObject *parent = nullptr);
    ~ListPresets() override;

    static constexpr const char *kStorePrefix = "pv.listpresets.u";
    static constexpr qint64 kRefreshQuietMs = 30000;

    std::optional<PvColumnPreset> of(const QString &key) const;

    QCoro::Task<void> open(const QObject *context, QString key);
    QCoro::Task<void> save(const QObject *context, QString key, PvColumnPreset preset);
    QCoro::Task<void> reset(const QObject *context, QString key);
    // Acts on the column chooser's answer: restoring the defaults resets the
    // key, a preset is saved. True when the defaults were restored (the page
    // then confirms it with "Colonnes par défaut rétablies.").
    QCoro::Task<bool> applyChoice(const QObject *context, QString key, std::optional<ListColumnChoice> choice);

    qint64 userId() const { return _userId; }
    bool loaded() const { return _loaded; }
    bool isDirty(const QString &key) const { return _dirty.contains(key); }
    const QStringList &dirtyKeys() const { return _dirty; }

    // The application's QSettings unless set; the caller keeps ownership.
    void setPreferenceStore(QSettings *store) { _prefs = store; }

signals:
    void changed();

private:
    void _attach(const QObject *context);
    void _restoreStored();
    void _storeCopy();
    void _markDirty(const QString &key);
    QCoro::Task<void> _fullLoad(quint64 generation);
    QCoro::Task<void> _refreshKey(QString key, quint64 generation);
    QCoro::Task<void> _pushKey(QString key, quint64 generation);
    QSettings &_preferences();
    QString _storeKey() const;

    QPointer<ApiClient> _client;
    qint64 _userId = -1;
    QMap<QString, PvColumnPreset> _presets;
    QStringList _dirty; // in the order the keys were marked
    QHash<QString, QDateTime> _lastFetch;
    // When each key was last changed here, on a counter: an answer asked for
    // before a change never replaces it, even once the change is pushed.
    quint64 _changeSeq = 0;
    QHash<QString, quint64> _changedAt;
    bool _changedSince(const QString &key, quint64 seq) const { return _changedAt.value(key, 0) > seq; }
    bool _loaded = false;
    SharedTask<void> _inFlight;
    quint64 _generation = 0; // moves on with every change of user
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;
};

} // namespace pv
