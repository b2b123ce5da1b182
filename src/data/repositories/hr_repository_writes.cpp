// HR operations on staff, employee documents, identity cards, messages,
// reminders, settings and telework. Every answer passes the HR envelope
// check (_data): a refused action raises ApiException 422.
#include "data/repositories/hr_repository.h"

#include "core/files/safe_file_name.h"

namespace pv {

namespace {

QString writtenEmployeePath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/hr/employees/") + BaseRepository::seg(id) + QLatin1String(tail);
}

QString reminderPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/hr/reminders/") + BaseRepository::seg(id) + QLatin1String(tail);
}

// Form fields from a map of values: texts as they are, other values in their
// JSON text, nulls left out.
ApiFormFields formFieldsOf(const Json &fields)
{
    ApiFormFields result;
    if (!fields.is_object())
        return result;
    for (const auto &entry : fields.items()) {
        const Json &value = entry.value();
        if (value.is_null())
            continue;
        const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                               : QString::fromStdString(value.dump());
        result.append({QString::fromStdString(entry.key()), text});
    }
    return result;
}

} // namespace

QString HrRepository::isoText(const QDateTime &at)
{
    return at.toString(Qt::ISODate);
}

QCoro::Task<Json> HrRepository::_post(QString path, Json body)
{
    auto pending = api().post(path, std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<Json> HrRepository::_put(QString path, Json body)
{
    auto pending = api().put(path, std::move(body));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<Json> HrRepository::_delete(QString path)
{
    auto pending = api().del(path);
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

QCoro::Task<Json> HrRepository::_upload(QString path, QByteArray bytes, QString field, QString fileName,
                                        ApiFormFields fields)
{
    auto pending = api().postFile(path, std::move(bytes), std::move(field), std::move(fileName),
                                  ApiPostFileOptions().withFields(std::move(fields)));
    const Json answer = co_await std::move(pending);
    co_return _data(answer);
}

// ---- Employees, invitations, badges and photos --------------------------------

QCoro::Task<qint64> HrRepository::createEmployee(HrEmployee employee)
{
    auto pending = _post(QStringLiteral("/hr/employees"), employee.toPayload());
    const Json data = co_await std::move(pending);
    co_return asInt(field(data, "id"));
}

QCoro::Task<QString> HrRepository::updateEmployee(qint64 id, HrEmployee employee)
{
    auto pending = _put(writtenEmployeePath(id), employee.toPayload());
    const Json data = co_await std::move(pending);
    co_return asText(field(data, "message"));
}

QCoro::Task<void> HrRepository::deleteEmployee(qint64 id)
{
    auto pending = _delete(writtenEmployeePath(id));
    co_await std::move(pending);
}

QCoro::Task<HrInvitation> HrRepository::invite(qint64 employeeId, QString email, QString phone)
{
    Json body = _q(Json{{"email", email.trimmed().toStdString()}, {"phone", phone.trimmed().toStdString()}});
    auto pending = _post(writtenEmployeePath(employeeId, "/invite"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrInvitation::fromJson(asMap(field(data, "invitation")));
}

QCoro::Task<void> HrRepository::revokeInvite(qint64 employeeId)
{
    auto pending = _delete(writtenEmployeePath(employeeId, "/invite"));
    co_await std::move(pending);
}

QCoro::Task<HrEmployeeBadge> HrRepository::saveBadge(qint64 employeeId, HrBadgeUpdate update)
{
    auto pending = _put(writtenEmployeePath(employeeId, "/badge"), update.toPayload());
    const Json data = co_await std::move(pending);
    co_return HrEmployeeBadge::fromJson(data, employeeId);
}

QCoro::Task<bool> HrRepository::unlockCard(qint64 employeeId)
{
    auto pending = _post(writtenEmployeePath(employeeId, "/card/unlock"));
    const Json data = co_await std::move(pending);
    co_return asBool(field(data, "locked"), false);
}

QCoro::Task<std::optional<QString>> HrRepository::uploadPhoto(qint64 employeeId, QByteArray bytes, QString fileName)
{
    auto pending = _upload(writtenEmployeePath(employeeId, "/photo"), std::move(bytes), QStringLiteral("photo"),
                           std::move(fileName));
    const Json data = co_await std::move(pending);
    co_return asTextOrNull(field(data, "photo_url"));
}

// ---- Documents, identity cards and user search ---------------------------------

QCoro::Task<HrEmployeeDocument> HrRepository::uploadDocument(qint64 employeeId, QByteArray bytes, QString fileName,
                                                             Json fields)
{
    auto pending = _upload(writtenEmployeePath(employeeId, "/documents"), std::move(bytes), QStringLiteral("file"),
                           std::move(fileName), formFieldsOf(fields));
    const Json data = co_await std::move(pending);
    co_return HrEmployeeDocument::fromJson(data);
}

QCoro::Task<HrEmployeeDocument> HrRepository::updateDocument(qint64 employeeId, qint64 documentId, Json fields)
{
    auto pending = _put(writtenEmployeePath(employeeId, "/documents/") + seg(documentId), std::move(fields));
    const Json data = co_await std::move(pending);
    co_return HrEmployeeDocument::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteDocument(qint64 employeeId, qint64 documentId)
{
    auto pending = _delete(writtenEmployeePath(employeeId, "/documents/") + seg(documentId));
    co_await std::move(pending);
}

QCoro::Task<HrFile> HrRepository::downloadDocument(qint64 employeeId, HrEmployeeDocument document)
{
    auto pending = _bytes(writtenEmployeePath(employeeId, "/documents/") + seg(document.id), Json{{"download", 1}});
    const QByteArray bytes = co_await std::move(pending);
    const QString fallback = QStringLiteral("document_%1").arg(document.id);
    // The name comes from the server: a plain file name, never a path.
    const QString name = document.fileName.isEmpty() ? fallback : safeFileName(document.fileName, fallback);
    co_return HrFile(bytes, name, document.mime);
}

QCoro::Task<HrIdCardUpload> HrRepository::uploadIdCard(qint64 employeeId, QByteArray bytes, QString fileName,
                                                       HrCardSide side)
{
    const ApiFormFields fields{{QStringLiteral("side"), hrCardSideName(side)}};
    auto pending = _upload(writtenEmployeePath(employeeId, "/id-card"), std::move(bytes), QStringLiteral("file"),
                           std::move(fileName), fields);
    const Json data = co_await std::move(pending);
    co_return HrIdCardUpload::fromJson(data);
}

QCoro::Task<HrIdCardDetection> HrRepository::detectIdCard(qint64 employeeId)
{
    auto pending = _post(writtenEmployeePath(employeeId, "/id-card/detect"));
    const Json data = co_await std::move(pending);
    co_return HrIdCardDetection::fromJson(data);
}

QCoro::Task<HrEidPair> HrRepository::eidPair()
{
    auto pending = _post(QStringLiteral("/hr/eid/pair"));
    const Json data = co_await std::move(pending);
    co_return HrEidPair::fromJson(data);
}

QCoro::Task<HrEidResult> HrRepository::eidResult(QString code)
{
    Json answer;
    bool waiting = false;
    try {
        auto pending = _get(QStringLiteral("/hr/eid/result"), Json{{"code", code.trimmed().toStdString()}});
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        if (error.statusCode() != 422)
            throw;
        waiting = true; // no card read yet
    }
    if (waiting)
        co_return HrEidResult();
    const Json &success = field(answer, "success");
    if (success.is_boolean() && !success.get<bool>())
        co_return HrEidResult(); // no card read yet
    co_return HrEidResult::fromJson(_data(answer));
}

QCoro::Task<QList<HrUserHit>> HrRepository::searchUsers(QString search)
{
    const QString text = search.trimmed();
    if (text.size() < 2)
        co_return QList<HrUserHit>();
    auto pending = _get(QStringLiteral("/hr/users/search"), Json{{"q", text.toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(_results(answer), HrUserHit::fromJson);
}

QString HrRepository::payslipFileName(qint64 employeeId, const QString &employeeName, qint64 month, qint64 year)
{
    QString who;
    bool gap = false;
    for (const QChar c : employeeName.trimmed()) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (plain) {
            who.append(c);
            gap = false;
        } else if (!gap) {
            who.append(u'_');
            gap = true;
        }
    }
    if (who.isEmpty())
        who = QString::number(employeeId);
    return QStringLiteral("Fiche_paie_%1_%2_%3.pdf").arg(who).arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QCoro::Task<HrFile> HrRepository::payslip(qint64 employeeId, QString employeeName, qint64 month, qint64 year)
{
    auto pending = _bytes(writtenEmployeePath(employeeId, "/payslip"), Json{{"month", month}, {"year", year}});
    const QByteArray bytes = co_await std::move(pending);
    co_return HrFile(bytes, payslipFileName(employeeId, employeeName, month, year), QStringLiteral("application/pdf"));
}

// ---- Conversations, reminders, settings and telework ---------------------------

QCoro::Task<HrConversation> HrRepository::openConversation(QString kind, std::optional<qint64> employeeId,
                                                           std::optional<qint64> teamId, std::optional<QString> name)
{
    Json body = _q(Json{{"type", kind.toStdString()},
                        {"employee_id", nullable(employeeId)},
                        {"team_id", nullable(teamId)},
                        {"name", name ? text(name->trimmed()) : Json()}});
    auto pending = _post(QStringLiteral("/hr/messages/conversations"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrConversation::fromJson(data);
}

QCoro::Task<HrMessage> HrRepository::sendMessage(qint64 conversationId, QString message)
{
    Json body{{"message", message.trimmed().toStdString()}};
    auto pending = _post(QStringLiteral("/hr/messages/conversations/") + seg(conversationId), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrMessage::fromJson(data);
}

QCoro::Task<HrReminder> HrRepository::createReminder(Json body)
{
    auto pending = _post(QStringLiteral("/hr/reminders"), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrReminder::fromJson(data);
}

QCoro::Task<HrReminder> HrRepository::updateReminder(qint64 id, Json body)
{
    auto pending = _put(reminderPath(id), std::move(body));
    const Json data = co_await std::move(pending);
    co_return HrReminder::fromJson(data);
}

QCoro::Task<HrReminder> HrRepository::reminderDone(qint64 id)
{
    auto pending = _post(reminderPath(id, "/done"));
    const Json data = co_await std::move(pending);
    co_return HrReminder::fromJson(data);
}

QCoro::Task<HrReminder> HrRepository::reminderReopen(qint64 id)
{
    auto pending = _post(reminderPath(id, "/reopen"));
    const Json data = co_await std::move(pending);
    co_return HrReminder::fromJson(data);
}

QCoro::Task<void> HrRepository::deleteReminder(qint64 id)
{
    auto pending = _delete(reminderPath(id));
    co_await std::move(pending);
}

QCoro::Task<HrSettingsData> HrRepository::saveSettings(HrSettings settings)
{
    auto pending = _put(QStringLiteral("/hr/settings"), settings.toPayload());
    const Json data = co_await std::move(pending);
    co_return HrSettingsData::fromJson(data);
}

QCoro::Task<HrSettingsData> HrRepository::setTimeClockEnabled(bool enabled)
{
    auto pending = _put(QStringLiteral("/hr/settings"), Json{{"time_clock_enabled", enabled}});
    const Json data = co_await std::move(pending);
    co_return HrSettingsData::fromJson(data);
}

QCoro::Task<Json> HrRepository::saveEmployeeTelework(qint64 employeeId, Json body)
{
    auto pending = _put(writtenEmployeePath(employeeId, "/telework"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> HrRepository::saveTeleworkDefaults(Json body)
{
    auto pending = _put(QStringLiteral("/hr/telework-defaults"), std::move(body));
    co_return co_await std::move(pending);
}

} // namespace pv
