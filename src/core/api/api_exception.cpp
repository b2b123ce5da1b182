#include "core/api/api_exception.h"
#include "core/process/process_state.h"

#include "core/json/json_helpers.h"

namespace pv {

std::function<void(const ApiException &)> ApiException::onEmployeeScope;
static const ProcessReset employeeScopeReset("ApiException::onEmployeeScope",
                                             [] { ApiException::onEmployeeScope = nullptr; });

ApiException::ApiException(int statusCode, QString message, std::optional<QString> code,
                           std::optional<Json> errors, std::optional<Json> body,
                           std::optional<std::chrono::seconds> retryAfter)
    : _statusCode(statusCode)
    , _message(std::move(message))
    , _code(std::move(code))
    , _errors(std::move(errors))
    , _body(std::move(body))
    , _retryAfter(retryAfter)
    , _what(_message.toStdString())
{
}

std::optional<QString> ApiException::fieldError(const QString &field) const
{
    if (!_errors || !_errors->is_object())
        return std::nullopt;
    const Json &entry = pv::field(*_errors, field.toStdString());
    if (entry.is_array() && !entry.empty())
        return asText(entry.front());
    if (entry.is_string())
        return asText(entry);
    return std::nullopt;
}

ApiConflictException::ApiConflictException(int statusCode, QString message,
                                           AgendaCalendarConflict conflict)
    : ApiException(statusCode, std::move(message), QStringLiteral("CALENDAR_ALREADY_LINKED"))
    , _conflict(std::move(conflict))
{
}

const char *ApiCancelled::what() const noexcept { return "Envoi annulé"; }

QString ApiCancelled::text() { return QStringLiteral("Envoi annulé"); }

} // namespace pv
