#pragma once

#include "core/json.h"
#include "ui/components/icon.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace pv {

class OfflineController;
struct PvTheme;
enum class SyncPhase;

// The answer was built on this device by the offline gateway.
bool isLocalResponse(const Json &answer);
// Whether the application is offline: the controller's network status, else
// (no controller) the offline writes' own reading.
bool isOfflineIn(const OfflineController *controller);

// A rounded amber box with the wifi glyph and a message, for an action that
// needs the network.
class OfflineInlineNotice : public QWidget
{
public:
    explicit OfflineInlineNotice(const QString &message, int margin = 0, QWidget *parent = nullptr);
    const QString &message() const { return _message; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _message;
    int _margin;
};

// "Données enregistrées sur cet appareil" under a list whose rows came from
// the device.
class OfflineDataNote : public QWidget
{
public:
    explicit OfflineDataNote(int padding = 0, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int _padding;
};

// The clock-with-arrow mark of a record whose changes wait to be sent.
class PendingSyncIcon : public QWidget
{
public:
    explicit PendingSyncIcon(qreal size = 14, int padding = 0, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _size;
    int _padding;
};

// What the offline-data card and the sync pill follow of the offline mode.
struct OfflineDataInputs
{
    bool setUp = false;
    bool online = true;
    std::optional<SyncPhase> phase;
    double ratio = 0;
    bool fullSyncDone = false;
    std::optional<QString> lastError;
    std::optional<QDateTime> lastIncremental;
    qint64 fetched = 0;
    int pending = 0;
    int conflicts = 0;
    int errors = 0;

    static OfflineDataInputs of(const OfflineController *controller);
};

struct OfflineDataCardState
{
    QString title;
    QString detail;
    PvIconData icon;
    QColor color;
    int badge = 0; // conflicts plus errors
};
OfflineDataCardState offlineDataCardState(const OfflineDataInputs &in, const PvTheme &theme);

// The offline-data card of the preferences: the state, a detail line and
// "Gérer", which opens the sync page.
class OfflineDataCard : public QWidget
{
    Q_OBJECT
public:
    OfflineDataCard(OfflineController *controller, std::function<void(const QString &)> go, QWidget *parent = nullptr);
    const OfflineDataCardState &state() const { return _state; }
    void refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<OfflineController> _controller;
    OfflineDataCardState _state;
    QLabel *_title = nullptr;
    QLabel *_badge = nullptr;
    QLabel *_detail = nullptr;
};

} // namespace pv
