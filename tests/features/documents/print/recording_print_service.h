#pragma once

#include "features/documents/print/print_service.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace pv::documents {

// The print dialog as a test sees it: every request kept, answered with `result`.
class RecordingPrintService final : public PrintService
{
public:
    struct Job
    {
        QByteArray pdf;
        QString name;
    };
    QCoro::Task<bool> printPdf(QWidget *, QByteArray pdf, QString jobName) override
    {
        jobs.push_back({std::move(pdf), std::move(jobName)});
        co_return result;
    }
    std::vector<Job> jobs;
    bool result = true;
};

} // namespace pv::documents
