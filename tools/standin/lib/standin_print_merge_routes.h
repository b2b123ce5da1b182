#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace pv {

class StandinServer;

// The print-merge jobs of the stand-in: parts kept by index, the merged file
// a generated PDF with one page per received part, in index order.
struct StandinPrintMerge
{
    // 0: the server offers the merge; 404 or 405: an older server without it.
    int routeStatus = 0;
    // Status of every part upload (200 accepts).
    int partStatus = 200;
    std::map<QString, std::map<qint64, QByteArray>> jobs;
    std::set<QString> deleted;
    // Indexes of each finished job, in the order they were merged.
    std::map<QString, std::vector<qint64>> merged;
    int nextJob = 1;
};

std::shared_ptr<StandinPrintMerge> standinInstallPrintMergeRoutes(StandinServer &server);

} // namespace pv
