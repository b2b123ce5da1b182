#pragma once

#include "data/models/credits/attached_file.h"
#include "data/models/tax_estimation/income_folder.h"
#include "data/models/tax_estimation/tax_estimation.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>

namespace pv {

// Yearly income-tax estimations with their salary and indemnity slips, the
// reading of a slip from a scan, and the income folders with their files.
class TaxEstimationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<TaxEstimation>> list();
    QCoro::Task<TaxEstimationDetail> show(qint64 id);
    QCoro::Task<TaxEstimation> create(QString notes, qint64 year);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> recompute(qint64 id);

    QCoro::Task<ApiAck> createSalarySlip(qint64 estimationId, IncomeSlip slip);
    QCoro::Task<ApiAck> createIndemnitySlip(qint64 estimationId, IncomeSlip slip);
    // The month and the year of a slip are set at creation and never sent again.
    QCoro::Task<ApiAck> updateSalarySlip(qint64 slipId, IncomeSlip slip);
    QCoro::Task<ApiAck> updateIndemnitySlip(qint64 slipId, IncomeSlip slip);
    QCoro::Task<ApiAck> deleteSalarySlip(qint64 slipId);
    QCoro::Task<ApiAck> deleteIndemnitySlip(qint64 slipId);
    QCoro::Task<IncomeOcrResult> analyzeSlip(QByteArray bytes, QString fileName);
    QCoro::Task<IncomeDocIngestResult> ingestIncomeDocument(QByteArray bytes, QString fileName);

    QCoro::Task<QList<IncomeCategory>> incomeCategories();
    QCoro::Task<ApiAck> createIncomeCategory(std::optional<QString> color, std::optional<QString> icon, QString name);
    QCoro::Task<ApiAck> updateIncomeCategory(qint64 id, std::optional<QString> color, std::optional<QString> icon,
                                             QString name);
    QCoro::Task<ApiAck> deleteIncomeCategory(qint64 id);
    QCoro::Task<IncomeFolderContent> incomeCategoryFiles(qint64 id);
    QCoro::Task<ApiAck> uploadIncomeFile(qint64 categoryId, QByteArray bytes, QString fileName);
    QCoro::Task<ApiAck> deleteIncomeFile(qint64 categoryId, qint64 fileId);

    // The body of a slip update: the slip without estimation, month and year.
    static Json slipUpdateBody(const IncomeSlip &slip);

private:
    QCoro::Task<ApiAck> _post(QString path, Json body);
    QCoro::Task<ApiAck> _put(QString path, Json body);
    QCoro::Task<ApiAck> _delete(QString path);
};

} // namespace pv
