#include "data/repositories/ocr_repository.h"

#include "core/i18n/pv_i18n.h"

#include <chrono>

namespace pv {

QCoro::Task<OcrFile> OcrRepository::upload(QByteArray bytes, QString fileName, ApiFormFields fields)
{
    ApiPostFileOptions options;
    options.withFields(std::move(fields)).withTimeout(std::chrono::seconds(240));
    auto pending = api().postFile(QStringLiteral("/ocr/upload"), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return OcrFile::fromJson(answer);
}

QCoro::Task<OcrBatchStatus> OcrRepository::uploadArchive(QByteArray bytes, QString fileName,
                                                        qint64 documentTypeId, Progress onProgress)
{
    QList<ApiUploadFile> files;
    files.append(ApiUploadFile{std::move(bytes), std::move(fileName), QStringLiteral("application/zip")});
    auto pending = bulkUpload(documentTypeId, std::move(files), std::move(onProgress));
    co_return co_await std::move(pending);
}

QCoro::Task<OcrBatchStatus> OcrRepository::bulkUpload(qint64 documentTypeId, QList<ApiUploadFile> files,
                                                      Progress onProgress)
{
    ApiFormFields fields;
    fields.append({QStringLiteral("document_type_id"), QString::number(documentTypeId)});
    fields.append({QStringLiteral("expected_total"), QStringLiteral("1")});
    fields.append({QStringLiteral("last"), QStringLiteral("1")});
    ApiUploadOptions options;
    if (onProgress)
        options.withProgress(std::move(onProgress));
    auto pending = api().uploadFiles(QStringLiteral("/ocr/bulk-upload"), std::move(fields), std::move(files),
                                     std::move(options));
    const Json answer = co_await std::move(pending);
    const Json &success = field(answer, "success");
    const bool refused = success.is_boolean() && !success.get<bool>();
    if (refused && field(answer, "task").is_null()) {
        std::optional<QString> message = asTextOrNull(field(answer, "error"));
        if (!message)
            message = asTextOrNull(field(answer, "message"));
        throw ApiException(400, message.value_or(pv::tr("L'envoi du lot a échoué")), std::nullopt,
                           std::nullopt, answer);
    }
    co_return OcrBatchStatus::fromJson(answer);
}

QCoro::Task<OcrBatchStatus> OcrRepository::batchStatus(QString batchId)
{
    const QString path = QStringLiteral("/ocr/batches/") + seg(batchId);
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    co_return OcrBatchStatus::fromJson(answer);
}

QCoro::Task<QList<BackgroundTask>> OcrRepository::backgroundTasks(QStringList ids)
{
    ApiGetOptions options;
    if (!ids.isEmpty())
        options.withQuery(Json{{"ids", ids.mid(0, 50).join(QLatin1Char(',')).toStdString()}});
    auto pending = api().get(QStringLiteral("/background-tasks"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"tasks", "data"}), BackgroundTask::fromJson);
}

QCoro::Task<ApiAck> OcrRepository::createDocument(Json body)
{
    auto pending = api().post(QStringLiteral("/documents/create-from-ocr"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv

namespace pv {

QCoro::Task<ApiAck> OcrRepository::clearBackgroundTasks()
{
    auto pending = ack(api().post(QStringLiteral("/background-tasks/clear")));
    co_return co_await std::move(pending);
}

} // namespace pv
