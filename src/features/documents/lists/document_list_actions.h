#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;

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
    static QCoro::Task<bool> forceDelete(QWidget *context, QList<DocumentActionTarget> targets);
    static QCoro::Task<bool> exportXml(QWidget *context, DocumentActionTarget target);

    // The texts of a "warnings" list (texts, or objects' "message"), joined.
    static QString warningsText(const Json &answer);
    static void fail(QWidget *context, std::exception_ptr error);
};

} // namespace pv::documents
