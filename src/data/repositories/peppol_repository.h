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

private:
    QCoro::Task<Paginated<PeppolDocument>> _box(QString path, Json filters);
    QCoro::Task<PeppolDocument> _item(QString path);
};

} // namespace pv
