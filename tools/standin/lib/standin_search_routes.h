#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace pv {

class StandinServer;

// Switches the tests use on the universal search: answer delays by search
// text, a failing search, a failing type list and a count of its reads, and
// a refusal of profile updates.
class StandinSearchControl : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, int> delayMsByQuery;
    bool failSearch = false;
    bool failTypes = false;
    int typesReads = 0;
    bool refuseProfileUpdate = false;
};

// The server's control of its search routes (created with the routes).
StandinSearchControl &standinSearchControl(StandinServer &server);

// GET "/search" (q, types, limit): hits of the seeded records whose title
// holds every word of q, grouped by type; "no_shop" for a user without a
// company. GET "/search/types": the searchable types.
void installSearchRoutes(StandinServer &server);

} // namespace pv
