#pragma once

#include "data/models/recurring/recurring_invoice.h"
#include "data/repositories/base_repository.h"

#include <optional>

namespace pv {

// Recurring invoices ("/recurring-invoices"). Not in the registry: the list
// pages create one on the registry's client and hand it to the detail page.
class RecurringRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<RecurringInvoicesFeed> list(qint64 pageSize, QString status, qint64 page = 1,
                                            std::optional<QString> search = std::nullopt);
    QCoro::Task<RecurringInvoiceDetail> show(qint64 id);

    static RecurringInvoicesFeed feedOf(const Json &answer);
    static RecurringInvoiceDetail detailOf(const Json &answer);

    QCoro::Task<ApiAck> cancel(qint64 id);
    // The schedule form's fields, sent unchanged; answers the detail as it now stands.
    QCoro::Task<RecurringInvoiceDetail> updateSettings(qint64 id, Json settings);
};

} // namespace pv
