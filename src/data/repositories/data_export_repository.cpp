#include "data/repositories/data_export_repository.h"
#include "core/async/copied.h"

namespace pv {

QCoro::Task<DataExportOptions> DataExportRepository::options()
{
    auto pending = api().get(QStringLiteral("/data-export/options"));
    const Json answer = co_await std::move(pending);
    co_return DataExportOptions::fromJson(answer);
}

} // namespace pv

#include "core/tutorial/tutorial_signals.h"

namespace pv {

namespace {

// "2025-03-05" of the date's ISO 8601 text, whatever its time.
Json dayOf(const std::optional<QDateTime> &when)
{
    if (!when)
        return Json();
    return when->toString(Qt::ISODate).left(10).toStdString();
}

} // namespace

QCoro::Task<DataExportStatus> DataExportRepository::request(Request request)
{
    Json body = Json::object();
    body["sections"] = textList(request.sections);
    body["send_to_me"] = request.sendToMe;
    body["send_to_accountant"] = request.sendToAccountant;
    body["send_to_email"] = trimmed(request.email);
    body["start_date"] = dayOf(request.start);
    body["end_date"] = dayOf(request.end);
    auto pending = api().post(QStringLiteral("/data-export"), clean(body));
    const Json answer = co_await std::move(pending);
    DataExportStatus status = DataExportStatus::fromJson(answer);
    if (request.sendToAccountant)
        TutorialSignals::emitSignal(TutorialSignals::TutorialSignal::accountantShared);
    co_return status;
}

QCoro::Task<DataExportStatus> DataExportRepository::status(QString trackingId)
{
    std::optional<DataExportStatus> unknown;
    Json answer;
    try {
        auto pending = api().get(QStringLiteral("/data-export/status/") + seg(trackingId));
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        if (error.statusCode() != 404)
            throw;
        DataExportStatus lost;
        lost.trackingId = trackingId;
        lost.status = QStringLiteral("unknown");
        lost.message = error.message();
        lost.raw = Json::object();
        unknown = lost;
    }
    if (unknown)
        co_return copied(*unknown);
    co_return DataExportStatus::fromJson(answer);
}

} // namespace pv
