#pragma once

#include "data/models/pos/pos_employee.h"
#include "data/repositories/base_repository.h"

#include <QStringList>
#include <optional>

namespace pv {

// The people who use the point-of-sale till: records, rights, PIN codes and
// the till's journal. Not in the registry: the POS employees settings section
// makes one on the shared client. A PIN passes through once and is never kept.
class PosEmployeesRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<PosEmployeeList> list();
    QCoro::Task<PosEmployeeCandidates> candidates();
    // An empty filter means every action.
    QCoro::Task<PosEmployeeLogPage> logs(QString action, std::optional<qint64> employeeId, qint64 page);

    struct NewEmployee
    {
        NewEmployee() {}
        std::optional<qint64> hrEmployeeId;
        QString firstName;
        QString lastName;
        QStringList permissions;
        QString pin; // typed in the form; blank sends null
        QString posRole = QStringLiteral("caissier");
        std::optional<qint64> userId;
    };
    QCoro::Task<PosEmployeeSaved> create(NewEmployee employee);
    QCoro::Task<PosEmployee> update(qint64 id, Json changes);
    QCoro::Task<PosEmployee> enable(qint64 id);
    // The record and its journal stay; the till no longer opens for them.
    QCoro::Task<PosEmployee> disable(qint64 id);
    // The server draws the new code; the body never carries one.
    QCoro::Task<PosEmployeeSaved> regeneratePin(qint64 id);
};

} // namespace pv
