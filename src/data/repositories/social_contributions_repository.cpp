#include "data/repositories/social_contributions_repository.h"

namespace pv {

namespace {

const QString kBase = QStringLiteral("/social-contributions");

QString contributionPath(qint64 id, const char *tail = "")
{
    return kBase + QLatin1Char('/') + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QString SocialContributionsRepository::_installmentPath(qint64 installmentId, const char *tail)
{
    return kBase + QStringLiteral("/installments/") + seg(installmentId) + QLatin1String(tail);
}

QCoro::Task<QList<SocialTransactionOption>> SocialContributionsRepository::searchTransactions(QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}});
    auto pending = api().get(kBase + QStringLiteral("/transactions/search"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"transactions", "data"}), SocialTransactionOption::fromJson);
}

QCoro::Task<SocialContributionsFeed> SocialContributionsRepository::feed(FeedArgs args)
{
    const Json query = clean(Json{{"search", trimmed(args.search)},
                                  {"status", trimmed(args.status)},
                                  {"contribution_type", trimmed(args.contributionType)},
                                  {"year", nullable(args.year)},
                                  {"sort", args.sort.toStdString()},
                                  {"sortOrder", args.ascending ? "asc" : "desc"},
                                  {"page", args.page},
                                  {"per_page", args.pageSize}});
    auto pending = api().get(kBase, ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    SocialContributionsFeed result;
    result.contributions = mapList(rows(answer, {"data", "contributions"}), SocialContribution::fromJson);
    const Json &stats = field(answer, "stats");
    result.stats = stats.is_object() ? SocialContributionStats::fromJson(stats)
                                     : SocialContributionStats::compute(result.contributions);
    const std::optional<qint64> total = asIntOrNull(field(asMap(field(answer, "meta")), "total"));
    result.total = total.value_or(result.contributions.size());
    co_return result;
}

SocialContribution SocialContributionsRepository::contributionOf(const Json &answer)
{
    const Json record = block(answer, {"data", "contribution"});
    SocialContribution contribution = SocialContribution::fromJson(record);
    Json filesByInstallment = field(answer, "installmentFiles");
    if (filesByInstallment.is_null())
        filesByInstallment = field(answer, "installment_files");
    if (!filesByInstallment.is_object())
        return contribution;
    for (const SocialInstallment &installment : contribution.installments) {
        if (!installment.files.isEmpty())
            return contribution;
    }
    Json rebuilt = record;
    Json installments = Json::array();
    for (const SocialInstallment &installment : contribution.installments) {
        Json copy = installment.raw.is_object() ? installment.raw.get() : Json::object();
        const Json &files = field(filesByInstallment, QString::number(installment.id).toStdString());
        copy["files"] = files.is_null() ? Json::array() : files;
        installments.push_back(std::move(copy));
    }
    rebuilt["installments"] = std::move(installments);
    return SocialContribution::fromJson(rebuilt);
}

QCoro::Task<SocialContribution> SocialContributionsRepository::show(qint64 id)
{
    auto pending = api().get(contributionPath(id));
    const Json answer = co_await std::move(pending);
    co_return contributionOf(answer);
}

QCoro::Task<SocialContributionRecap> SocialContributionsRepository::recap(qint64 year)
{
    auto pending = api().get(kBase + QStringLiteral("/recap/") + seg(year));
    const Json answer = co_await std::move(pending);
    co_return SocialContributionRecap::fromJson(answer);
}

QCoro::Task<QList<SocialDocumentOption>> SocialContributionsRepository::searchDocuments(QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}});
    auto pending = api().get(kBase + QStringLiteral("/documents/search"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"documents", "data"}), SocialDocumentOption::fromJson);
}

QCoro::Task<QList<AttachedFile>> SocialContributionsRepository::files(qint64 id)
{
    auto pending = api().get(contributionPath(id, "/files"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"files", "data"}), AttachedFile::fromJson);
}

QCoro::Task<ApiAck> SocialContributionsRepository::create(Json body)
{
    auto pending = api().post(kBase, clean(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::update(qint64 id, Json body)
{
    auto pending = api().put(contributionPath(id), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::remove(qint64 id)
{
    auto pending = api().del(contributionPath(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::uploadFile(qint64 id, QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(contributionPath(id, "/files"), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::deleteFile(qint64 id, qint64 fileId)
{
    auto pending = api().del(contributionPath(id, "/files/") + seg(fileId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::uploadInstallmentFile(qint64 installmentId, QByteArray bytes,
                                                                         QString fileName)
{
    auto pending = api().postFile(_installmentPath(installmentId, "/files"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::deleteInstallmentFile(qint64 installmentId, qint64 fileId)
{
    auto pending = api().del(_installmentPath(installmentId, "/files/") + seg(fileId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::markPaid(qint64 installmentId, Json payment)
{
    auto pending = api().post(_installmentPath(installmentId, "/mark-paid"), clean(payment));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::linkDocument(qint64 installmentId, qint64 documentId)
{
    auto pending = api().post(_installmentPath(installmentId, "/link-document"), Json{{"document_id", documentId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::unlinkDocument(qint64 installmentId)
{
    auto pending = api().del(_installmentPath(installmentId, "/unlink-document"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::linkTransaction(qint64 installmentId, qint64 transactionId)
{
    auto pending = api().post(_installmentPath(installmentId, "/link-transaction"),
                              Json{{"transaction_id", transactionId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::unlinkTransaction(qint64 installmentId)
{
    auto pending = api().del(_installmentPath(installmentId, "/unlink-transaction"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> SocialContributionsRepository::createTransactionInline(Json payment)
{
    auto pending = api().post(kBase + QStringLiteral("/transactions/create-inline"), clean(payment));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
