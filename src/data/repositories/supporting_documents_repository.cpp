#include "data/repositories/supporting_documents_repository.h"

#include "data/repositories/refusals.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

double amountOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        QString text = asText(value).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? number : 0.0;
    }
    return 0.0;
}

std::optional<QString> presentText(const Json &row, std::string_view key)
{
    const Json &value = field(row, key);
    if (value.is_null())
        return std::nullopt;
    const QString text = asText(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QCoro::Task<SupportingFeed> SupportingDocumentsRepository::feed(qint64 pageSize, FeedArgs args)
{
    const Json query = clean(Json{{"q", trimmed(args.q)},
                                  {"category", droppedWhenEmpty(args.category)},
                                  {"page", args.page},
                                  {"per_page", pageSize},
                                  {"status", droppedWhenEmpty(args.status)},
                                  {"account_id", args.accountId && *args.accountId >= 1 ? Json(*args.accountId) : Json()}});
    auto pending = api().get(QStringLiteral("/supporting-documents"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return SupportingFeed::fromJson(answer);
}

QCoro::Task<QList<SupportingPurchaseCategory>> SupportingDocumentsRepository::purchaseCategories()
{
    auto pending = api().get(QStringLiteral("/purchase-categories/dropdown"));
    const Json answer = co_await std::move(pending);
    QList<SupportingPurchaseCategory> categories =
        mapList(rows(answer, {"data", "categories"}), SupportingPurchaseCategory::fromJson);
    std::stable_sort(categories.begin(), categories.end(),
                     [](const SupportingPurchaseCategory &a, const SupportingPurchaseCategory &b) {
                         return a.name.toLower() < b.name.toLower();
                     });
    co_return categories;
}

QCoro::Task<QList<PendingAssignment>> SupportingDocumentsRepository::currentAccountLinesFromBankSync()
{
    QList<PendingAssignment> lines;
    qint64 page = 1;
    qint64 lastPage = 1;
    do {
        const Json query{{"per_page", 100}, {"page", page}};
        auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
        const Json answer = co_await std::move(pending);
        lastPage = asInt(field(answer, "last"), 1);
        for (const Json &row : rows(answer, {"transactions", "data"})) {
            if (!asText(field(row, "justification")).toLower().contains(QLatin1String("compte courant")))
                continue;
            PendingAssignment line;
            line.id = asInt(field(row, "id"));
            line.date = asDateTime(field(row, "date"));
            line.amount = amountOf(field(row, "amount"));
            line.bankName = presentText(row, "bank_name");
            line.reason = presentText(row, "counterpart");
            if (!line.reason)
                line.reason = presentText(row, "communication");
            if (!line.reason)
                line.reason = presentText(row, "raw_label");
            lines.append(line);
        }
        ++page;
    } while (page <= lastPage && page <= 5);

    std::stable_sort(lines.begin(), lines.end(), [](const PendingAssignment &a, const PendingAssignment &b) {
        if (a.date && b.date)
            return *a.date > *b.date;
        return a.date.has_value() && !b.date.has_value();
    });
    co_return lines.mid(0, 50);
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::assign(qint64 currentAccountId, qint64 lineId)
{
    Json body{{"transaction_id", lineId}, {"current_account_id", currentAccountId}};
    auto pending = api().post(QStringLiteral("/supporting-documents/assign"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

// ---- Detail and writes --------------------------------------------------------

QCoro::Task<SupportingDocument> SupportingDocumentsRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/supporting-documents/") + seg(id));
    const Json answer = co_await std::move(pending);
    if (answer.is_object() && answer.contains("document"))
        co_return SupportingDocument::fromJson(asMap(answer["document"]));
    co_return SupportingDocument::fromJson(asMap(answer));
}

ApiFormFields SupportingDocumentsRepository::storeFields(const StoreArgs &args)
{
    ApiFormFields fields{{QStringLiteral("label"), args.label}, {QStringLiteral("category"), args.category}};
    if (args.purchaseCategoryId)
        fields.append({QStringLiteral("purchase_category_id"), QString::number(*args.purchaseCategoryId)});
    if (args.amount)
        fields.append({QStringLiteral("amount"), QString::number(*args.amount, 'f', 2)});
    if (args.documentDate)
        fields.append({QStringLiteral("doc_date"), apiDate(*args.documentDate)});
    const QString counterparty = args.counterpartyName.trimmed();
    if (!counterparty.isEmpty())
        fields.append({QStringLiteral("counterparty_name"), counterparty});
    const QString notes = args.notes.trimmed();
    if (!notes.isEmpty())
        fields.append({QStringLiteral("notes"), notes});
    return fields;
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::store(QByteArray bytes, QString fileName, StoreArgs args)
{
    const ApiFormFields fields = storeFields(args);
    auto pending = api().postFile(QStringLiteral("/supporting-documents"), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName), ApiPostFileOptions().withFields(fields));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::destroy(qint64 id)
{
    auto pending = api().del(QStringLiteral("/supporting-documents/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::link(qint64 id, QString classification, qint64 transactionId,
                                                        std::optional<qint64> currentAccountId)
{
    Json body = clean(Json{{"tx_id", transactionId},
                           {"classification", classification.toStdString()},
                           {"current_account_id", nullable(currentAccountId)}});
    auto pending = api().post(QStringLiteral("/supporting-documents/") + seg(id) + QStringLiteral("/link"),
                              std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::storeAccount(QString counterpartyName, QString label,
                                                                QString notes)
{
    Json body = clean(Json{{"label", label.toStdString()},
                           {"counterparty_name", counterpartyName.toStdString()},
                           {"notes", trimmed(notes)}});
    auto pending = api().post(QStringLiteral("/supporting-documents/accounts"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SupportingDocumentsRepository::destroyAccount(qint64 currentAccountId)
{
    auto pending = api().del(QStringLiteral("/supporting-documents/accounts/") + seg(currentAccountId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QList<SupportingTxCandidate> SupportingDocumentsRepository::rankCandidates(QList<SupportingTxCandidate> candidates,
                                                                           std::optional<double> targetAmount)
{
    QList<SupportingTxCandidate> kept;
    for (const SupportingTxCandidate &candidate : candidates) {
        if (candidate.remaining > 0.009)
            kept.append(candidate);
    }
    const double target = targetAmount ? std::abs(*targetAmount) : 0.0;
    if (target > 0) {
        std::stable_sort(kept.begin(), kept.end(), [target](const SupportingTxCandidate &a,
                                                            const SupportingTxCandidate &b) {
            return std::abs(std::abs(a.amount) - target) < std::abs(std::abs(b.amount) - target);
        });
    }
    return kept.mid(0, 15);
}

QCoro::Task<QList<SupportingTxCandidate>> SupportingDocumentsRepository::searchTransactions(
    std::optional<double> targetAmount, QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}, {"per_page", 40}, {"page", 1}});
    auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    QList<SupportingTxCandidate> candidates =
        mapList(rows(answer, {"transactions", "data"}), SupportingTxCandidate::fromBankSync);
    co_return rankCandidates(std::move(candidates), targetAmount);
}

} // namespace pv
