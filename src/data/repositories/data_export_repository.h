#pragma once

#include "data/models/settings/data_export.h"
#include "data/repositories/base_repository.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace pv {

// The company's data export ("/data-export").
class DataExportRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<DataExportOptions> options();

    struct Request
    {
        Request() {}
        QStringList sections;
        bool sendToMe = false;
        bool sendToAccountant = false;
        std::optional<QString> email;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
    };
    // Shares with the accountant announce the tutorial milestone once answered.
    QCoro::Task<DataExportStatus> request(Request request);
    // A tracking id the server no longer knows (404) reads as "unknown".
    QCoro::Task<DataExportStatus> status(QString trackingId);
};

} // namespace pv
