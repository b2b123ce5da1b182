#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pv {

// The canonical section of the company settings page for any accepted form of
// its name (case and surrounding blanks ignored); none for an unknown name.
std::optional<QString> shopSettingsSectionFor(const QString &name);

// The current location of an old settings, profile or security location; none
// when the location needs no change. Only the path, the "section" query value
// and the fragment are read; the query is never carried over.
std::optional<QString> legacySettingsRedirect(const QUrl &location);

} // namespace pv
