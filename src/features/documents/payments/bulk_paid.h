#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace pv::documents {

// The server's reading of a selection to mark paid (preview) or of the
// marking done (application).
struct BulkPaidSummary
{
    qint64 payableCount = 0;
    qint64 ignoredCount = 0;
    double total = 0;
    qint64 peppolCount = 0;
    std::vector<std::pair<QString, qint64>> reasons; // in order of first appearance
    QList<qint64> payableIds;
    std::optional<QString> batch;
    qint64 undoable = 0;

    // None when the answer does not have the expected shape.
    static std::optional<BulkPaidSummary> fromJson(const Json &answer);
};

QString bulkPaidReasonLabel(const QString &reason); // translated
QString bulkPaidRecap(qint64 marked, qint64 ignored);

// The read-only recap shown before the marking is confirmed.
class BulkPaidRecap : public QWidget
{
public:
    explicit BulkPaidRecap(const BulkPaidSummary &summary, QWidget *parent = nullptr);
};

// Marks the selected documents paid: preview, confirmation, application, and
// an "Annuler" on the result toast for 12 s. `onDone` reloads the list (it may
// run after the calling page is gone). True when at least one was marked.
QCoro::Task<bool> bulkMarkPaid(QWidget *context, QList<qint64> ids, std::function<void()> onDone);

} // namespace pv::documents
