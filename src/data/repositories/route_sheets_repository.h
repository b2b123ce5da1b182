#pragma once

#include "data/repositories/base_repository.h"

#include <QByteArray>
#include <QDate>
#include <optional>

namespace pv {

// The vehicle logbook's export ("/route-sheets/export").
class RouteSheetsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // "csv" or the format the user picks; each date only when given.
    QCoro::Task<QByteArray> exportSheets(QString format, std::optional<QDate> from = std::nullopt,
                                         std::optional<QDate> to = std::nullopt);
};

} // namespace pv
