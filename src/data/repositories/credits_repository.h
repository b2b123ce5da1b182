#pragma once

#include "data/models/credits/attached_file.h"
#include "data/models/credits/credit.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>

namespace pv {

// The company's credits and loans, borrowed and granted.
class CreditsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // "/credits" without a direction, "/credits-ext" with one.
    QCoro::Task<CreditsFeed> feed(QString status, std::optional<QString> type = std::nullopt,
                                  std::optional<QString> direction = std::nullopt);
    QCoro::Task<Credit> show(qint64 id);
    QCoro::Task<QList<AttachedFile>> files(qint64 id);

    // ---- Writes -------------------------------------------------------------
    // "/credits-ext" when the body has a "direction" entry (whatever its
    // value), else "/credits"; the body goes out without its nulls.
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> uploadFile(qint64 id, QByteArray bytes, QString fileName);
    QCoro::Task<ApiAck> markInstallmentPaid(qint64 installmentId, Json payment);
};

} // namespace pv
