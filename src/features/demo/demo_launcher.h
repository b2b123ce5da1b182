#pragma once

#include "features/common/demo/demo_tour.h"

#include <QString>
#include <QStringList>

namespace pv::demo {

// The launcher's groups, in the order shown.
QStringList demoTourGroups();
// The group a tour is listed under: its own when it is one of the six,
// else an alias by group label, else by tour id, else "Autres" or its own.
QString demoTourGroupOf(const DemoTour &tour);
// Lower case without the French accents ("œ" → "o", "æ" → "a").
QString demoFoldText(const QString &text);
// Every word of the query occurs in the tour's titles, descriptions or group.
bool demoTourMatches(const DemoTour &tour, const QString &query);
// The tours the launcher offers: the registry less the account-area tours.
QList<DemoTour> availableTours();
std::optional<DemoTour> availableTour(const QString &id);

} // namespace pv::demo
