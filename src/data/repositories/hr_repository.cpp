#include "data/repositories/hr_repository.h"

#include "core/i18n/pv_i18n.h"

namespace pv {

namespace {

QString employeePath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/hr/employees/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

Json HrRepository::_data(const Json &answer)
{
    const Json &success = field(answer, "success");
    if (success.is_boolean() && !success.get<bool>()) {
        std::optional<QString> message = asTextOrNull(field(answer, "message"));
        if (!message)
            message = asTextOrNull(field(field(answer, "data"), "message"));
        const QString code = asTextOrNull(field(answer, "code")).value_or(QStringLiteral("hr_error"));
        throw ApiException(422, message.value_or(pv::tr("Action impossible.")), code,
                           asMapOrNull(field(answer, "errors")), answer);
    }
    return block(answer, {"data"});
}

Json HrRepository::_list(const Json &answer)
{
    _data(answer); // raises a refusal
    return asMapList(field(answer, "data"));
}

Json HrRepository::_results(const Json &answer)
{
    return asMapList(field(_data(answer), "results"));
}

Json HrRepository::_q(const Json &map)
{
    Json result = Json::object();
    if (!map.is_object())
        return result;
    for (const auto &entry : map.items()) {
        const Json &value = entry.value();
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty()))
            continue;
        result[entry.key()] = value;
    }
    return result;
}

