#pragma once

#include "data/models/documents/document_peppol_state.h"
#include "data/models/peppol/peppol_box.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>

namespace pv {

// The company's Peppol access point on the server: settings, statistics,
// inbox and outbox, one document's state, events and retry.
class PeppolRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<PeppolSettings> settings();
    QCoro::Task<PeppolSettings> verifyStatus();
    QCoro::Task<PeppolStats> stats();
    QCoro::Task<Paginated<PeppolDocument>> inbox(Json filters);
    QCoro::Task<Paginated<PeppolDocument>> outbox(Json filters);
    QCoro::Task<PeppolDocument> inboxItem(qint64 id);
    QCoro::Task<PeppolDocument> outboxItem(qint64 id);
    QCoro::Task<QByteArray> inboxPdf(qint64 id);
    QCoro::Task<QList<Json>> events(qint64 id);
    QCoro::Task<PeppolPanel> panel(qint64 id);
    QCoro::Task<ApiAck> markAs(qint64 id, QString state);
    // A refusal of the server (400 and above except 401) is a result, not a failure.
    QCoro::Task<PeppolRetryResult> retryDocument(qint64 id);
    QCoro::Task<ApiAck> importInbox(qint64 id);

    // ---- Registration and automatic import ----------------------------------
    QCoro::Task<ApiAck> requestRegistration(Json body);
    QCoro::Task<ApiAck> requestRegistrationWithFile(QByteArray bytes, QString fileName);
    // Without a payload the reason sent is "other".
    QCoro::Task<ApiAck> deleteRequest(std::optional<Json> payload = std::nullopt);
    // The received UBL document, not parsed.
    QCoro::Task<QByteArray> inboxUbl(qint64 id);
    QCoro::Task<ApiAck> importAll();
    // The settings after the change: from the answer when it carries
    // "auto_import", else read again.
    QCoro::Task<PeppolSettings> setAutoImport(bool enabled, std::optional<bool> notifyByEmail);

private:
    QCoro::Task<Paginated<PeppolDocument>> _box(QString path, Json filters);
    QCoro::Task<PeppolDocument> _item(QString path);
};

} // namespace pv
