#include "data/repositories/pos_employees_repository.h"

namespace pv {

namespace {

QString posEmployeePath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/shop/pos/employees/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<PosEmployeeList> PosEmployeesRepository::list()
{
    auto pending = api().get(QStringLiteral("/shop/pos/employees"));
    const Json answer = co_await std::move(pending);
    co_return PosEmployeeList::fromJson(answer);
}

QCoro::Task<PosEmployeeCandidates> PosEmployeesRepository::candidates()
{
    auto pending = api().get(QStringLiteral("/shop/pos/employees/candidates"));
    const Json answer = co_await std::move(pending);
    co_return PosEmployeeCandidates::fromJson(answer);
}

QCoro::Task<PosEmployeeLogPage> PosEmployeesRepository::logs(QString action, std::optional<qint64> employeeId,
                                                             qint64 page)
{
    Json query = Json::object();
    query["employee_id"] = employeeId ? Json(QString::number(*employeeId).toStdString()) : Json();
    query["action"] = droppedWhenEmpty(action);
    query["page"] = QString::number(page).toStdString();
    query["per_page"] = "50";
    auto pending = api().get(QStringLiteral("/shop/pos/employees/logs"), ApiGetOptions().withQuery(clean(query)));
    const Json answer = co_await std::move(pending);
    co_return PosEmployeeLogPage::fromJson(answer);
}

QCoro::Task<PosEmployeeSaved> PosEmployeesRepository::create(NewEmployee employee)
{
    Json body = Json::object();
    body["first_name"] = employee.firstName.trimmed().toStdString();
    body["last_name"] = employee.lastName.trimmed().toStdString();
    body["user_id"] = nullable(employee.userId);
    body["employee_id"] = nullable(employee.hrEmployeeId);
    body["pos_role"] = employee.posRole.toStdString();
    body["permissions"] = textList(employee.permissions);
    body["pin"] = trimmed(employee.pin);
    auto pending = api().post(QStringLiteral("/shop/pos/employees"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return PosEmployeeSaved::fromJson(answer);
}

QCoro::Task<PosEmployee> PosEmployeesRepository::update(qint64 id, Json changes)
{
    auto pending = api().put(posEmployeePath(id), std::move(changes));
    const Json answer = co_await std::move(pending);
    co_return PosEmployee::fromJson(block(answer, {"employee"}));
}

QCoro::Task<PosEmployee> PosEmployeesRepository::enable(qint64 id)
{
    Json body = Json::object();
    body["pos_enabled"] = true;
    auto pending = update(id, std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<PosEmployee> PosEmployeesRepository::disable(qint64 id)
{
    auto pending = api().del(posEmployeePath(id));
    const Json answer = co_await std::move(pending);
    co_return PosEmployee::fromJson(block(answer, {"employee"}));
}

QCoro::Task<PosEmployeeSaved> PosEmployeesRepository::regeneratePin(qint64 id)
{
    auto pending = api().post(posEmployeePath(id, "/pin"), Json::object());
    const Json answer = co_await std::move(pending);
    co_return PosEmployeeSaved::fromJson(answer);
}

} // namespace pv