QCoro::Task<Json> HrRepository::_get(QString path, std::optional<Json> query)
{
    ApiGetOptions options;
    if (query)
        options.withQuery(*query);
    auto pending = api().get(path, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> HrRepository::_bytes(QString path, Json query)
{
    try {
        auto pending = api().getBytes(path, query);
        co_return co_await std::move(pending);
    } catch (const ApiException &error) {
        if (error.code() || error.statusCode() != 404)
            throw;
    }
    throw ApiException(404, pv::tr("Fichier introuvable."), QStringLiteral("not_found"));
}

QCoro::Task<HrIndexData> HrRepository::index()
{
    auto pending = _get(QStringLiteral("/hr"));
    const Json answer = co_await std::move(pending);
    co_return HrIndexData::fromJson(_data(answer));
}

QCoro::Task<HrEmployee> HrRepository::employee(qint64 id)
{
    auto pending = _get(employeePath(id));
    const Json answer = co_await std::move(pending);
    co_return HrEmployee::fromJson(_data(answer));
}

QCoro::Task<HrDocumentsPage> HrRepository::documents(qint64 employeeId)
{
    auto pending = _get(employeePath(employeeId, "/documents"));
    const Json answer = co_await std::move(pending);
    co_return HrDocumentsPage::fromJson(_data(answer));
}

QCoro::Task<HrEmployeeLogs> HrRepository::logs(qint64 employeeId)
{
    auto pending = _get(employeePath(employeeId, "/logs"));
    const Json answer = co_await std::move(pending);
    co_return HrEmployeeLogs::fromJson(_data(answer));
}

QCoro::Task<HrEmployeeBadge> HrRepository::badge(qint64 employeeId)
{
    auto pending = _get(employeePath(employeeId, "/badge"));
    const Json answer = co_await std::move(pending);
    co_return HrEmployeeBadge::fromJson(_data(answer), employeeId);
}

QCoro::Task<HrFile> HrRepository::idCardImage(qint64 employeeId, HrCardSide side)
{
    const QString sideName = hrCardSideName(side);
    auto pending = _bytes(employeePath(employeeId, "/id-card"), Json{{"side", sideName.toStdString()}});
    const QByteArray bytes = co_await std::move(pending);
    const QString mime = HrFile::sniffMime(bytes);
    QString extension = QStringLiteral("jpg");
    if (mime == QLatin1String("application/pdf"))
        extension = QStringLiteral("pdf");
    else if (mime == QLatin1String("image/png"))
        extension = QStringLiteral("png");
    else if (mime == QLatin1String("image/webp"))
        extension = QStringLiteral("webp");
    const QString name = QStringLiteral("id_card_%1_%2.%3").arg(employeeId).arg(sideName, extension);
    co_return HrFile(bytes, name, mime);
}

QCoro::Task<HrFile> HrRepository::inviteQr(qint64 employeeId)
{
    auto pending = _bytes(employeePath(employeeId, "/invite/qr"), Json::object());
    const QByteArray bytes = co_await std::move(pending);
    co_return HrFile(bytes, QStringLiteral("invitation_%1.svg").arg(employeeId), QStringLiteral("image/svg+xml"));
}

QCoro::Task<QList<HrJointCommittee>> HrRepository::searchCommittees(QString search)
{
    auto pending = _get(QStringLiteral("/hr/committees/search"), Json{{"q", search.trimmed().toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(_results(answer), HrJointCommittee::fromJson);
}

QCoro::Task<QList<HrPosition>> HrRepository::positions(QString search)
{
    auto pending = _get(QStringLiteral("/hr/positions"), Json{{"q", search.trimmed().toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(_results(answer), HrPosition::fromJson);
}

QCoro::Task<HrBankDetection> HrRepository::detectBank(QString iban)
{
    QString compact;
    for (const QChar c : iban) {
        if (!c.isSpace())
            compact.append(c);
    }
    auto pending = _get(QStringLiteral("/hr/detect-bank"), Json{{"iban", compact.toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return HrBankDetection::fromJson(_data(answer));
}

QCoro::Task<HrSalaryScale> HrRepository::salaryScale(QString jointCommittee, QString category, qint64 experience)
{
    const Json query{{"cp", jointCommittee.trimmed().toStdString()},
                     {"category", category.trimmed().toUpper().toStdString()},
                     {"experience", std::max<qint64>(0, experience)},
                     {"scale", "I"}};
    auto pending = _get(QStringLiteral("/hr/salary-scale"), query);
    const Json answer = co_await std::move(pending);
    co_return HrSalaryScale::fromJson(_data(answer));
}

QCoro::Task<HrPfiPreview> HrRepository::pfiPreview(QString jointCommittee, QString category, qint64 experience,
                                                   std::optional<double> weeklyHours,
                                                   bool withUnemploymentCompensation, qint64 percentage,
                                                   std::optional<double> allowanceGross,
                                                   std::optional<double> allowanceNet)
{
    const Json query = _q(Json{{"cp", jointCommittee.trimmed().toStdString()},
                               {"category", category.trimmed().toUpper().toStdString()},
                               {"experience", experience},
                               {"weekly_hours", nullable(weeklyHours)},
                               {"with_unemployment_compensation", withUnemploymentCompensation},
                               {"percentage", percentage},
                               {"allowance_gross", nullable(allowanceGross)},
                               {"allowance_net", nullable(allowanceNet)}});
    auto pending = _get(QStringLiteral("/hr/pfi/preview"), query);
    const Json answer = co_await std::move(pending);
    co_return HrPfiPreview::fromJson(_data(answer));
}

QCoro::Task<HrShiftsPage> HrRepository::shifts(QDate from, QDate to, std::optional<qint64> storeLocationId,
                                               std::optional<qint64> teamId, std::optional<qint64> employeeId)
{
    const Json query = _q(Json{{"from", apiDate(from).toStdString()},
                               {"to", apiDate(to).toStdString()},
                               {"store_location_id", nullable(storeLocationId)},
                               {"team_id", nullable(teamId)},
                               {"employee_id", nullable(employeeId)}});
    auto pending = _get(QStringLiteral("/hr/shifts"), query);
    const Json answer = co_await std::move(pending);
    co_return HrShiftsPage::fromJson(_data(answer));
}

QCoro::Task<QList<HrShiftTemplate>> HrRepository::shiftTemplates()
{
    auto pending = _get(QStringLiteral("/hr/shift-templates"));
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrShiftTemplate::fromJson);
}

QCoro::Task<HrPrestationsMonth> HrRepository::prestations(qint64 employeeId, qint64 month, qint64 year)
{
    auto pending = _get(employeePath(employeeId, "/prestations"), Json{{"month", month}, {"year", year}});
    const Json answer = co_await std::move(pending);
    co_return HrPrestationsMonth::fromJson(_data(answer));
}

QCoro::Task<HrPrestationSaveResult> HrRepository::savePrestation(qint64 employeeId, QDate day, QString code,
                                                                 std::optional<double> hours)
{
    const QString trimmedCode = code.trimmed();
    Json body{{"day", apiDate(day).toStdString()},
              {"code", trimmedCode.isEmpty() ? Json() : text(trimmedCode)},
              {"hours", nullable(hours)}};
    auto pending = api().post(employeePath(employeeId, "/prestations"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return HrPrestationSaveResult::fromJson(_data(answer));
}

QCoro::Task<HrPrestationsOverview> HrRepository::prestationsOverview(qint64 month, qint64 year)
{
    auto pending = _get(QStringLiteral("/hr/prestations/overview"), Json{{"month", month}, {"year", year}});
    const Json answer = co_await std::move(pending);
    co_return HrPrestationsOverview::fromJson(_data(answer));
}

QCoro::Task<Json> HrRepository::employeeTelework(qint64 employeeId)
{
    auto pending = _get(employeePath(employeeId, "/telework"));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<Json> HrRepository::teleworkOverview()
{
    auto pending = _get(QStringLiteral("/hr/telework"));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<Json> HrRepository::timeBank(qint64 employeeId)
{
    auto pending = _get(QStringLiteral("/hr/time-banks/") + seg(employeeId));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<HrTimeEntriesPage> HrRepository::timeEntries(std::optional<QDate> from, std::optional<QDate> to,
                                                         std::optional<qint64> employeeId)
{
    const Json query = _q(Json{{"from", from ? text(apiDate(*from)) : Json()},
                               {"to", to ? text(apiDate(*to)) : Json()},
                               {"employee_id", nullable(employeeId)}});
    auto pending = _get(QStringLiteral("/hr/time-entries"), query);
    const Json answer = co_await std::move(pending);
    co_return HrTimeEntriesPage::fromJson(_data(answer));
}

QCoro::Task<QList<HrClockEvent>> HrRepository::clockEvents(QDate date)
{
    auto pending = _get(QStringLiteral("/hr/clock/events"), Json{{"date", apiDate(date).toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrClockEvent::fromJson);
}

QCoro::Task<HrClockLive> HrRepository::clockLive()
{
    auto pending = _get(QStringLiteral("/hr/clock/live"));
    const Json answer = co_await std::move(pending);
    co_return HrClockLive::fromJson(_data(answer));
}

QCoro::Task<QList<HrDevice>> HrRepository::devices()
{
    auto pending = _get(QStringLiteral("/hr/devices"));
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrDevice::fromJson);
}

QCoro::Task<QList<HrLeaveBalance>> HrRepository::balances(qint64 employeeId, qint64 year)
{
    auto pending = _get(employeePath(employeeId, "/balances"), _q(Json{{"year", year}}));
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrLeaveBalance::fromJson);
}

QCoro::Task<QList<HrLeaveRequest>> HrRepository::leaves(QStringList statuses, std::optional<qint64> employeeId)
{
    const Json query = _q(Json{{"status", statuses.isEmpty() ? Json() : text(statuses.join(QLatin1Char(',')))},
                               {"employee_id", nullable(employeeId)}});
    auto pending = _get(QStringLiteral("/hr/leaves"), query);
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrLeaveRequest::fromJson);
}

QCoro::Task<QList<HrLeaveCalendarDay>> HrRepository::leaveCalendar(qint64 month, qint64 year)
{
    auto pending = _get(QStringLiteral("/hr/leaves/calendar"), Json{{"month", month}, {"year", year}});
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrLeaveCalendarDay::fromJson);
}

QCoro::Task<HrRemindersPage> HrRepository::reminders(QString scope, std::optional<qint64> employeeId)
{
    const Json query = _q(Json{{"scope", scope.toStdString()}, {"employee_id", nullable(employeeId)}});
    auto pending = _get(QStringLiteral("/hr/reminders"), query);
    const Json answer = co_await std::move(pending);
    co_return HrRemindersPage::fromJson(_data(answer));
}

QCoro::Task<HrCompliance> HrRepository::compliance()
{
    auto pending = _get(QStringLiteral("/hr/compliance"));
    const Json answer = co_await std::move(pending);
    co_return HrCompliance::fromJson(_data(answer));
}

QCoro::Task<HrIntegrity> HrRepository::integrity(QDate from, QDate to)
{
    const Json query = _q(Json{{"from", apiDate(from).toStdString()}, {"to", apiDate(to).toStdString()}});
    auto pending = _get(QStringLiteral("/hr/exports/integrity"), query);
    const Json answer = co_await std::move(pending);
    co_return HrIntegrity::fromJson(_data(answer));
}

QCoro::Task<HrTimeReport> HrRepository::timeReport(std::optional<qint64> employeeId, QDate from, QDate to)
{
    const Json query = _q(Json{{"format", "json"},
                               {"from", apiDate(from).toStdString()},
                               {"to", apiDate(to).toStdString()},
                               {"employee_id", nullable(employeeId)}});
    auto pending = _get(QStringLiteral("/hr/exports/time"), query);
    const Json answer = co_await std::move(pending);
    co_return HrTimeReport::fromJson(_data(answer));
}

QCoro::Task<QList<HrConversation>> HrRepository::conversations()
{
    auto pending = _get(QStringLiteral("/hr/messages/conversations"));
    const Json answer = co_await std::move(pending);
    co_return mapList(_list(answer), HrConversation::fromJson);
}

QCoro::Task<HrThread> HrRepository::thread(qint64 conversationId, std::optional<qint64> afterMessageId)
{
    const QString path = QStringLiteral("/hr/messages/conversations/") + seg(conversationId);
    auto pending = _get(path, _q(Json{{"after", nullable(afterMessageId)}}));
    const Json answer = co_await std::move(pending);
    co_return HrThread::fromJson(_data(answer));
}

} // namespace pv
