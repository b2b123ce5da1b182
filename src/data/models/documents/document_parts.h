#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/documents/delivery_doc_ref.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// The attached files of a document.
struct DocumentFiles
{
    bool hasOriginal = false; // an uploaded source file exists
    std::optional<QString> originalUrl;
    std::optional<QString> viewUrl;
    RawJson raw;

    static const DocumentFiles &empty();
    static DocumentFiles fromJson(const Json &map);
    Json toJson() const;
};

// What was sent for a document and when. The dates are held in local time.
struct DocumentActivity
{
    bool emailSent = false;
    bool emailOpened = false;
    qint64 emailCount = 0;
    bool peppolSent = false;
    qint64 reminderCount = 0;
    qint64 emailSentCount = 0;
    bool emailDelivered = false;
    std::optional<QDateTime> lastEmailSentAt;
    std::optional<QDateTime> lastEmailOpenedAt;
    std::optional<QDateTime> lastReminderAt;
    RawJson raw;

    static const DocumentActivity &empty();
    static DocumentActivity fromJson(const Json &map);
    // The dates go out in UTC with a final "Z".
    Json toJson() const;
};

// The delivery badge of a list row.
struct DocumentDeliveryBadge
{
    bool hasDeliveries = false;
    qint64 deliveryNotesCount = 0;
    bool cancelled = false;
    bool invoiced = false;
    std::optional<DeliveryDocRef> invoice;
    bool stockFromDelivery = false;
    // Read from a map; the lists show badges only when present.
    bool present = false;

    static const DocumentDeliveryBadge &empty();
    // None gives the empty badge.
    static DocumentDeliveryBadge fromJson(const std::optional<Json> &map);
    // The same as fromJson of a present value, read in place (no copy).
    static DocumentDeliveryBadge fromMap(const Json &map);
    Json toJson() const;
};

// Whether a document row or detail needs review: its "needs_review" when the
// raw map has that key, else whether "is_check" reads as 0.
bool documentNeedsReview(const Json &raw);

} // namespace pv
