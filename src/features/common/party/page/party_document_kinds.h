#pragma once

// What a document listed on a party's page is: its page, whether payments
// apply, what to call its type. The server describes types loosely (a slug,
// a type id or a free name), so each answer tries them in a fixed order.

#include "data/models/parties/party_detail.h"

#include <QList>
#include <QString>

namespace pv::party {

// One of "invoices", "purchases", "estimates", "credit-notes", "receipts",
// "orders", "delivery-notes".
QString partyDocumentSlug(const PartyDocument &document, bool supplier);
QString partyDocumentPath(const PartyDocument &document, bool supplier = false);
QString partyDocumentPathById(qint64 id, const QList<PartyDocument> &documents, bool supplier = false);
bool partyDocIsPayable(const PartyDocument &document);
QString partyDocTypeLabel(const PartyDocument &document);

} // namespace pv::party
