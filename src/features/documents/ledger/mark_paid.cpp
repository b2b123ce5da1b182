#include "features/documents/ledger/mark_paid.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "ui/components/toast.h"

#include <QDate>
#include <QPointer>

namespace pv::documents {

namespace {

std::optional<qint64> integerAt(const Json &map, const char *key)
{
    if (map.is_object() && map.contains(key) && map[key].is_number_integer())
        return map[key].get<qint64>();
    return std::nullopt;
}

// "settled" may be a number or an object holding "amount" and "date".
void readSettled(const Json &raw, MarkPaidResult &result)
{
    const Json data = raw.is_object() && raw.contains("data") && raw["data"].is_object() ? raw["data"] : raw;
    for (const Json *map : {&raw, &data}) {
        if (!map->is_object() || !map->contains("settled"))
            continue;
        const Json &settled = (*map)["settled"];
        if (settled.is_number())
            result.settledAmount = settled.get<double>();
        else if (settled.is_object()) {
            if (settled.contains("amount") && settled["amount"].is_number())
                result.settledAmount = settled["amount"].get<double>();
            if (settled.contains("date") && settled["date"].is_string())
                result.settledDate = QString::fromStdString(settled["date"].get<std::string>());
        }
        if (map->contains("settled_date") && (*map)["settled_date"].is_string())
            result.settledDate = QString::fromStdString((*map)["settled_date"].get<std::string>());
        result.transactionId = integerAt(*map, "transaction_id");
        // The settling payment is named inside "settled" (top level on older servers).
        if (const auto inside = integerAt(settled, "transaction_id"))
            result.transactionId = inside;
        result.statusId = integerAt(*map, "status_id");
        return;
    }
}

} // namespace

QString markPaidErrorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() != 422)
            return e.message();
        QString reason = e.message().trimmed();
        if (reason.isEmpty())
            return pv::tr(
                QString::fromUtf8("Impossible de marquer comme payé : une facture déjà « payée » sur Peppol ou au "
                                  "statut final ne change plus de statut."));
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        return pv::tr(QString::fromUtf8("Impossible de marquer comme payé : {reason} Une facture déjà « payée » sur "
                                        "Peppol ne change plus de statut."),
                      {{"reason", reason}});
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return pv::tr(QString::fromUtf8("Une erreur est survenue. Veuillez réessayer."));
    }
}

std::optional<QString> settledMessage(double amount, const QString &date)
{
    if (amount <= 0.009)
        return std::nullopt;
    const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
    return pv::tr(QString::fromUtf8("Marqué comme payé : régularisation de {amount} datée du {date}."),
                  {{"amount", fmtMoney(amount)}, {"date", day.isValid() ? fmtDate(std::optional<QDate>(day)) : date}});
}

QCoro::Task<std::optional<MarkPaidResult>> markPaidOnServer(QWidget *context, qint64 id, bool toast)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return std::nullopt;
    try {
        auto pending = repos->documents->listAction(id, QString::fromUtf8("mark-paid"));
        const ApiAck ack = co_await std::move(pending);
        MarkPaidResult result;
        result.success = ack.success;
        result.message = ack.message;
        readSettled(ack.raw, result);
        if (toast && alive) {
            const auto settled = settledMessage(result.settledAmount, result.settledDate);
            QString text = settled ? *settled : ack.message;
            if (text.isEmpty())
                text = ack.success ? pv::tr(QString::fromUtf8("Marqué comme payé."))
                                   : pv::tr(QString::fromUtf8("L'action a échoué."));
            PvToast::show(alive, text, {.type = ack.success ? PvToastType::success : PvToastType::error});
        }
        co_return result;
    } catch (const ApiException &error) {
        MarkPaidResult result;
        if (error.statusCode() == 404 || error.statusCode() == 405) {
            result.routeMissing = true;
            co_return result;
        }
        if (error.statusCode() == 401) {
            reportError(alive, std::current_exception());
            co_return std::nullopt;
        }
        result.message = markPaidErrorMessage(std::current_exception());
        if (toast && alive)
            PvToast::show(alive, result.message, {.type = PvToastType::error});
        co_return result;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
        co_return std::nullopt;
    }
}

} // namespace pv::documents
