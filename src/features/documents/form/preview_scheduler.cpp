#include "features/documents/form/preview_scheduler.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_form_controller.h"

namespace pv::documents {

namespace {

QString jsonText(const Json &value)
{
    return QString::fromStdString(value.dump());
}

QString keyPart(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return jsonText(*it);
}

// Two digits each: the status line reads "À jour · 09:05:03".
QString clockText(const QDateTime &at)
{
    return at.toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

PreviewScheduler::PreviewScheduler(DocumentFormController *controller, Repositories *repos,
                                   std::optional<qint64> documentId, QObject *parent)
    : QObject(parent)
    , _repos(repos)
    , _documentId(documentId)
    , _debounce(Clock::instance().createTimer())
{
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, [this] {
        if (!_pendingBody)
            return;
        Json body = std::move(*_pendingBody);
        _pendingBody.reset();
        detach(fetch(std::move(body), _pendingJson), QStringLiteral("document preview"));
    });
    setController(controller);
}

PreviewScheduler::~PreviewScheduler() = default;

void PreviewScheduler::setController(DocumentFormController *controller)
{
    if (_controller == controller)
        return;
    if (_controller)
        disconnect(_controller, nullptr, this, nullptr);
    _controller = controller;
    if (_controller)
        connect(_controller, &DocumentFormController::changed, this, &PreviewScheduler::onForm);
    schedule(true);
}

void PreviewScheduler::refresh()
{
    _lastJson.reset();
    schedule(true);
}

std::optional<qint64> PreviewScheduler::previewTemplateOverride() const
{
    if (!_controller || _controller->designId || !_controller->templateId)
        return std::nullopt;
    if (_controller->templateId == _controller->refs.selectedTemplateId)
        return std::nullopt;
    return _controller->templateId;
}

std::optional<Json> PreviewScheduler::body()
{
    if (!_controller || _controller->loading || _controller->loadError)
        return std::nullopt;
    Json payload;
    try {
        payload = _controller->payload();
    } catch (const ApiException &e) {
        // A refused form (a VAT-regime conflict) is shown, never posted.
        if (_error != e.message()) {
            _error = e.message();
            emit changed();
        }
        return std::nullopt;
    }
    Json out = Json::object();
    for (auto it = payload.begin(); it != payload.end(); ++it)
        if (it.key() != "lines")
            out[it.key()] = it.value();
    const auto lines = payload.find("lines");
    out["lines_json"] = lines == payload.end() ? std::string("[]") : lines->dump();
    const QString communication = _controller->communication.text().trimmed();
    if (!communication.isEmpty())
        out["communication"] = communication.toStdString();
    if (_documentId)
        out["document_id"] = *_documentId;
    if (const auto tpl = previewTemplateOverride())
        out["preview_template_id"] = *tpl;
    return out;
}

QString PreviewScheduler::appearanceOf(const Json &body)
{
    QString key = keyPart(body, "preview_template_id");
    if (key.isEmpty())
        key = keyPart(body, "document_template_id");
    key += QLatin1Char('|');
    const auto design = body.find("design_id");
    if (design == body.end())
        key += QLatin1Char('-');
    else if (design->is_null())
        key += QStringLiteral("null");
    else
        key += keyPart(body, "design_id");
    return key;
}

void PreviewScheduler::schedule(bool immediate)
{
    auto next = body();
    if (!next)
        return;
    QString json = jsonText(*next);
    if (!immediate && _lastJson == json)
        return;
    // A form that finished loading after the pane opened is shown at once.
    immediate = immediate || (!_lastJson && !_bytes && !_loading && _started == 0);
    const QString key = appearanceOf(*next);
    const bool appearanceChanged = _appearanceKey && *_appearanceKey != key;
    _appearanceKey = key;
    if (appearanceChanged && !_switching) {
        _switching = true;
        emit changed();
    }
    _debounce->stop();
    _pendingBody = std::move(*next);
    _pendingJson = std::move(json);
    _debounce->start(immediate ? std::chrono::milliseconds(0) : appearanceChanged ? kAppearanceDelay : kEditDelay);
}

QCoro::Task<void> PreviewScheduler::fetch(Json request, QString json)
{
    if (_loading) {
        _rerun = true;
        co_return;
    }
    QPointer<PreviewScheduler> self(this);
    _lastJson = json;
    _loading = true;
    ++_started;
    emit changed();
    const QString slug = _controller ? _controller->type.slug() : QString();
    std::optional<QByteArray> answer;
    std::optional<QString> failure;
    try {
        answer = co_await _repos->documents->previewDraft(slug, std::move(request));
    } catch (const ApiException &e) {
        failure = e.isOffline() || e.statusCode() == 0 ? pv::tr(QStringLiteral("Aperçu indisponible (hors ligne ?)"))
                                                      : e.message();
    } catch (const std::exception &) {
        failure = pv::tr(QStringLiteral("Aperçu indisponible (hors ligne ?)"));
    }
    if (!self)
        co_return;
    if (answer) {
        _bytes = std::move(*answer);
        ++_version;
        _error.reset();
        _updatedAt = Clock::instance().now();
    } else {
        _error = failure;
    }
    _loading = false;
    if (!_rerun)
        _switching = false;
    emit changed();
    if (answer)
        emit previewReady();
    if (!_rerun)
        co_return;
    _rerun = false;
    auto latest = body();
    if (!latest)
        co_return;
    QString latestJson = jsonText(*latest);
    if (latestJson == _lastJson) {
        _switching = false;
        emit changed();
        co_return;
    }
    co_await fetch(std::move(*latest), std::move(latestJson));
}

QString PreviewScheduler::statusText() const
{
    if (_loading)
        return _switching ? pv::tr(QStringLiteral("Application du modèle…")) : pv::tr(QStringLiteral("Mise à jour…"));
    if (_error)
        return *_error;
    if (!_updatedAt)
        return {};
    return pv::tr(QStringLiteral("À jour")) + QStringLiteral(" · ") + clockText(*_updatedAt);
}

} // namespace pv::documents
