#pragma once

#include "core/json.h"
#include "standin_request.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace pv {

// A scripted misbehaviour of the server for matching requests: answer with a
// given status and body instead of the handler, answer late, or drop the
// connection without answering. A delay combines with either of the others.
struct StandinFault
{
    int status = 0;               // 0: the handler answers
    QByteArray body;
    QByteArray contentType = "application/json";
    StandinHeaders headers;
    std::chrono::milliseconds delay{0};
    bool drop = false;
    int remaining = -1;           // matching requests still affected; -1: all
    // When set, only requests whose JSON body holds this key with this value
    // match (one row of an import among many, for instance).
    std::optional<std::pair<std::string, Json>> bodyField;

    static StandinFault answer(int status, const Json &body = Json::object())
    {
        StandinFault fault;
        fault.status = status;
        fault.body = standinJsonText(body);
        return fault;
    }
    // 429 with "retry_after" in the body (when given) and a "Retry-After"
    // header (when given; a text so that malformed values can be scripted).
    static StandinFault rateLimited(std::optional<double> bodyRetryAfter = std::nullopt,
                                    const QByteArray &retryAfterHeader = {})
    {
        Json body = Json::object();
        body["message"] = "Too Many Attempts.";
        if (bodyRetryAfter) {
            if (*bodyRetryAfter == double(qint64(*bodyRetryAfter)))
                body["retry_after"] = qint64(*bodyRetryAfter);
            else
                body["retry_after"] = *bodyRetryAfter;
        }
        StandinFault fault = answer(429, body);
        if (!retryAfterHeader.isNull())
            fault.headers.append({"Retry-After", retryAfterHeader});
        return fault;
    }
    static StandinFault delayed(std::chrono::milliseconds by)
    {
        StandinFault fault;
        fault.delay = by;
        return fault;
    }
    static StandinFault dropped()
    {
        StandinFault fault;
        fault.drop = true;
        return fault;
    }

    StandinFault &times(int count)
    {
        remaining = count;
        return *this;
    }
    StandinFault &after(std::chrono::milliseconds by)
    {
        delay = by;
        return *this;
    }
    StandinFault &whenBody(const std::string &key, const Json &value)
    {
        bodyField = std::pair{key, value};
        return *this;
    }
    bool matchesBody(const std::optional<Json> &json) const
    {
        if (!bodyField)
            return true;
        if (!json || !json->is_object())
            return false;
        const auto it = json->find(bodyField->first);
        return it != json->end() && *it == bodyField->second;
    }
    StandinFault &withHeader(const QByteArray &name, const QByteArray &value)
    {
        headers.append({name, value});
        return *this;
    }
    StandinFault &withBody(const QByteArray &contentTypeValue, const QByteArray &bytes)
    {
        contentType = contentTypeValue;
        body = bytes;
        return *this;
    }
};

} // namespace pv
