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

#include <QByteArray>
#include <QDate>
#include <QDateTime>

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

    // ---- Staff, documents and messages (hr_repository_writes.cpp) -----------
    // The new employee's id (0 when the answer has none).
    QCoro::Task<qint64> createEmployee(HrEmployee employee);
    // The server's message ("" when none).
    QCoro::Task<QString> updateEmployee(qint64 id, HrEmployee employee);
    QCoro::Task<void> deleteEmployee(qint64 id);
    QCoro::Task<HrInvitation> invite(qint64 employeeId, QString email, QString phone);
    QCoro::Task<void> revokeInvite(qint64 employeeId);
    // The badge body may carry a PIN: it goes to the server only, never to a log.
    QCoro::Task<HrEmployeeBadge> saveBadge(qint64 employeeId, HrBadgeUpdate update);
    // Whether the card is still locked.
    QCoro::Task<bool> unlockCard(qint64 employeeId);
    QCoro::Task<std::optional<QString>> uploadPhoto(qint64 employeeId, QByteArray bytes, QString fileName);
    QCoro::Task<HrEmployeeDocument> uploadDocument(qint64 employeeId, QByteArray bytes, QString fileName,
                                                   Json fields);
    QCoro::Task<HrEmployeeDocument> updateDocument(qint64 employeeId, qint64 documentId, Json fields);
    QCoro::Task<void> deleteDocument(qint64 employeeId, qint64 documentId);
    // Named after the record (reduced to a plain file name), typed from it or
    // from the bytes.
    QCoro::Task<HrFile> downloadDocument(qint64 employeeId, HrEmployeeDocument document);
    QCoro::Task<HrIdCardUpload> uploadIdCard(qint64 employeeId, QByteArray bytes, QString fileName, HrCardSide side);
    QCoro::Task<HrIdCardDetection> detectIdCard(qint64 employeeId);
    QCoro::Task<HrEidPair> eidPair();
    // Not ready (never a failure) while no card was read.
    QCoro::Task<HrEidResult> eidResult(QString code);
    // No request below two characters.
    QCoro::Task<QList<HrUserHit>> searchUsers(QString search);
    QCoro::Task<HrFile> payslip(qint64 employeeId, QString employeeName, qint64 month, qint64 year);
    // `kind` "direct" (with an employee), "team" (a team and its name) or "shop".
    QCoro::Task<HrConversation> openConversation(QString kind, std::optional<qint64> employeeId = std::nullopt,
                                                 std::optional<qint64> teamId = std::nullopt,
                                                 std::optional<QString> name = std::nullopt);
    QCoro::Task<HrMessage> sendMessage(qint64 conversationId, QString text);
    QCoro::Task<HrReminder> createReminder(Json body);
    QCoro::Task<HrReminder> updateReminder(qint64 id, Json body);
    QCoro::Task<HrReminder> reminderDone(qint64 id);
    QCoro::Task<HrReminder> reminderReopen(qint64 id);
    QCoro::Task<void> deleteReminder(qint64 id);
    QCoro::Task<HrSettingsData> saveSettings(HrSettings settings);
    QCoro::Task<HrSettingsData> setTimeClockEnabled(bool enabled);
    QCoro::Task<Json> saveEmployeeTelework(qint64 employeeId, Json body);
    QCoro::Task<Json> saveTeleworkDefaults(Json body);

    // ---- Planning, absences and time (hr_repository_planning.cpp) -----------
    QCoro::Task<HrTeam> createTeam(Json body);
    QCoro::Task<HrTeam> updateTeam(qint64 id, Json body);
    QCoro::Task<HrTeam> setTeamMembers(qint64 id, QList<qint64> employeeIds, std::optional<qint64> leadEmployeeId);
    QCoro::Task<void> deleteTeam(qint64 id);
    QCoro::Task<HrShift> createShift(Json body);
    QCoro::Task<HrShift> updateShift(qint64 id, Json body);
    QCoro::Task<void> deleteShift(qint64 id);
    QCoro::Task<qint64> copyWeek(QDate fromWeekStart, QDate toWeekStart);
    QCoro::Task<qint64> publishShifts(QDate from, QDate to);
    QCoro::Task<HrFile> shiftsPdf(QDate weekStart, std::optional<qint64> storeLocationId);
    QCoro::Task<HrShiftTemplate> saveShiftTemplate(QString name, QDate weekStart);
    QCoro::Task<qint64> applyShiftTemplate(qint64 id, QDate weekStart);
    QCoro::Task<void> deleteShiftTemplate(qint64 id);
    QCoro::Task<HrLeaveRequest> createLeave(Json body);
    QCoro::Task<HrLeaveRequest> decideLeave(qint64 id, bool approve, std::optional<QString> comment);
    QCoro::Task<HrLeaveRequest> cancelLeave(qint64 id);
    QCoro::Task<HrFile> leaveAttachment(qint64 id);
    QCoro::Task<HrLeaveType> createLeaveType(HrLeaveType type);
    QCoro::Task<HrLeaveType> updateLeaveType(qint64 id, HrLeaveType type);
    QCoro::Task<void> deleteLeaveType(qint64 id);
    QCoro::Task<QList<HrLeaveBalance>> saveBalances(qint64 employeeId, QList<HrLeaveBalance> balances, qint64 year);
    QCoro::Task<HrPrestationCode> createCode(HrPrestationCode code);
    QCoro::Task<HrPrestationCode> updateCode(qint64 id, HrPrestationCode code);
    QCoro::Task<void> deleteCode(qint64 id);
    QCoro::Task<HrDevicePairing> createDevice(QString name, std::optional<qint64> storeLocationId);
    struct DeviceChanges
    {
        DeviceChanges() {}
        std::optional<QString> name;
        std::optional<qint64> storeLocationId;
        bool clearLocation = false;
        std::optional<Json> settings;
        std::optional<bool> isActive;
    };
    QCoro::Task<HrDevice> updateDevice(qint64 id, DeviceChanges changes);
    QCoro::Task<void> deleteDevice(qint64 id);
    QCoro::Task<HrDevicePairing> devicePairingCode(qint64 id);
    QCoro::Task<HrDevicePairing> devicePageLink(qint64 id);
    QCoro::Task<HrDevice> revokeDevicePageLink(qint64 id);
    // `type` "in", "break_start", "break_end" or "out".
    QCoro::Task<HrManualClockResult> clockManual(QDateTime at, qint64 employeeId, QString reason, QString type);
    QCoro::Task<HrTimeEntry> validateTimeEntry(qint64 id);
    QCoro::Task<HrBulkValidation> validateTimeEntries(QList<qint64> ids);
    QCoro::Task<HrTimeEntry> correctTimeEntry(qint64 id, std::optional<qint64> breakMinutes,
                                              std::optional<QDateTime> end, QString reason,
                                              std::optional<QDateTime> start);
    QCoro::Task<HrMonthLock> lockMonth(qint64 year, qint64 month);
    QCoro::Task<HrMonthLock> unlockMonth(qint64 year, qint64 month, QString reason);
    QCoro::Task<void> adjustTimeBank(qint64 employeeId, QString reason, QString type, double hours);
    QCoro::Task<HrPresenceRegister> presenceRegister(QDate day);
    QCoro::Task<HrFile> presenceRegisterPdf(QDate day);
    // `format` "csv" or "pdf".
    QCoro::Task<HrFile> timeReportFile(std::optional<qint64> employeeId, QString format, QDate from, QDate to);
    QCoro::Task<HrFile> prestationsPdf(std::optional<qint64> employeeId, qint64 month, qint64 year,
                                       std::optional<QDate> from = std::nullopt,
                                       std::optional<QDate> to = std::nullopt);

    // ---- File names of the downloads -----------------------------------------
    static QString payslipFileName(qint64 employeeId, const QString &employeeName, qint64 month, qint64 year);
    static QString prestationsFileName(std::optional<qint64> employeeId, qint64 month, qint64 year,
                                       const std::optional<QDate> &from, const std::optional<QDate> &to);
    // A date-time as the caller gives it, in ISO-8601 (a local time has no offset).
    static QString isoText(const QDateTime &at);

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
    // The writes: one request, the answer checked by _data.
    QCoro::Task<Json> _post(QString path, Json body = Json::object());
    QCoro::Task<Json> _put(QString path, Json body);
    QCoro::Task<Json> _delete(QString path);
    QCoro::Task<Json> _upload(QString path, QByteArray bytes, QString field, QString fileName,
                              ApiFormFields fields = {});
};

} // namespace pv
