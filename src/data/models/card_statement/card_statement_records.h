#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// The earlier import of the same statement.
struct CardStatementDuplicate
{
    qint64 id = 0;
    std::optional<QString> fileName;

    static CardStatementDuplicate fromJson(const Json &json);
};

// The bank line of the monthly debit linked to a statement.
struct CardStatementBankLink
{
    std::optional<QDateTime> date;
    std::optional<QString> dateFormatted;
    std::optional<QString> amountFormatted;
    std::optional<QString> bank;

    static CardStatementBankLink fromJson(const Json &json);
};

// One imported card statement. "_formatted" texts are shown as the server wrote them.
struct CardStatement
{
    qint64 id = 0;
    std::optional<QString> fileName;
    std::optional<qint64> year;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;
    std::optional<QString> periodLabel;
    bool parsed = false;
    std::optional<QString> parser;
    std::optional<bool> balanced;
    std::optional<double> total;
    std::optional<QString> totalFormatted;
    std::optional<QString> debitDateFormatted;
    qint64 linesCount = 0;
    qint64 matchedLines = 0;
    qint64 justifiedLines = 0;
    qint64 openLines = 0;
    std::optional<CardStatementDuplicate> duplicateOf;
    std::optional<CardStatementBankLink> bankLink;
    std::optional<QDateTime> createdAt;

    static CardStatement fromJson(const Json &json);

    // The year the statements list groups it under; 0 when nothing tells.
    qint64 groupYear() const;
};

struct CardStatementsFeed
{
    QList<CardStatement> statements;

    static CardStatementsFeed fromJson(const Json &json);
};

// The document or payment linked to a line.
struct CardStatementMatched
{
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<QString> documentTypeSlug;
    std::optional<QString> documentToken;
    QString label;
    std::optional<QString> date; // display text

    static CardStatementMatched fromJson(const Json &json);

    // The application route of the linked document.
    std::optional<QString> documentPath() const;
};

struct CardStatementSupporting
{
    qint64 id = 0;
    QString label;
    std::optional<QString> url;

    static CardStatementSupporting fromJson(const Json &json);
};

// A candidate a line can be linked to: a document, a payment or a supporting document.
struct CardStatementSuggestion
{
    QString kind = QStringLiteral("document");
    qint64 id = 0;
    QString label;
    std::optional<QString> type;
    std::optional<QString> party;
    std::optional<QString> date;
    std::optional<QString> total;
    std::optional<QString> remaining;
    std::optional<double> remainingValue;
    QStringList reasons;
    bool match = false;
    bool sure = false;

    static CardStatementSuggestion fromJson(const Json &json);

    bool isPayment() const { return kind == QStringLiteral("payment"); }
    bool isSupporting() const { return kind == QStringLiteral("supporting"); }
};

// One card payment printed on a statement.
struct CardStatementLine
{
    qint64 id = 0;
    std::optional<QDateTime> transactionDate;
    std::optional<QString> transactionDateFormatted;
    QString description;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> channel;
    double amount = 0;
    std::optional<QString> amountFormatted;
    std::optional<QString> original;
    QString status = QStringLiteral("open");
    std::optional<CardStatementMatched> matched;
    std::optional<CardStatementSupporting> supporting;
    std::optional<QString> justification;
    QList<CardStatementSuggestion> suggestions;

    static CardStatementLine fromJson(const Json &json);

    bool isOpen() const { return status == QStringLiteral("open"); }
    bool isJustified() const { return status == QStringLiteral("justified"); }
    std::optional<CardStatementSuggestion> sureSuggestion() const;
    // City, country, channel and original amount, blanks left out, joined by " · ".
    QString detail() const;
};

// The candidates offered when one line is linked by hand.
struct CardStatementLineOptions
{
    QList<CardStatementSuggestion> documents;
    QList<CardStatementSuggestion> supporting;
    QList<CardStatementSuggestion> payments;

    static CardStatementLineOptions fromJson(const Json &json);
};

// Short reasons offered to justify a line quickly.
struct CardStatementLinePresets
{
    QStringList outgoing;
    QStringList incoming;

    static CardStatementLinePresets fromJson(const Json &json);

    // Outgoing reasons for an amount of 0 or below, incoming ones above 0.
    const QStringList &reasonsFor(double amount) const { return amount > 0 ? incoming : outgoing; }
};

// A bank line that may be the monthly debit of a statement.
struct CardStatementBankCandidate
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    std::optional<QString> dateFormatted;
    double amount = 0;
    std::optional<QString> amountFormatted;
    std::optional<QString> bank;
    std::optional<QString> label;
    bool cardLike = false;

    static CardStatementBankCandidate fromJson(const Json &json);
};

// One statement with everything its detail view needs.
struct CardStatementLinesPayload
{
    std::optional<CardStatement> statement;
    QList<CardStatementLine> lines;
    QList<CardStatementBankCandidate> candidates;
    CardStatementLinePresets presets;

    static CardStatementLinesPayload fromJson(const Json &json);
};

struct CardStatementLineResult
{
    std::optional<CardStatementLine> line;
    std::optional<CardStatement> statement;

    static CardStatementLineResult fromJson(const Json &json);
};

struct CardStatementAnalysis
{
    std::optional<bool> balanced;
    qint64 lines = 0;
    qint64 matched = 0;
    QStringList warnings;

    static CardStatementAnalysis fromJson(const Json &json);
};

struct CardStatementUploadResult
{
    std::optional<CardStatement> statement;
    std::optional<CardStatementAnalysis> analysis;

    static CardStatementUploadResult fromJson(const Json &json);
};

struct CardStatementAutoLinkResult
{
    qint64 linked = 0;
    std::optional<CardStatement> statement;
    QList<CardStatementLine> lines;

    static CardStatementAutoLinkResult fromJson(const Json &json);
};

// A money value as a display text: numbers as "-1234,50 €" (no grouping),
// other values as their text.
std::optional<QString> cardStatementMoneyText(const Json &value);

} // namespace pv
