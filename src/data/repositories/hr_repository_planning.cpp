// HR operations on planning, absences, devices and time, and the HR exports.
// Same envelope as every HR answer: a refused action raises ApiException 422.
#include "data/repositories/hr_repository.h"

namespace pv {

namespace {

QString hrPath(const char *base, qint64 id, const char *tail = "")
{
    return QString::fromLatin1(base) + QLatin1Char('/') + BaseRepository::seg(id) + QLatin1String(tail);
}

Json dateText(const std::optional<QDate> &date)
{
    return date ? Json(apiDate(*date).toStdString()) : Json();
}

} // namespace

// ---- Teams, shifts and templates -----------------------------------------------

QCoro::Task<HrTeam> HrRepository::createTeam(Json body)
{
    auto pending = _post(QStringLiteral("/hr/teams"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrTeam::fromJson(data);
}

QCoro::Task<HrTeam> HrRepository::updateTeam(qint64 id, Json body)
{
    auto pending = _put(hrPath("/hr/teams", id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrTeam::fromJson(data);
}

QCoro::Task<HrTeam> HrRepository::setTeamMembers(qint64 id, QList<qint64> employeeIds,
                                                 std::optional<qint64> leadEmployeeId)
{
    Json body{{"employee_ids", idList(employeeIds)}, {"lead_employee_id", nullable(leadEmployeeId)}};
    auto pending = _put(hrPath("/hr/teams", id, "/members"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrTeam::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteTeam(qint64 id)
{
    auto pending = _delete(hrPath("/hr/teams", id));
    co_await std::move(pending);
}

QCoro::Task<HrShift> HrRepository::createShift(Json body)
{
    auto pending = _post(QStringLiteral("/hr/shifts"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrShift::fromJson(data);
}

QCoro::Task<HrShift> HrRepository::updateShift(qint64 id, Json body)
{
    auto pending = _put(hrPath("/hr/shifts", id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrShift::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteShift(qint64 id)
{
    auto pending = _delete(hrPath("/hr/shifts", id));
    co_await std::move(pending);
}

QCoro::Task<qint64> HrRepository::copyWeek(QDate fromWeekStart, QDate toWeekStart)
{
    Json body{{"from_week_start", apiDate(fromWeekStart).toStdString()},
              {"to_week_start", apiDate(toWeekStart).toStdString()}};
    auto pending = _post(QStringLiteral("/hr/shifts/copy-week"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return asInt(field(data, "copied"));
}

QCoro::Task<qint64> HrRepository::publishShifts(QDate from, QDate to)
{
    Json body{{"from", apiDate(from).toStdString()}, {"to", apiDate(to).toStdString()}};
    auto pending = _post(QStringLiteral("/hr/shifts/publish"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return asInt(field(data, "published"));
}

QCoro::Task<HrFile> HrRepository::shiftsPdf(QDate weekStart, std::optional<qint64> storeLocationId)
{
    const QString from = apiDate(weekStart);
    Json query = _q(Json{{"from", from.toStdString()}, {"store_location_id", nullable(storeLocationId)}});
    auto pending = _bytes(QStringLiteral("/hr/shifts/pdf"), std::move(query));
    const QByteArray bytes = co_await std::move(pending);
    co_return HrFile(bytes, QStringLiteral("planning-%1.pdf").arg(from), QStringLiteral("application/pdf"));
}

QCoro::Task<HrShiftTemplate> HrRepository::saveShiftTemplate(QString name, QDate weekStart)
{
    Json body{{"name", name.trimmed().toStdString()}, {"week_start", apiDate(weekStart).toStdString()}};
    auto pending = _post(QStringLiteral("/hr/shift-templates"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrShiftTemplate::fromJson(data);
}

QCoro::Task<qint64> HrRepository::applyShiftTemplate(qint64 id, QDate weekStart)
{
    Json body{{"week_start", apiDate(weekStart).toStdString()}};
    auto pending = _post(hrPath("/hr/shift-templates", id, "/apply"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return asInt(field(data, "created"));
}

QCoro::Task<void> HrRepository::deleteShiftTemplate(qint64 id)
{
    auto pending = _delete(hrPath("/hr/shift-templates", id));
    co_await std::move(pending);
}

// ---- Leaves, leave types, balances and prestation codes --------------------------

QCoro::Task<HrLeaveRequest> HrRepository::createLeave(Json body)
{
    auto pending = _post(QStringLiteral("/hr/leaves"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrLeaveRequest::fromJson(data);
}

QCoro::Task<HrLeaveRequest> HrRepository::decideLeave(qint64 id, bool approve, std::optional<QString> comment)
{
    Json body{{"decision", approve ? "approve" : "refuse"}, {"comment", trimmed(comment)}};
    auto pending = _post(hrPath("/hr/leaves", id, "/decide"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrLeaveRequest::fromJson(data);
}

QCoro::Task<HrLeaveRequest> HrRepository::cancelLeave(qint64 id)
{
    auto pending = _post(hrPath("/hr/leaves", id, "/cancel"));
    const Json data = co_await std::move(pending);
    co_return HrLeaveRequest::fromJson(data);
}

QCoro::Task<HrFile> HrRepository::leaveAttachment(qint64 id)
{
    auto pending = _bytes(hrPath("/hr/leaves", id, "/attachment"), Json::object());
    const QByteArray bytes = co_await std::move(pending);
    const QString mime = HrFile::sniffMime(bytes);
    const QString extension = mime == QLatin1String("application/pdf") ? QStringLiteral("pdf") : QStringLiteral("jpg");
    co_return HrFile(bytes, QStringLiteral("justificatif_%1.%2").arg(id).arg(extension), mime);
}

QCoro::Task<HrLeaveType> HrRepository::createLeaveType(HrLeaveType type)
{
    auto pending = _post(QStringLiteral("/hr/leave-types"), type.toPayload());
    const Json data = co_await std::move(pending);
    co_return HrLeaveType::fromJson(data);
}

QCoro::Task<HrLeaveType> HrRepository::updateLeaveType(qint64 id, HrLeaveType type)
{
    // The code is set at creation and never sent again.
    Json body = type.toPayload();
    body.erase("code");
    auto pending = _put(hrPath("/hr/leave-types", id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrLeaveType::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteLeaveType(qint64 id)
{
    auto pending = _delete(hrPath("/hr/leave-types", id));
    co_await std::move(pending);
}

QCoro::Task<QList<HrLeaveBalance>> HrRepository::saveBalances(qint64 employeeId, QList<HrLeaveBalance> balances,
                                                              qint64 year)
{
    Json list = Json::array();
    for (const HrLeaveBalance &balance : balances)
        list.push_back(balance.toPayload());
    Json body{{"year", year}, {"balances", std::move(list)}};
    auto pending = api().put(hrPath("/hr/employees", employeeId, "/balances"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrLeaveBalance::fromJson);
}

QCoro::Task<HrPrestationCode> HrRepository::createCode(HrPrestationCode code)
{
    auto pending = _post(QStringLiteral("/hr/codes"), code.toPayload());
    const Json data = co_await std::move(pending);
    co_return HrPrestationCode::fromJson(data);
}

QCoro::Task<HrPrestationCode> HrRepository::updateCode(qint64 id, HrPrestationCode code)
{
    Json body = code.toPayload();
    body.erase("code");
    auto pending = _put(hrPath("/hr/codes", id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrPrestationCode::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteCode(qint64 id)
{
    auto pending = _delete(hrPath("/hr/codes", id));
    co_await std::move(pending);
}

// ---- Time-clock devices -----------------------------------------------------------

QCoro::Task<HrDevicePairing> HrRepository::createDevice(QString name, std::optional<qint64> storeLocationId)
{
    Json body{{"name", name.trimmed().toStdString()}, {"store_location_id", nullable(storeLocationId)}};
    auto pending = _post(QStringLiteral("/hr/devices"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrDevicePairing::fromJson(data);
}

QCoro::Task<HrDevice> HrRepository::updateDevice(qint64 id, DeviceChanges changes)
{
    // Only what is given: one call may rename, move, clear, configure or
    // switch a device without touching the rest.
    Json body = Json::object();
    if (changes.name && !changes.name->trimmed().isEmpty())
        body["name"] = changes.name->trimmed().toStdString();
    if (changes.storeLocationId)
        body["store_location_id"] = *changes.storeLocationId;
    else if (changes.clearLocation)
        body["store_location_id"] = nullptr;
    if (changes.settings)
        body["settings"] = asMap(*changes.settings);
    if (changes.isActive)
        body["is_active"] = *changes.isActive;
    auto pending = _put(hrPath("/hr/devices", id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrDevice::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteDevice(qint64 id)
{
    auto pending = _delete(hrPath("/hr/devices", id));
    co_await std::move(pending);
}

QCoro::Task<HrDevicePairing> HrRepository::devicePairingCode(qint64 id)
{
    auto pending = _post(hrPath("/hr/devices", id, "/pairing-code"));
    const Json data = co_await std::move(pending);
    co_return HrDevicePairing::fromJson(data);
}

QCoro::Task<HrDevicePairing> HrRepository::devicePageLink(qint64 id)
{
    auto pending = _post(hrPath("/hr/devices", id, "/page-link"));
    const Json data = co_await std::move(pending);
    co_return HrDevicePairing::fromJson(data);
}

QCoro::Task<HrDevice> HrRepository::revokeDevicePageLink(qint64 id)
{
    auto pending = _delete(hrPath("/hr/devices", id, "/page-link"));
    const Json data = co_await std::move(pending);
    co_return HrDevice::fromJson(asMap(field(data, "device")));
}

// ---- Time entries and time bank ------------------------------------------------------

QCoro::Task<HrManualClockResult> HrRepository::clockManual(QDateTime at, qint64 employeeId, QString reason,
                                                           QString type)
{
    Json body{{"employee_id", employeeId},
              {"type", type.toStdString()},
              {"at", isoText(at).toStdString()},
              {"reason", reason.trimmed().toStdString()}};
    auto pending = _post(QStringLiteral("/hr/clock/manual"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrManualClockResult::fromJson(data);
}

QCoro::Task<HrTimeEntry> HrRepository::validateTimeEntry(qint64 id)
{
    auto pending = _post(hrPath("/hr/time-entries", id, "/validate"));
    const Json data = co_await std::move(pending);
    co_return HrTimeEntry::fromJson(data);
}

QCoro::Task<HrBulkValidation> HrRepository::validateTimeEntries(QList<qint64> ids)
{
    auto pending = _post(QStringLiteral("/hr/time-entries/validate-bulk"), Json{{"ids", idList(ids)}});
    const Json data = co_await std::move(pending);
    co_return HrBulkValidation::fromJson(data);
}

QCoro::Task<HrTimeEntry> HrRepository::correctTimeEntry(qint64 id, std::optional<qint64> breakMinutes,
                                                        std::optional<QDateTime> end, QString reason,
                                                        std::optional<QDateTime> start)
{
    Json body{{"start_at", start ? text(isoText(*start)) : Json()},
              {"end_at", end ? text(isoText(*end)) : Json()},
              {"break_minutes", nullable(breakMinutes)},
              {"reason", reason.trimmed().toStdString()}};
    auto pending = _post(hrPath("/hr/time-entries", id, "/correct"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrTimeEntry::fromJson(data);
}

QCoro::Task<HrMonthLock> HrRepository::lockMonth(qint64 year, qint64 month)
{
    auto pending = _post(QStringLiteral("/hr/time-entries/lock"), Json{{"year", year}, {"month", month}});
    const Json data = co_await std::move(pending);
    co_return HrMonthLock::fromJson(data);
}

QCoro::Task<HrMonthLock> HrRepository::unlockMonth(qint64 year, qint64 month, QString reason)
{
    Json body{{"year", year}, {"month", month}, {"reason", reason.trimmed().toStdString()}};
    auto pending = _post(QStringLiteral("/hr/time-entries/unlock"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrMonthLock::fromJson(data);
}

QCoro::Task<void> HrRepository::adjustTimeBank(qint64 employeeId, QString reason, QString type, double hours)
{
    Json body = _q(Json{{"type", type.toStdString()}, {"hours", hours}, {"reason", reason.toStdString()}});
    auto pending = _post(hrPath("/hr/time-banks", employeeId, "/adjust"), std::move(body));
    co_await std::move(pending);
}

// ---- Presence register and reports -------------------------------------------------------

QCoro::Task<HrPresenceRegister> HrRepository::presenceRegister(QDate day)
{
    Json query = _q(Json{{"format", "json"}, {"date", apiDate(day).toStdString()}});
    auto pending = _get(QStringLiteral("/hr/exports/presence-register"), std::move(query));
    const Json answer = co_await std::move(pending);
    co_return HrPresenceRegister::fromJson(_data(answer));
}

QCoro::Task<HrFile> HrRepository::presenceRegisterPdf(QDate day)
{
    const QString date = apiDate(day);
    auto pending = _bytes(QStringLiteral("/hr/exports/presence-register"), _q(Json{{"date", date.toStdString()}}));
    const QByteArray bytes = co_await std::move(pending);
    co_return HrFile(bytes, QStringLiteral("registre-presence-%1.pdf").arg(date), QStringLiteral("application/pdf"));
}

QCoro::Task<HrFile> HrRepository::timeReportFile(std::optional<qint64> employeeId, QString format, QDate from,
                                                 QDate to)
{
    const QString fromText = apiDate(from);
    const QString toText = apiDate(to);
    Json query = _q(Json{{"format", format.toStdString()},
                         {"from", fromText.toStdString()},
                         {"to", toText.toStdString()},
                         {"employee_id", nullable(employeeId)}});
    auto pending = _bytes(QStringLiteral("/hr/exports/time"), std::move(query));
    const QByteArray bytes = co_await std::move(pending);
    const bool csv = format == QLatin1String("csv");
    // The format picks the extension only among the two the report knows.
    const QString name = QStringLiteral("heures-%1_%2.%3").arg(fromText, toText, csv ? QStringLiteral("csv")
                                                                                   : QStringLiteral("pdf"));
    co_return HrFile(bytes, name, csv ? QStringLiteral("text/csv") : QStringLiteral("application/pdf"));
}

QString HrRepository::prestationsFileName(std::optional<qint64> employeeId, qint64 month, qint64 year,
                                          const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    const QString who = employeeId ? QStringLiteral("employe-%1").arg(*employeeId) : QStringLiteral("equipe");
    const QString period = from ? QStringLiteral("%1_%2").arg(apiDate(*from), apiDate(to.value_or(*from)))
                                : QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    return QStringLiteral("prestations-%1-%2.pdf").arg(who, period);
}

QCoro::Task<HrFile> HrRepository::prestationsPdf(std::optional<qint64> employeeId, qint64 month, qint64 year,
                                                 std::optional<QDate> from, std::optional<QDate> to)
{
    Json query = from ? _q(Json{{"from", dateText(from)}, {"to", dateText(to)}, {"employee_id", nullable(employeeId)}})
                      : _q(Json{{"month", month}, {"year", year}, {"employee_id", nullable(employeeId)}});
    auto pending = _bytes(QStringLiteral("/hr/prestations/pdf"), std::move(query));
    const QByteArray bytes = co_await std::move(pending);
    co_return HrFile(bytes, prestationsFileName(employeeId, month, year, from, to), QStringLiteral("application/pdf"));
}

} // namespace pv
