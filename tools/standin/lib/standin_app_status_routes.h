#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

class StandinServer;

// What "/app-status" answers: all well (the default), maintenance that
// blocks or not, a disruption, an update required, no such route (404), a
// success without "status", or all well but later than 4 s.
enum class StandinAppStatus { ok, maintenanceBlocking, maintenance, disruption, forceUpdate, notFound, noStatus, slow };
// What "/app-version" offers: nothing (the default), an optional or a mandatory release.
enum class StandinAppVersion { none, optional, mandatory };

// The service-status and version routes, answering as last scripted.
void installAppStatusRoutes(StandinServer &server);

// `endsAt` goes into the maintenance and disruption answers.
void scriptAppStatus(StandinServer &server, StandinAppStatus status, std::optional<QDateTime> endsAt = std::nullopt);
// A release "9.9.0" (build 990) whose page is `releasePage`.
void scriptAppVersion(StandinServer &server, StandinAppVersion version,
                      const QString &releasePage = QStringLiteral("https://pelvaro.be/releases/9.9.0"));
// "ok", "maintenance-blocking", ...; none for an unknown name (for the program's options).
std::optional<StandinAppStatus> standinAppStatusNamed(const QString &name);
std::optional<StandinAppVersion> standinAppVersionNamed(const QString &name);

} // namespace pv
