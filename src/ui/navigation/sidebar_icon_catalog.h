#pragma once

#include "ui/components/icon.h"

#include <QList>
#include <QString>
#include <map>
#include <utility>

namespace pv {

// The icons offered for navigation entries, grouped by theme: names of the
// bundled icon font (older aliases included) with their glyph.
namespace SidebarIconCatalog {
const QList<std::pair<QString, PvIconData>> &entries();
// Built on first use; a later name would replace an earlier one.
const std::map<QString, PvIconData> &byName();
} // namespace SidebarIconCatalog

} // namespace pv
