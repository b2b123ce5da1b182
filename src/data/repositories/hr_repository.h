#pragma once

#include "data/models/hr/hr_card_side.h"
#include "data/models/hr/hr_clocking.h"
#include "data/models/hr/hr_compliance.h"
#include "data/models/hr/hr_employee.h"
#include "data/models/hr/hr_files.h"
#include "data/models/hr/hr_hub.h"
#include "data/models/hr/hr_identity.h"
#include "data/models/hr/hr_leaves.h"
#include "data/models/hr/hr_messages.h"
#include "data/models/hr/hr_pay.h"
#include "data/models/hr/hr_prestations.h"
#include "data/models/hr/hr_shifts.h"
#include "data/models/hr/hr_teams.h"
#include "data/models/hr/hr_time.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The HR resource ("/hr"). Its answers come in one envelope: a refused action
// carries "success" false with "message" and "code", a payload sits under
// "data". A refusal is raised as ApiException 422 so that screens handle it
// like any other failure.
class HrRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<HrIndexData> index();
    QCoro::Task<HrEmployee> employee(qint64 id);
    QCoro::Task<HrDocumentsPage> documents(qint64 employeeId);
    QCoro::Task<HrEmployeeLogs> logs(qint64 employeeId);
    QCoro::Task<HrEmployeeBadge> badge(qint64 employeeId);
    QCoro::Task<HrFile> idCardImage(qint64 employeeId, HrCardSide side);
    QCoro::Task<HrFile> inviteQr(qint64 employeeId);
    QCoro::Task<QList<HrJointCommittee>> searchCommittees(QString search);
    QCoro::Task<QList<HrPosition>> positions(QString search);
    QCoro::Task<HrBankDetection> detectBank(QString iban);
    QCoro::Task<HrSalaryScale> salaryScale(QString jointCommittee, QString category, qint64 experience);
    QCoro::Task<HrPfiPreview> pfiPreview(QString jointCommittee, QString category, qint64 experience,
                                         std::optional<double> weeklyHours, bool withUnemploymentCompensation,
                                         qint64 percentage, std::optional<double> allowanceGross,
                                         std::optional<double> allowanceNet);
    QCoro::Task<HrShiftsPage> shifts(QDate from, QDate to, std::optional<qint64> storeLocationId,
                                     std::optional<qint64> teamId, std::optional<qint64> employeeId);
    QCoro::Task<QList<HrShiftTemplate>> shiftTemplates();
    QCoro::Task<HrPrestationsMonth> prestations(qint64 employeeId, qint64 month, qint64 year);
    QCoro::Task<HrPrestationSaveResult> savePrestation(qint64 employeeId, QDate day, QString code,
                                                       std::optional<double> hours);
    QCoro::Task<HrPrestationsOverview> prestationsOverview(qint64 month, qint64 year);
    QCoro::Task<Json> employeeTelework(qint64 employeeId);
    QCoro::Task<Json> teleworkOverview();
    QCoro::Task<Json> timeBank(qint64 employeeId);
    QCoro::Task<HrTimeEntriesPage> timeEntries(std::optional<QDate> from, std::optional<QDate> to,
                                               std::optional<qint64> employeeId = std::nullopt);
    QCoro::Task<QList<HrClockEvent>> clockEvents(QDate date);
    QCoro::Task<HrClockLive> clockLive();
    QCoro::Task<QList<HrDevice>> devices();
    QCoro::Task<QList<HrLeaveBalance>> balances(qint64 employeeId, qint64 year);
    QCoro::Task<QList<HrLeaveRequest>> leaves(QStringList statuses = {},
                                              std::optional<qint64> employeeId = std::nullopt);
    QCoro::Task<QList<HrLeaveCalendarDay>> leaveCalendar(qint64 month, qint64 year);
    QCoro::Task<HrRemindersPage> reminders(QString scope, std::optional<qint64> employeeId = std::nullopt);
    QCoro::Task<HrCompliance> compliance();
    QCoro::Task<HrIntegrity> integrity(QDate from, QDate to);
    QCoro::Task<HrTimeReport> timeReport(std::optional<qint64> employeeId, QDate from, QDate to);
    QCoro::Task<QList<HrConversation>> conversations();
    QCoro::Task<HrThread> thread(qint64 conversationId, std::optional<qint64> afterMessageId);

    // ---- Answer handling of the envelope ------------------------------------
    // The "data" map (or the whole answer); a refusal raises 422.
    static Json _data(const Json &answer);
    // The maps of "data"; a refusal raises 422.
    static Json _list(const Json &answer);
    // The maps of "results" inside _data.
    static Json _results(const Json &answer);
    // The entries whose value is neither null nor the empty text.
    static Json _q(const Json &map);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
    QCoro::Task<QByteArray> _bytes(QString path, Json query);
};

} // namespace pv
