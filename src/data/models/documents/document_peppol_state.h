#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// One error of a Peppol transmission.
struct DocumentPeppolError
{
    std::optional<QString> code;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<QString> hint;
    std::optional<QString> raw; // technical detail, as text

    // Title, message, hint and raw all none or empty (the code does not count).
    bool isEmpty() const;

    // A trimmed non-empty text gives an error with that message; a map gives
    // the error unless it is empty and has no code; anything else gives none.
    static std::optional<DocumentPeppolError> fromJsonOrNull(const Json &value);
    // The errors of a list's items, those that give none left out.
    static QList<DocumentPeppolError> listOf(const Json &value);
};

// A customer proposed as the right recipient of a failed transmission.
struct DocumentPeppolFixRecipient
{
    std::optional<QString> label;
    qint64 customerId = 0;
    std::optional<QString> name;
    bool primary = false;

    // None unless a map whose "customer_id" (else "id") reads as an integer.
    static std::optional<DocumentPeppolFixRecipient> fromJsonOrNull(const Json &value);
};

// The "retry" block of a failed transmission.
struct DocumentPeppolRetry
{
    bool inError = false;
    bool canRetry = false;
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<DocumentPeppolError> error;
    QList<DocumentPeppolError> errors;
    std::optional<DocumentPeppolFixRecipient> fixRecipient;
    RawJson raw; // written back as is

    static DocumentPeppolRetry fromJson(const Json &map);
    static std::optional<DocumentPeppolRetry> fromJsonOrNull(const Json &value);
};

// The "peppol" block of a document row or detail.
struct DocumentPeppolState
{
    bool enabled = false;
    // None when the server did not say; the actions then judge from the party.
    std::optional<bool> canSend;
    std::optional<QString> lockReason;
    std::optional<QString> state;
    std::optional<QString> networkStatus;
    std::optional<QString> certifiedCompany;
    std::optional<qint64> peppolDocumentId;
    QStringList availableStates;
    bool canChangeState = false;
    bool inError = false; // its own flag, or the retry block's
    std::optional<DocumentPeppolRetry> retry;
    RawJson raw;

    // Not enabled, no states, not in error, empty raw map.
    static const DocumentPeppolState &empty();
    static DocumentPeppolState fromJson(const Json &map);
    Json toJson() const;
};

// The document's Peppol panel.
struct PeppolPanel
{
    QList<DocumentPeppolError> errors;
    bool available = false; // a resend is available
    bool inError = false;
    std::optional<QString> message;
    std::optional<DocumentPeppolFixRecipient> fixRecipient;

    // Read from the answer, or from its "data" map when the answer has no
    // "retry" key.
    static PeppolPanel fromJson(const Json &answer);
};

// The answer of a request to send a failed document again.
struct PeppolRetryResult
{
    qint64 httpStatus = 200;
    bool success = false;
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<DocumentPeppolError> error;

    // A transmission is already under way (409 with code "in_progress").
    bool inProgress() const;

    static PeppolRetryResult fromJson(const Json &answer, qint64 httpStatus = 200,
                                      const std::optional<QString> &fallbackMessage = std::nullopt);
};

} // namespace pv
