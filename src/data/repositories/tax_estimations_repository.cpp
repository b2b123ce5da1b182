#include "data/repositories/tax_estimations_repository.h"

#include "data/repositories/refusals.h"

namespace pv {

namespace {

const QString kEstimations = QStringLiteral("/tax-estimations");
const QString kCategories = QStringLiteral("/income-categories");

QString under(const QString &base, qint64 id, const char *tail = "")
{
    return base + QLatin1Char('/') + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<ApiAck> TaxEstimationsRepository::_post(QString path, Json body)
{
    auto pending = api().post(path, std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::_put(QString path, Json body)
{
    auto pending = api().put(path, std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::_delete(QString path)
{
    auto pending = api().del(path);
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<QList<TaxEstimation>> TaxEstimationsRepository::list()
{
    auto pending = api().get(kEstimations);
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"estimations", "data"}), TaxEstimation::fromJson);
}

QCoro::Task<TaxEstimationDetail> TaxEstimationsRepository::show(qint64 id)
{
    auto pending = api().get(under(kEstimations, id));
    const Json answer = co_await std::move(pending);
    co_return TaxEstimationDetail::fromJson(answer);
}

QCoro::Task<TaxEstimation> TaxEstimationsRepository::create(QString notes, qint64 year)
{
    Json body{{"year", year}};
    const QString kept = notes.trimmed();
    if (!kept.isEmpty())
        body["notes"] = kept.toStdString();
    auto pending = api().post(kEstimations, std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return TaxEstimation::fromJson(block(answer, {"estimation", "data"}));
}

QCoro::Task<ApiAck> TaxEstimationsRepository::remove(qint64 id)
{
    auto done = _delete(under(kEstimations, id));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::recompute(qint64 id)
{
    auto done = _post(under(kEstimations, id, "/recompute"), Json::object());
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::createSalarySlip(qint64 estimationId, IncomeSlip slip)
{
    auto done = _post(kEstimations + QStringLiteral("/salary-slips"), slip.toJson(estimationId));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::createIndemnitySlip(qint64 estimationId, IncomeSlip slip)
{
    auto done = _post(kEstimations + QStringLiteral("/indemnity-slips"), slip.toJson(estimationId));
    co_return co_await std::move(done);
}

Json TaxEstimationsRepository::slipUpdateBody(const IncomeSlip &slip)
{
    Json body = slip.toJson();
    body.erase("month");
    body.erase("year");
    return body;
}

QCoro::Task<ApiAck> TaxEstimationsRepository::updateSalarySlip(qint64 slipId, IncomeSlip slip)
{
    auto done = _put(under(kEstimations + QStringLiteral("/salary-slips"), slipId), slipUpdateBody(slip));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::updateIndemnitySlip(qint64 slipId, IncomeSlip slip)
{
    auto done = _put(under(kEstimations + QStringLiteral("/indemnity-slips"), slipId), slipUpdateBody(slip));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::deleteSalarySlip(qint64 slipId)
{
    auto done = _delete(under(kEstimations + QStringLiteral("/salary-slips"), slipId));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::deleteIndemnitySlip(qint64 slipId)
{
    auto done = _delete(under(kEstimations + QStringLiteral("/indemnity-slips"), slipId));
    co_return co_await std::move(done);
}

QCoro::Task<IncomeOcrResult> TaxEstimationsRepository::analyzeSlip(QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(kEstimations + QStringLiteral("/ocr/analyze"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return IncomeOcrResult::fromJson(asMap(field(answer, "result")));
}

QCoro::Task<IncomeDocIngestResult> TaxEstimationsRepository::ingestIncomeDocument(QByteArray bytes,
                                                                                  QString fileName)
{
    auto pending = api().postFile(kEstimations + QStringLiteral("/income-documents"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return IncomeDocIngestResult::fromJson(answer);
}

QCoro::Task<QList<IncomeCategory>> TaxEstimationsRepository::incomeCategories()
{
    auto pending = api().get(kCategories);
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"categories", "data"}), IncomeCategory::fromJson);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::createIncomeCategory(std::optional<QString> color,
                                                                   std::optional<QString> icon, QString name)
{
    Json body{{"name", name.toStdString()}, {"icon", nullable(icon)}, {"color", nullable(color)}};
    auto done = _post(kCategories, std::move(body));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::updateIncomeCategory(qint64 id, std::optional<QString> color,
                                                                   std::optional<QString> icon, QString name)
{
    Json body{{"name", name.toStdString()}, {"icon", nullable(icon)}, {"color", nullable(color)}};
    auto done = _put(under(kCategories, id), std::move(body));
    co_return co_await std::move(done);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::deleteIncomeCategory(qint64 id)
{
    auto done = _delete(under(kCategories, id));
    co_return co_await std::move(done);
}

QCoro::Task<IncomeFolderContent> TaxEstimationsRepository::incomeCategoryFiles(qint64 id)
{
    auto pending = api().get(under(kCategories, id, "/files"));
    const Json answer = co_await std::move(pending);
    co_return IncomeFolderContent::fromJson(answer);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::uploadIncomeFile(qint64 categoryId, QByteArray bytes,
                                                               QString fileName)
{
    auto pending = api().postFile(under(kCategories, categoryId, "/files"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TaxEstimationsRepository::deleteIncomeFile(qint64 categoryId, qint64 fileId)
{
    auto done = _delete(under(kCategories, categoryId, "/files/") + seg(fileId));
    co_return co_await std::move(done);
}

} // namespace pv
