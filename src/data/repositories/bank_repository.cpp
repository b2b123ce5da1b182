#include "data/repositories/bank_repository.h"
#include "core/process/process_state.h"

#include "core/async/shared_task.h"
#include "core/bank/belgian_banks.h"
#include "core/tutorial/tutorial_signals.h"
#include "data/repositories/refusals.h"

#include <cmath>

namespace pv {

namespace {

// The bank directory of the process: one pending or completed read, shared by
// every caller; `generation` names the read the slot holds.
SharedTask<QList<Bank>> &directorySlot()
{
    static SharedTask<QList<Bank>> slot;
    return slot;
}
quint64 directoryGeneration = 0;

QString bankLinePath(qint64 id, const char *tail)
{
    return QStringLiteral("/bank-transactions/") + BaseRepository::seg(id) + QLatin1String(tail);
}

QString documentLinkPath(qint64 documentId)
{
    return QStringLiteral("/documents/") + BaseRepository::seg(documentId) + QStringLiteral("/bank-link");
}

} // namespace

void BankRepository::merge(Json &query, const Json &extra)
{
    if (!extra.is_object())
        return;
    for (const auto &entry : extra.items())
        query[entry.key()] = entry.value();
}

QCoro::Task<BankSyncStatus> BankRepository::status()
{
    auto pending = api().get(QStringLiteral("/bank-sync/status"));
    const Json answer = co_await std::move(pending);
    co_return BankSyncStatus::fromJson(answer);
}

QCoro::Task<Json> BankRepository::statusRaw()
{
    auto pending = api().get(QStringLiteral("/bank-sync/status"));
    co_return co_await std::move(pending);
}

QCoro::Task<BankConnectStatus> BankRepository::connectStatus(QString token)
{
    const QString path = QStringLiteral("/bank-sync/connect-status/") + seg(token);
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    BankConnectStatus result = BankConnectStatus::fromJson(answer);
    if (result.isLinked()) {
        try {
            TutorialSignals::emitSignal(TutorialSignal::bankConnected);
        } catch (...) {
            // The tutorial stream never costs the caller the status.
        }
    }
    co_return result;
}

QCoro::Task<Json> BankRepository::transactionsPage(TransactionsPageArgs args)
{
    const Json query = clean(Json{{"account", nullable(args.accountToken)},
                                  {"from", nullable(args.from)},
                                  {"to", nullable(args.to)},
                                  {"q", trimmed(args.q)},
                                  {"unread", args.unreadOnly ? Json(1) : Json()},
                                  {"page", args.page},
                                  {"per_page", args.perPage}});
    auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<Paginated<BankTransaction>> BankRepository::transactions(std::optional<Json> filters, qint64 pageSize,
                                                                     std::optional<qint64> page,
                                                                     std::optional<QString> search)
{
    const Json filterMap = filters && filters->is_object() ? *filters : Json::object();
    Json query{{"account", field(filterMap, "account")},
               {"page", nullable(page)},
               {"per_page", pageSize},
               {"unread", field(filterMap, "unread")},
               {"q", droppedWhenEmpty(search)}};
    merge(query, filterMap);
    query = clean(query);
    auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return Paginated<BankTransaction>::fromResponse(answer, BankTransaction::fromJson, {"transactions", "data"});
}

QCoro::Task<QList<Bank>> BankRepository::banks()
{
    auto pending = api().get(QStringLiteral("/banks"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"banks", "data"}), Bank::fromJson);
}

QCoro::Task<QList<Bank>> BankRepository::syncBanks(std::optional<QString> country)
{
    const Json query = clean(Json{{"country", nullable(country)}});
    auto pending = api().get(QStringLiteral("/bank-sync/banks"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"banks", "data"}), Bank::fromJson);
}

QCoro::Task<VatJustifyOptions> BankRepository::vatOptions()
{
    auto pending = api().get(QStringLiteral("/bank-sync/vat-options"));
    const Json answer = co_await std::move(pending);
    co_return VatJustifyOptions::fromJson(answer);
}

