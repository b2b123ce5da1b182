#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
struct ApiAck;
struct DocumentSummary;
struct LocalExportFile;
struct TrashedDocument;
} // namespace pv

namespace pv::documents {

struct DocumentActionTarget;
class DocumentTypeMeta;

// The server actions of a document row: one confirmation, one POST, one toast.
class DocumentListActions
{
public:
    struct RunOptions
    {
        bool danger = false;
        std::optional<Json> payload;
    };
    // Texts are French source texts, already filled.
    static QCoro::Task<bool> run(QWidget *context, const DocumentActionTarget &target, QString action,
                                 QString confirmLabel, QString message, QString title, RunOptions options);
    static QCoro::Task<bool> runById(QWidget *context, qint64 id, QString action, QString confirmLabel, QString message,
                                     QString title, RunOptions options);
    static QCoro::Task<bool> forceDelete(QWidget *context, QList<DocumentActionTarget> targets, int sequenceGaps = 0);
    static QCoro::Task<bool> exportXml(QWidget *context, DocumentActionTarget target);

    // ---- Files of a list ------------------------------------------------------
    static constexpr int kMaxPerBatch = 50;
    static constexpr int kMaxEmails = 10;
    static QCoro::Task<void> downloadZip(QWidget *context, QList<qint64> ids, QString type,
                                         QString format = QStringLiteral("pdf"), bool forceLocal = false);
    static QCoro::Task<void> exportCsv(QWidget *context, QList<qint64> ids, QString type);
    static QCoro::Task<void> exportXls(QWidget *context, QList<DocumentSummary> rows, QString sheetName, QString type);
    // The sheet of `exportXls`, its bytes built on the device.
    static QByteArray xlsxOf(const QList<DocumentSummary> &rows, const QString &sheetName);

    // Confirms with a preview, then sends one document at a time; true when
    // at least one e-mail went out.
    static QCoro::Task<bool> sendEmails(QWidget *context, QList<DocumentActionTarget> targets);

    // ---- The trash ------------------------------------------------------------
    static QCoro::Task<bool> forceDeleteTrashed(QWidget *context, QList<TrashedDocument> rows,
                                                const DocumentTypeMeta &type);
    static QCoro::Task<bool> emptyTrash(QWidget *context, const DocumentTypeMeta &type, QList<TrashedDocument> rows,
                                        qint64 expected);

    // Where an export's bytes come from: the server, or the device's copy when
    // asked, offline, or when the server fails in a way that falls back.
    using Fetch = std::function<QCoro::Task<QByteArray>()>;
    using LocalBuild = std::function<QCoro::Task<LocalExportFile>(std::function<void(double, QString)>,
                                                                  std::function<bool()>)>;
    struct SaveOptions
    {
        bool forceLocal = false;
        QString localTitle;
        LocalBuild local;
    };
    static QCoro::Task<void> _save(QWidget *context, Fetch fetch, QString fileName, QString mimeType,
                                   SaveOptions options);

    static QString _stamp();
    static bool _tooMany(QWidget *context, qsizetype count, int max = kMaxPerBatch);
    static QString _names(const QList<DocumentActionTarget> &targets);
    static QString _gapWarning(int count);
    static QList<Json> _failed(const ApiAck &ack);
    static qint64 _count(const ApiAck &ack, qint64 fallback);
    static void _batchToast(QWidget *context, const ApiAck &ack, qint64 requested);

    // The texts of a "warnings" list (texts, or objects' "message"), joined.
    static QString warningsText(const Json &answer);
    static void fail(QWidget *context, std::exception_ptr error);
};

} // namespace pv::documents
