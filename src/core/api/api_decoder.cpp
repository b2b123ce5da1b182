#include "core/api/api_decoder.h"

#include "core/api/api_exception.h"
#include "core/api/api_texts.h"
#include "core/json/json_bounds.h"
#include "core/json/json_helpers.h"

#include <cmath>
#include <limits>

namespace pv {

namespace {

bool isRateLimitCode(const Json &code)
{
    return code.is_null() || code == "too_many_requests" || code == "TOO_MANY_ATTEMPTS";
}

// The body's "retry_after" when it is a number, truncated to whole seconds.
std::optional<qint64> bodyRetryAfter(const Json &answer)
{
    const Json &value = field(answer, "retry_after");
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double seconds = value.get<double>();
        if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
            return std::nullopt;
        return qint64(std::trunc(seconds));
    }
    return std::nullopt;
}

} // namespace

ApiBody parseApiBody(const QByteArray &body)
{
    ApiBody parsed;
    if (body.isEmpty())
        return parsed;
    if (!jsonTextNestsWithin(std::string_view(body.constData(), size_t(body.size())))) {
        parsed.malformed = true;
        return parsed;
    }
    // The parser rejects invalid UTF-8 as well as invalid JSON.
    Json value = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (value.is_discarded())
        return parsed;
    if (value.is_object()) {
        parsed.json = std::move(value);
        return parsed;
    }
    parsed.json["data"] = std::move(value);
    return parsed;
}

std::optional<Json> apiJsonOf(const QByteArray &body)
{
    if (body.isEmpty())
        return std::nullopt;
    std::optional<Json> parsed = parseOutsideJson(std::string_view(body.constData(), size_t(body.size())));
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

std::optional<std::chrono::seconds> apiRetryAfter(const ApiRawResponse &response)
{
    const std::optional<QByteArray> header = response.header("retry-after");
    if (!header)
        return std::nullopt;
    bool ok = false;
    const qlonglong seconds = header->trimmed().toLongLong(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

Json decodeApiAnswer(const ApiRawResponse &response)
{
    return decodeApiAnswer(response, parseApiBody(response.body));
}

Json decodeApiAnswer(const ApiRawResponse &response, ApiBody body)
{
    const int status = response.statusCode;
    if (body.malformed)
        throw ApiException(status, api_texts::malformedAnswer(), QStringLiteral("MALFORMED_ANSWER"));
    Json answer = std::move(body.json);
    if (status < 400)
        return answer;

    const Json &messageValue = field(answer, "message");
    QString message = messageValue.is_string()
                          ? QString::fromStdString(messageValue.get<std::string>())
                          : QStringLiteral("Erreur serveur (%1)").arg(status);
    const Json &code = field(answer, "code");

    if (status == 429 && isRateLimitCode(code)) {
        std::optional<qint64> delay;
        if (const auto header = apiRetryAfter(response))
            delay = header->count();
        else
            delay = bodyRetryAfter(answer);
        message = delay && *delay >= 1 ? api_texts::tooManyRequestsIn(std::chrono::seconds(*delay))
                                       : api_texts::tooManyRequestsSoon();
    }

    if (status == 403 && code == "employee_scope") {
        ApiException scoped(403, message, QStringLiteral("employee_scope"), std::nullopt, answer);
        if (ApiException::onEmployeeScope) {
            try {
                ApiException::onEmployeeScope(scoped);
            } catch (...) {
                // The hook only refreshes access rights; the caller still gets the error.
            }
        }
        throw scoped;
    }

    std::optional<QString> codeText;
    if (!code.is_null())
        codeText = asText(code);
    std::optional<Json> errors;
    if (const Json &errorsValue = field(answer, "errors"); errorsValue.is_object())
        errors = errorsValue;
    throw ApiException(status, message, codeText, std::move(errors), std::move(answer),
                       apiRetryAfter(response));
}

} // namespace pv
