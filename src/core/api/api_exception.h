#pragma once

#include "core/json.h"

#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace pv {

// Every failure of a call to the server, whatever its origin: an HTTP error
// status, a refusal of the offline guard, a network failure, a cache-only miss
// or a refusal made on the device. `statusCode` is 0 when no HTTP answer was
// involved. The message is ready to show.
class ApiException : public std::exception
{
public:
    ApiException(int statusCode, QString message, std::optional<QString> code = std::nullopt,
                 std::optional<Json> errors = std::nullopt, std::optional<Json> body = std::nullopt,
                 std::optional<std::chrono::seconds> retryAfter = std::nullopt);

    int statusCode() const { return _statusCode; }
    const QString &message() const { return _message; }
    const std::optional<QString> &code() const { return _code; }
    // Field name to a list of messages or one message, as the server gave them.
    const std::optional<Json> &errors() const { return _errors; }
    // The decoded answer of the failed call.
    const std::optional<Json> &body() const { return _body; }
    const std::optional<std::chrono::seconds> &retryAfter() const { return _retryAfter; }

    bool isOffline() const { return _code && *_code == QLatin1String("OFFLINE"); }
    // The first message the server gave for one form field, or none.
    std::optional<QString> fieldError(const QString &field) const;

    const char *what() const noexcept override { return _what.c_str(); }

    // Installed by the employee-access service: told about each 403 of an
    // employee-only scope before it is raised.
    static std::function<void(const ApiException &)> onEmployeeScope;

private:
    int _statusCode;
    QString _message;
    std::optional<QString> _code;
    std::optional<Json> _errors;
    std::optional<Json> _body;
    std::optional<std::chrono::seconds> _retryAfter;
    std::string _what;
};

// The agenda's record of a calendar that is already linked elsewhere.
struct AgendaCalendarConflict
{
    QString message;
    QString calendarName;
};

// A calendar link refused because the calendar is linked elsewhere.
class ApiConflictException : public ApiException
{
public:
    ApiConflictException(int statusCode, QString message, AgendaCalendarConflict conflict);

    const AgendaCalendarConflict &conflict() const { return _conflict; }

private:
    AgendaCalendarConflict _conflict;
};

// Raised by an upload that the caller cancelled.
class ApiCancelled : public std::exception
{
public:
    const char *what() const noexcept override;
    static QString text();
};

} // namespace pv
