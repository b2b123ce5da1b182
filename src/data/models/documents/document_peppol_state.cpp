#include "data/models/documents/document_peppol_state.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

bool blank(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

} // namespace

bool DocumentPeppolError::isEmpty() const
{
    return blank(title) && blank(message) && blank(hint) && blank(raw);
}

std::optional<DocumentPeppolError> DocumentPeppolError::fromJsonOrNull(const Json &value)
{
    if (value.is_string()) {
        const QString text = asText(value).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        DocumentPeppolError e;
        e.message = text;
        return e;
    }
    if (!value.is_object())
        return std::nullopt;
    DocumentPeppolError e;
    e.code = asTextOrNull(field(value, "code"));
    e.title = asTextOrNull(field(value, "title"));
    e.message = asTextOrNull(firstOf(value, {"message", "description"}));
    e.hint = asTextOrNull(firstOf(value, {"hint", "advice"}));
    // A structured technical detail is kept as its text form.
    e.raw = asTextOrNull(field(value, "raw"));
    if (e.isEmpty() && !e.code)
        return std::nullopt;
    return e;
}

QList<DocumentPeppolError> DocumentPeppolError::listOf(const Json &value)
{
    QList<DocumentPeppolError> errors;
    if (!value.is_array())
        return errors;
    for (const Json &item : value) {
        if (auto e = fromJsonOrNull(item))
            errors.append(*e);
    }
    return errors;
}

std::optional<DocumentPeppolFixRecipient> DocumentPeppolFixRecipient::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<qint64> id = asIntOrNull(firstOf(value, {"customer_id", "id"}));
    if (!id)
        return std::nullopt;
    DocumentPeppolFixRecipient r;
    r.label = asTextOrNull(field(value, "label"));
    r.customerId = *id;
    r.name = asTextOrNull(field(value, "name"));
    r.primary = asBool(field(value, "primary"));
    return r;
}

DocumentPeppolRetry DocumentPeppolRetry::fromJson(const Json &map)
{
    DocumentPeppolRetry r;
    r.inError = asBool(field(map, "in_error"));
    r.canRetry = asBool(field(map, "can_retry"));
    r.code = asTextOrNull(field(map, "code"));
    r.message = asTextOrNull(field(map, "message"));
    r.error = DocumentPeppolError::fromJsonOrNull(field(map, "error"));
    r.errors = DocumentPeppolError::listOf(field(map, "errors"));
    r.fixRecipient = DocumentPeppolFixRecipient::fromJsonOrNull(field(map, "fix_recipient"));
    r.raw = rawMap(map);
    return r;
}

std::optional<DocumentPeppolRetry> DocumentPeppolRetry::fromJsonOrNull(const Json &value)
{
    const std::optional<Json> map = asMapOrNull(value);
    if (!map)
        return std::nullopt;
    return fromJson(*map);
}

const DocumentPeppolState &DocumentPeppolState::empty()
{
    static const DocumentPeppolState state;
    return state;
}

DocumentPeppolState DocumentPeppolState::fromJson(const Json &map)
{
    DocumentPeppolState s;
    s.enabled = asBool(field(map, "enabled"));
    // A key present with a null value is a "no"; an absent key is "not said".
    if (map.is_object() && map.contains("can_send"))
        s.canSend = asBool(field(map, "can_send"));
    s.lockReason = asTextOrNull(field(map, "lock_reason"));
    s.state = asTextOrNull(field(map, "state"));
    s.networkStatus = asTextOrNull(field(map, "network_status"));
    s.certifiedCompany = asTextOrNull(field(map, "certified_company"));
    s.peppolDocumentId = asIntOrNull(field(map, "peppol_document_id"));
    s.availableStates = asStringList(field(map, "available_states"));
    s.canChangeState = asBool(field(map, "can_change_state"));
    s.retry = DocumentPeppolRetry::fromJsonOrNull(field(map, "retry"));
    s.inError = asBool(field(map, "in_error")) || (s.retry && s.retry->inError);
    s.raw = rawMap(map);
    return s;
}

Json DocumentPeppolState::toJson() const
{
    Json j = Json::object();
    j["enabled"] = enabled;
    j["can_send"] = jsonOrNull(canSend);
    j["lock_reason"] = jsonOrNull(lockReason);
    j["state"] = jsonOrNull(state);
    j["network_status"] = jsonOrNull(networkStatus);
    j["certified_company"] = jsonOrNull(certifiedCompany);
    j["peppol_document_id"] = jsonOrNull(peppolDocumentId);
    j["available_states"] = jsonStringList(availableStates);
    j["can_change_state"] = canChangeState;
    j["in_error"] = inError;
    if (retry)
        j["retry"] = retry->raw;
    return j;
}

PeppolPanel PeppolPanel::fromJson(const Json &answer)
{
    const Json &data = field(answer, "data");
    const bool fromData = !(answer.is_object() && answer.contains("retry")) && data.is_object();
    const Json &source = fromData ? data : answer;

    PeppolPanel p;
    p.errors = DocumentPeppolError::listOf(field(source, "errors"));
    const Json retry = asMap(field(source, "retry"));
    p.available = asBool(field(retry, "available"));
    p.inError = asBool(field(retry, "in_error"));
    p.message = asTextOrNull(field(retry, "message"));
    const Json actions = asMap(field(source, "actions"));
    p.fixRecipient = DocumentPeppolFixRecipient::fromJsonOrNull(field(actions, "fix_recipient"));
    return p;
}

bool PeppolRetryResult::inProgress() const
{
    return httpStatus == 409 && code == QStringLiteral("in_progress");
}

PeppolRetryResult PeppolRetryResult::fromJson(const Json &answer, qint64 httpStatus,
                                              const std::optional<QString> &fallbackMessage)
{
    const Json data = asMapOrNull(field(answer, "data")).value_or(Json::object());

    PeppolRetryResult r;
    r.httpStatus = httpStatus;
    if (httpStatus >= 400)
        r.success = false;
    else if (answer.is_object() && answer.contains("success"))
        r.success = asBool(field(answer, "success"));
    else
        r.success = httpStatus >= 200 && httpStatus <= 299;

    r.code = asTextOrNull(field(answer, "code"));
    if (!r.code)
        r.code = asTextOrNull(field(data, "code"));
    r.message = asTextOrNull(field(answer, "message"));
    if (!r.message)
        r.message = asTextOrNull(field(data, "message"));
    if (!r.message)
        r.message = fallbackMessage;
    r.error = DocumentPeppolError::fromJsonOrNull(field(answer, "error"));
    if (!r.error)
        r.error = DocumentPeppolError::fromJsonOrNull(field(data, "error"));
    return r;
}

} // namespace pv
