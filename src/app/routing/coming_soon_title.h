#pragma once

#include <QString>

namespace pv {

struct SidebarModel;

// The title of the coming-soon page of a location no page serves: the page
// table's title, else the path; then the sidebar's label of a node, or of a
// node's child, whose route is that path (the last one met wins).
QString comingSoonTitle(const QString &location, const SidebarModel *sidebar);

} // namespace pv
