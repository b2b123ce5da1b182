#pragma once

#include "data/models/credits/attached_file.h"
#include "data/models/social_contribution/social_contribution.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>

namespace pv {

// Social contributions of the self-employed: quarterly contributions split
// into installments, their files and their links to documents and bank lines.
class SocialContributionsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct FeedArgs
    {
        FeedArgs() {}
        bool ascending = false;
        qint64 page = 1;
        qint64 pageSize = 25;
        QString search;
        QString sort = QStringLiteral("created_at");
        std::optional<QString> status;
        std::optional<QString> contributionType;
        std::optional<qint64> year;
    };

    QCoro::Task<QList<SocialTransactionOption>> searchTransactions(QString search);
    // Statistics from the server, else worked out from the page; the total
    // from "meta", else the number of rows.
    QCoro::Task<SocialContributionsFeed> feed(FeedArgs args = FeedArgs());
    // Installment files sent beside the contribution are put in place when
    // no installment carries files of its own.
    QCoro::Task<SocialContribution> show(qint64 id);
    QCoro::Task<SocialContributionRecap> recap(qint64 year);
    QCoro::Task<QList<SocialDocumentOption>> searchDocuments(QString search);
    QCoro::Task<QList<AttachedFile>> files(qint64 id);

    // ---- Writes -------------------------------------------------------------
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> uploadFile(qint64 id, QByteArray bytes, QString fileName);
    QCoro::Task<ApiAck> deleteFile(qint64 id, qint64 fileId);
    QCoro::Task<ApiAck> uploadInstallmentFile(qint64 installmentId, QByteArray bytes, QString fileName);
    QCoro::Task<ApiAck> deleteInstallmentFile(qint64 installmentId, qint64 fileId);
    QCoro::Task<ApiAck> markPaid(qint64 installmentId, Json payment);
    QCoro::Task<ApiAck> linkDocument(qint64 installmentId, qint64 documentId);
    QCoro::Task<ApiAck> unlinkDocument(qint64 installmentId);
    QCoro::Task<ApiAck> linkTransaction(qint64 installmentId, qint64 transactionId);
    QCoro::Task<ApiAck> unlinkTransaction(qint64 installmentId);
    QCoro::Task<ApiAck> createTransactionInline(Json payment);

    // The contribution of a detail answer (see `show`).
    static SocialContribution contributionOf(const Json &answer);

private:
    static QString _installmentPath(qint64 installmentId, const char *tail);
};

} // namespace pv
