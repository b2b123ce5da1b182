#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
class Timer;
} // namespace pv

namespace pv::documents {

class DocumentFormController;

// Keeps the server-rendered preview of an unsaved form up to date. Edits are
// folded: one request leaves a while after the last change, at most one is in
// flight, and changes made meanwhile give exactly one more request built from
// the latest form. A body identical to the last one sent is never sent again
// by the automatic path.
class PreviewScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEditDelay{900};
    static constexpr std::chrono::milliseconds kAppearanceDelay{150};

    PreviewScheduler(DocumentFormController *controller, Repositories *repos, std::optional<qint64> documentId,
                     QObject *parent = nullptr);
    ~PreviewScheduler() override;

    // Follows another form; the first preview of it is asked at once.
    void setController(DocumentFormController *controller);
    // Asks again now, even for an unchanged form.
    void refresh();
    void schedule(bool immediate = false);

    // The body a preview posts, or none (form loading, failed, or refused).
    std::optional<Json> body();
    // "<template>|<design>" of a body: what the preview will look like.
    static QString appearanceOf(const Json &body);
    // The template to render instead of the company's current one, if any.
    std::optional<qint64> previewTemplateOverride() const;

    QString statusText() const;
    bool statusIsError() const { return !_loading && _error.has_value(); }

    const std::optional<QByteArray> &bytes() const { return _bytes; }
    int version() const { return _version; }
    bool loading() const { return _loading; }
    bool switching() const { return _switching; }
    const std::optional<QString> &error() const { return _error; }
    const std::optional<QDateTime> &updatedAt() const { return _updatedAt; }
    int requestsStarted() const { return _started; }

signals:
    void changed();
    // A new PDF replaced the previous one.
    void previewReady();

private:
    void onForm() { schedule(false); }
    QCoro::Task<void> fetch(Json request, QString json);

    QPointer<DocumentFormController> _controller;
    Repositories *_repos;
    std::optional<qint64> _documentId;
    std::unique_ptr<Timer> _debounce;
    std::optional<Json> _pendingBody;
    QString _pendingJson;
    std::optional<QString> _lastJson;
    std::optional<QByteArray> _bytes;
    int _version = 0;
    bool _loading = false;
    bool _rerun = false;
    std::optional<QString> _error;
    std::optional<QDateTime> _updatedAt;
    std::optional<QString> _appearanceKey;
    bool _switching = false;
    int _started = 0;
};

} // namespace pv::documents
