#pragma once

#include "core/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace pv {

// One entry of a release's change list.
struct AppUpdateNote
{
    QString type = QStringLiteral("improvement");
    QString title;

    static AppUpdateNote fromJson(const Json &json);
};

// The release on offer, read from the "/app-version" manifest or from the
// "latest" object of the "/app-update" answer.
struct AppUpdateInfo
{
    QString version;
    std::optional<qint64> build;
    std::optional<QString> buildToken;
    std::optional<QString> downloadUrl;
    std::optional<QString> appcastUrl;
    std::optional<QString> storeUrl;
    QList<AppUpdateNote> changes;
    QMap<QString, QString> notes; // language code -> release notes
    std::optional<QString> url;
    std::optional<QString> packageSha256;

    static AppUpdateInfo fromManifest(const Json &json);
    static AppUpdateInfo fromJson(const Json &json);

    // `url` when not blank, else `downloadUrl` when not blank, else none.
    std::optional<QString> packageUrl() const;
    QString label() const;
    // The notes of `language`, else of "fr"; else "• " lines of the change titles.
    QString notesFor(const QString &language) const;
};

} // namespace pv