QCoro::Task<Json> BankRepository::linkOptions(QString search, qint64 lineId, std::optional<qint64> docTypeId)
{
    const Json query = clean(Json{{"tx", lineId},
                                  {"q", droppedWhenEmpty(search)},
                                  {"dt", docTypeId && *docTypeId != 0 ? Json(*docTypeId) : Json()}});
    auto pending = api().get(QStringLiteral("/bank-sync/link-options"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> BankRepository::markAllRead()
{
    auto pending = api().post(QStringLiteral("/bank-sync/mark-read"), Json{{"all", 1}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> BankRepository::reviewItems()
{
    auto pending = api().get(QStringLiteral("/bank-sync/review"));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> BankRepository::duplicatesFor(qint64 lineId)
{
    const QString path = QStringLiteral("/bank-transactions/") + seg(lineId) + QStringLiteral("/duplicates");
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    const Json &list = field(answer, "duplicates");
    co_return list.is_array() ? asMapList(list) : Json::array();
}

QCoro::Task<Json> BankRepository::detail(qint64 lineId)
{
    const QString path = QStringLiteral("/bank-transactions/") + seg(lineId) + QStringLiteral("/detail");
    auto pending = api().get(path);
    co_return co_await std::move(pending);
}

QCoro::Task<BankDuplicates> BankRepository::duplicates(QList<qint64> lineIds)
{
    QList<qint64> distinct;
    for (qint64 id : lineIds) {
        if (!distinct.contains(id))
            distinct.append(id);
    }
    BankDuplicates result;
    if (distinct.isEmpty())
        co_return result;
    QStringList texts;
    for (qint64 id : distinct)
        texts.append(QString::number(id));
    const Json query{{"ids", texts.join(QLatin1Char(',')).toStdString()}};
    auto pending = api().get(QStringLiteral("/bank-transactions/duplicates"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    const Json &map = field(answer, "duplicates");
    if (!map.is_object())
        co_return result;
    for (const auto &entry : map.items()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(entry.key()).toLongLong(&ok);
        if (ok && entry.value().is_object())
            result.append(qMakePair(id, Json(entry.value())));
    }
    co_return result;
}

QCoro::Task<Json> BankRepository::documentBankSuggestions(qint64 documentId)
{
    const QString path = QStringLiteral("/documents/") + seg(documentId) + QStringLiteral("/bank-suggestions");
    auto pending = api().get(path);
    co_return co_await std::move(pending);
}

// ---- Writes -----------------------------------------------------------------

QString BankRepository::money(double amount)
{
    return QString::number(amount, 'f', 2);
}

QCoro::Task<ApiAck> BankRepository::justify(QString label, qint64 transactionId)
{
    Json body{{"tx_id", transactionId}, {"label", label.toStdString()}};
    auto pending = api().post(QStringLiteral("/bank-sync/justify"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::justifyVat(std::optional<qint64> declarationId, QString mode,
                                               std::optional<double> penaltyAndInterest, qint64 transactionId,
                                               double amount)
{
    const bool withPenalty = penaltyAndInterest && *penaltyAndInterest > 0.005;
    Json body = clean(Json{{"tx_id", transactionId},
                           {"mode", mode.toStdString()},
                           {"montant", money(amount).toStdString()},
                           {"declaration_id", nullable(declarationId)},
                           {"amende_interets", withPenalty ? text(money(*penaltyAndInterest)) : Json()}});
    auto pending = api().post(QStringLiteral("/bank-sync/justify-vat"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::unlinkTransaction(qint64 transactionId)
{
    auto pending = api().post(QStringLiteral("/bank-sync/unlink-tx"), Json{{"tx_id", transactionId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::linkManual(qint64 targetId, QString targetType, qint64 transactionId)
{
    Json body{{"tx_id", transactionId}, {"target_type", targetType.toStdString()}, {"target_id", targetId}};
    auto pending = api().post(QStringLiteral("/bank-sync/link-manual"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::reviewLinkDocument(qint64 documentId, qint64 transactionId, double amount)
{
    Json body{{"tx_id", transactionId}, {"document_id", documentId}, {"amount", money(amount).toStdString()}};
    auto pending = api().post(QStringLiteral("/bank-sync/review/link"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::attachFile(QByteArray bytes, QString fileName, qint64 transactionId)
{
    const ApiFormFields fields{{QStringLiteral("tx_id"), QString::number(transactionId)}};
    auto pending = api().postFile(QStringLiteral("/bank-sync/attach-file"), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName), ApiPostFileOptions().withFields(fields));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> BankRepository::syncNow(std::optional<QString> account)
{
    Json body = Json::object();
    if (account && !account->isEmpty())
        body["account"] = account->toStdString();
    auto pending = api().postLong(QStringLiteral("/bank-sync/sync"), ApiPostLongOptions().withBody(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return answer;
}

QCoro::Task<BankConnectResult> BankRepository::connect(QString bankName, QString country, QString userType,
                                                       std::optional<QString> origin)
{
    Json body{{"aspsp", bankName.toStdString()},
              {"country", country.toStdString()},
              {"psu_type", userType.toStdString()}};
    if (origin)
        body["origin"] = origin->toStdString();
    auto pending = api().post(QStringLiteral("/bank-sync/connect"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return BankConnectResult::fromJson(answer);
}

QCoro::Task<Json> BankRepository::reconScan(QList<qint64> documentIds)
{
    Json body{{"document_ids", idList(documentIds)}};
    auto pending = api().post(QStringLiteral("/bank-sync/recon-scan"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
    co_return answer;
}

Json BankRepository::manualBody(qint64 bankAccountId, const QString &communication, const QString &counterpart,
                                const QDate &date, std::optional<qint64> documentId, double amount, bool entry)
{
    const QString day = QStringLiteral("%1-%2-%3")
                            .arg(date.year(), 4, 10, QLatin1Char('0'))
                            .arg(date.month(), 2, 10, QLatin1Char('0'))
                            .arg(date.day(), 2, 10, QLatin1Char('0'));
    return clean(Json{{"amount", money(std::abs(amount)).toStdString()},
                      {"type", entry ? "entry" : "exit"},
                      {"date", day.toStdString()},
                      {"bank_account_id", bankAccountId},
                      {"counterpart", trimmed(counterpart)},
                      {"communication", trimmed(communication)},
                      {"document_id", nullable(documentId)}});
}

QCoro::Task<ApiAck> BankRepository::createManual(qint64 bankAccountId, QString communication, QString counterpart,
                                                 QDate date, std::optional<qint64> documentId, double amount,
                                                 bool entry)
{
    const Json body = manualBody(bankAccountId, communication, counterpart, date, documentId, amount, entry);
    ApiClient *client = &api();
    OnlineWrite send = [client, body]() { return client->post(QStringLiteral("/bank-transactions/manual"), body); };
    OfflineWrite keep = [body](OfflineWriter &writer) { return writer.createBankTransaction(body); };
    auto written = offlineFirst(send, keep);
    co_return co_await std::move(written);
}

QCoro::Task<ApiAck> BankRepository::resetJustification(qint64 transactionId)
{
    auto pending = api().post(bankLinePath(transactionId, "/reset-justification"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::mergeDuplicate(qint64 duplicateId, qint64 transactionId)
{
    auto pending = api().post(bankLinePath(transactionId, "/merge-duplicate"), Json{{"other_id", duplicateId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::linkDocumentTransaction(qint64 documentId, qint64 transactionId,
                                                            std::optional<double> amount)
{
    Json body{{"tx_id", transactionId}};
    if (amount)
        body["amount"] = *amount;
    auto pending = api().post(documentLinkPath(documentId), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::linkDocumentCardLine(qint64 documentId, qint64 cardLineId,
                                                         std::optional<double> amount)
{
    Json body{{"card_line_id", cardLineId}};
    if (amount)
        body["amount"] = *amount;
    auto pending = api().post(documentLinkPath(documentId), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> BankRepository::unlinkBankLink(qint64 bankLinkId)
{
    auto pending = api().del(QStringLiteral("/bank-links/") + seg(bankLinkId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

// ---- Bank directory and IBAN detection --------------------------------------

void BankRepository::forgetDirectory()
{
    directorySlot() = SharedTask<QList<Bank>>();
    ++directoryGeneration;
}

QCoro::Task<QList<Bank>> BankRepository::directory()
{
    SharedTask<QList<Bank>> &slot = directorySlot();
    if (!slot.isValid()) {
        ++directoryGeneration;
        slot = SharedTask<QList<Bank>>(banks());
    }
    const quint64 generation = directoryGeneration;
    SharedTask<QList<Bank>> mine = slot;
    std::exception_ptr failure;
    QList<Bank> result;
    try {
        auto waiting = mine.wait();
        result = co_await std::move(waiting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only the read that failed is forgotten, not a newer one.
        if (generation == directoryGeneration)
            directorySlot() = SharedTask<QList<Bank>>();
        std::rethrow_exception(failure);
    }
    co_return result;
}

QCoro::Task<IbanDetection> BankRepository::detectIban(QString iban)
{
    const std::optional<IbanBankMatch> local = belgianBankForIban(iban);
    Json answer = Json::object();
    try {
        auto pending = api().get(QStringLiteral("/bank-sync/detect-iban"),
                                 ApiGetOptions().withQuery(Json{{"iban", iban.toStdString()}}));
        answer = co_await std::move(pending);
    } catch (const ApiException &) {
        if (!local)
            throw;
        answer = Json::object();
    }
    if (!local)
        co_return IbanDetection::fromJson(answer);

    const Json &served = field(answer, "bank");
    if (served.is_object() && sameBicInstitution(asTextOrNull(field(served, "bic")), local->bic))
        co_return IbanDetection::fromJson(answer);

    std::optional<Bank> known;
    try {
        auto reading = directory();
        const QList<Bank> banks = co_await std::move(reading);
        std::optional<Bank> firstOfInstitution;
        for (const Bank &bank : banks) {
            if (!sameBicInstitution(bank.bic, local->bic))
                continue;
            if (!firstOfInstitution)
                firstOfInstitution = bank;
            const QString bic = bank.bic.value_or(QString());
            if (bic.size() >= 6 && bic.mid(4, 2).compare(QLatin1String("BE"), Qt::CaseInsensitive) == 0) {
                known = bank;
                break;
            }
        }
        if (!known)
            known = firstOfInstitution;
    } catch (...) {
        // The directory only completes the answer; without it the table's name stands.
        known.reset();
    }

    Json result = answer.is_object() ? answer : Json::object();
    result["success"] = true;
    Json bank = Json::object();
    if (known && known->id)
        bank["id"] = *known->id;
    bank["name"] = (known ? known->name : local->name).toStdString();
    bank["bic"] = local->bic.toStdString();
    if (known && known->bgColor)
        bank["bg_color"] = known->bgColor->toStdString();
    if (const std::optional<QString> icon = local->whiteIconUrl())
        bank["icon"] = icon->toStdString();
    else if (known && known->image)
        bank["image"] = known->image->toStdString();
    result["bank"] = bank;
    co_return IbanDetection::fromJson(result);
}

namespace {
const ProcessReset bankDirectoryReset("BankRepository directory", [] {
    BankRepository::forgetDirectory();
});
} // namespace

} // namespace pv
