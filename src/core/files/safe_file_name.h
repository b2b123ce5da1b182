#pragma once

#include <QString>

namespace pv {

// A file name that comes from the server, a visitor or a document field
// (number, date, title) reduced to a plain name: no folder part, no "..", no
// control or reserved characters, no leading dot, at most `maxLength`
// characters with the extension kept. Empty results give `fallback`.
// Only this name may be joined to one of the application's own folders.
QString safeFileName(const QString &name, const QString &fallback = QStringLiteral("document"),
                     int maxLength = 120);

// `folder` joined with the safe form of `name`; the result always lies
// directly inside `folder`.
QString safeFilePath(const QString &folder, const QString &name,
                     const QString &fallback = QStringLiteral("document"));

} // namespace pv
