#include "app/startup/bank_line_opener.h"

#include "core/json/json_helpers.h"
#include "data/repositories/bank_repository.h"

namespace pv {

QCoro::Task<void> openBankLine(BankRepository &bank, qint64 lineId, QPointer<QWidget> window,
                               std::function<QCoro::Task<void>(BankJustifyRequest)> showSheet)
{
    auto reading = bank.detail(lineId);
    const Json answer = co_await std::move(reading);
    if (!window || !showSheet)
        co_return;
    const Json &wrapped = field(answer, "transaction");
    const Json &line = wrapped.is_object() ? wrapped : answer;
    BankJustifyRequest request;
    request.id = lineId;
    const Json &amount = field(line, "amount");
    request.amount = amount.is_null() ? 0.0 : asDoubleOrNull(Json(asText(amount).toStdString())).value_or(0.0);
    const Json &counterpart = field(line, "counterpart");
    request.counterpart = asText(counterpart.is_null() ? field(line, "counterparty") : counterpart);
    request.communication = asText(field(line, "communication"));
    request.justification = asText(field(line, "justification"));
    co_await showSheet(std::move(request));
}

} // namespace pv
