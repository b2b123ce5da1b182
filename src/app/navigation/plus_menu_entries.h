#pragma once

#include "app/navigation/sidebar_model.h"

#include <functional>

namespace pv {

// The model with the dashboard entry first in the top list (made when the
// tree has none) and taken out of every section.
SidebarModel pinDashboardFirst(const SidebarModel &model);
// Entries the phone menu leaves out (accounting and legal pages that need
// a large screen).
bool plusMenuHidden(const SidebarNode &node);

// What the phone plus menu shows, before the user's order.
struct PlusMenuEntries
{
    QList<SidebarNode> top;
    QList<SidebarSection> sections;
};
PlusMenuEntries plusMenuEntries(const SidebarModel &model, bool dailyJournalAllowed);

} // namespace pv
