#pragma once

#include "data/models/api_keys/background_task.h"
#include "data/models/ocr/ocr_upload.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

namespace pv {

// The server's OCR reader: single uploads, ZIP batches and their background tasks.
class OcrRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    QCoro::Task<OcrFile> upload(QByteArray bytes, QString fileName, ApiFormFields fields);
    QCoro::Task<OcrBatchStatus> uploadArchive(QByteArray bytes, QString fileName, qint64 documentTypeId,
                                              Progress onProgress = {});
    QCoro::Task<OcrBatchStatus> bulkUpload(qint64 documentTypeId, QList<ApiUploadFile> files,
                                           Progress onProgress = {});
    QCoro::Task<OcrBatchStatus> batchStatus(QString batchId);
    // Only the first 50 ids are asked.
    QCoro::Task<QList<BackgroundTask>> backgroundTasks(QStringList ids);
    QCoro::Task<ApiAck> createDocument(Json body);
    QCoro::Task<ApiAck> clearBackgroundTasks();
};

} // namespace pv
