#include "data/models/card_statement/card_statement_records.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"

#include <cmath>

namespace pv {

namespace {

template <typename Record>
std::optional<Record> nested(const Json &json, std::string_view key)
{
    if (auto map = asMapOrNull(field(json, key)))
        return Record::fromJson(*map);
    return std::nullopt;
}

QList<CardStatementSuggestion> suggestionsWithKind(const Json &value, const char *defaultKind)
{
    QList<CardStatementSuggestion> list;
    if (!value.is_array())
        return list;
    for (const Json &entry : value) {
        if (!entry.is_object())
            continue;
        Json copy = entry;
        if (asText(field(entry, "kind")).isEmpty())
            copy["kind"] = defaultKind;
        list.append(CardStatementSuggestion::fromJson(copy));
    }
    return list;
}

} // namespace

std::optional<QString> cardStatementMoneyText(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number()) {
        const double number = value.get<double>();
        QString text = QString::number(std::abs(number), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        if (number < 0)
            text.prepend(QLatin1Char('-'));
        return text + QStringLiteral(" €");
    }
    return asTextOrNull(value);
}

CardStatementDuplicate CardStatementDuplicate::fromJson(const Json &json)
{
    return CardStatementDuplicate{asInt(field(json, "id")), asTextOrNull(field(json, "file_name"))};
}

CardStatementBankLink CardStatementBankLink::fromJson(const Json &json)
{
    CardStatementBankLink l;
    l.date = asDateTime(field(json, "date"));
    l.dateFormatted = asTextOrNull(field(json, "date_formatted"));
    l.amountFormatted = asTextOrNull(field(json, "amount_formatted"));
    l.bank = asTextOrNull(field(json, "bank"));
    return l;
}

CardStatement CardStatement::fromJson(const Json &json)
{
    CardStatement s;
    s.id = asInt(field(json, "id"));
    s.fileName = asTextOrNull(firstOf(json, {"file_name", "name"}));
    s.year = asIntOrNull(field(json, "year"));
    s.periodStart = asDateTime(field(json, "period_start"));
    s.periodEnd = asDateTime(field(json, "period_end"));
    s.periodLabel = asTextOrNull(field(json, "period_label"));
    s.parsed = asBool(field(json, "parsed"));
    s.parser = asTextOrNull(field(json, "parser"));
    s.balanced = boolOrNull(field(json, "balanced"));
    s.total = asDoubleOrNull(field(json, "total"));
    s.totalFormatted = asTextOrNull(field(json, "total_formatted"));
    s.debitDateFormatted = asTextOrNull(field(json, "debit_date_formatted"));
    s.linesCount = asInt(field(json, "lines_count"));
    s.matchedLines = asInt(field(json, "matched_lines"));
    s.justifiedLines = asInt(field(json, "justified_lines"));
    s.openLines = asInt(field(json, "open_lines"));
    s.duplicateOf = nested<CardStatementDuplicate>(json, "duplicate_of");
    s.bankLink = nested<CardStatementBankLink>(json, "bank_link");
    s.createdAt = asDateTime(field(json, "created_at"));
    return s;
}

qint64 CardStatement::groupYear() const
{
    if (year)
        return *year;
    for (const auto &date : {periodEnd, periodStart, createdAt}) {
        if (date)
            return date->date().year();
    }
    return 0;
}

CardStatementsFeed CardStatementsFeed::fromJson(const Json &json)
{
    return CardStatementsFeed{mapList(field(json, "statements"), CardStatement::fromJson)};
}

CardStatementMatched CardStatementMatched::fromJson(const Json &json)
{
    CardStatementMatched m;
    m.documentId = asIntOrNull(field(json, "document_id"));
    m.documentNumber = asTextOrNull(field(json, "document_number"));
    m.documentTypeSlug = asTextOrNull(field(json, "document_type_slug"));
    m.documentToken = asTextOrNull(field(json, "document_token"));
    m.label = asText(firstOf(json, {"label", "document_number"}));
    m.date = asTextOrNull(firstOf(json, {"date_formatted", "date"}));
    return m;
}

std::optional<QString> CardStatementMatched::documentPath() const
{
    if (!documentToken && !documentId)
        return std::nullopt;
    const QString tail = documentToken ? *documentToken : QString::number(*documentId);
    return QStringLiteral("/documents/") + documentTypeSlug.value_or(QStringLiteral("purchases"))
        + QLatin1Char('/') + tail;
}

CardStatementSupporting CardStatementSupporting::fromJson(const Json &json)
{
    CardStatementSupporting s;
    s.id = asInt(field(json, "id"));
    s.label = asText(field(json, "label"));
    s.url = asTextOrNull(field(json, "url"));
    return s;
}

CardStatementSuggestion CardStatementSuggestion::fromJson(const Json &json)
{
    CardStatementSuggestion s;
    s.kind = asText(field(json, "kind"), QStringLiteral("document"));
    s.id = asInt(field(json, "id"));
    s.label = asText(field(json, "label"));
    s.type = asTextOrNull(field(json, "type"));
    s.party = asTextOrNull(field(json, "party"));
    s.date = asTextOrNull(firstOf(json, {"date_formatted", "date"}));
    s.total = cardStatementMoneyText(firstOf(json, {"total_formatted", "total"}));
    s.remaining = cardStatementMoneyText(field(json, "remaining"));
    s.remainingValue = asDoubleOrNull(field(json, "remaining_value"));
    s.reasons = asStringList(field(json, "reasons"));
    s.match = asBool(field(json, "match"));
    s.sure = asBool(field(json, "sure"));
    return s;
}

CardStatementLine CardStatementLine::fromJson(const Json &json)
{
    CardStatementLine l;
    l.id = asInt(field(json, "id"));
    l.transactionDate = asDateTime(field(json, "transaction_date"));
    l.transactionDateFormatted = asTextOrNull(field(json, "transaction_date_formatted"));
    l.description = asText(firstOf(json, {"description", "label"}));
    l.city = asTextOrNull(field(json, "city"));
    l.country = asTextOrNull(field(json, "country"));
    l.channel = asTextOrNull(field(json, "channel"));
    l.amount = asDouble(field(json, "amount"));
    l.amountFormatted = asTextOrNull(field(json, "amount_formatted"));
    l.original = asTextOrNull(field(json, "original"));
    const QString status = asSlug(field(json, "status"));
    l.status = status.isEmpty() ? QStringLiteral("open") : status;
    l.matched = nested<CardStatementMatched>(json, "matched");
    l.supporting = nested<CardStatementSupporting>(json, "supporting");
    l.justification = asTextOrNull(field(json, "justification"));
    l.suggestions = mapList(field(json, "suggestions"), CardStatementSuggestion::fromJson);
    return l;
}

std::optional<CardStatementSuggestion> CardStatementLine::sureSuggestion() const
{
    for (const CardStatementSuggestion &suggestion : suggestions) {
        if (suggestion.sure)
            return suggestion;
    }
    return std::nullopt;
}

QString CardStatementLine::detail() const
{
    QStringList parts;
    for (const auto &part : {city, country, channel, original}) {
        if (!part)
            continue;
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

CardStatementLineOptions CardStatementLineOptions::fromJson(const Json &json)
{
    CardStatementLineOptions o;
    o.documents = suggestionsWithKind(field(json, "documents"), "document");
    o.supporting = suggestionsWithKind(field(json, "supporting"), "supporting");
    o.payments = suggestionsWithKind(field(json, "payments"), "payment");
    return o;
}

CardStatementLinePresets CardStatementLinePresets::fromJson(const Json &json)
{
    CardStatementLinePresets p;
    p.outgoing = asStringList(field(json, "out"));
    p.incoming = asStringList(field(json, "in"));
    return p;
}

CardStatementBankCandidate CardStatementBankCandidate::fromJson(const Json &json)
{
    CardStatementBankCandidate c;
    c.id = asInt(firstOf(json, {"id", "tx_id"}));
    c.date = asDateTime(field(json, "date"));
    c.dateFormatted = asTextOrNull(field(json, "date_formatted"));
    c.amount = asDouble(field(json, "amount"));
    c.amountFormatted = asTextOrNull(field(json, "amount_formatted"));
    c.bank = asTextOrNull(field(json, "bank"));
    c.label = asTextOrNull(field(json, "label"));
    c.cardLike = asBool(field(json, "card_like"));
    return c;
}

CardStatementLinesPayload CardStatementLinesPayload::fromJson(const Json &json)
{
    CardStatementLinesPayload p;
    p.statement = nested<CardStatement>(json, "statement");
    p.lines = mapList(field(json, "lines"), CardStatementLine::fromJson);
    p.candidates = mapList(field(json, "candidates"), CardStatementBankCandidate::fromJson);
    p.presets = CardStatementLinePresets::fromJson(asMap(field(json, "presets")));
    return p;
}

CardStatementLineResult CardStatementLineResult::fromJson(const Json &json)
{
    return CardStatementLineResult{nested<CardStatementLine>(json, "line"),
                                   nested<CardStatement>(json, "statement")};
}

CardStatementAnalysis CardStatementAnalysis::fromJson(const Json &json)
{
    CardStatementAnalysis a;
    a.balanced = boolOrNull(field(json, "balanced"));
    a.lines = asInt(field(json, "lines"));
    a.matched = asInt(field(json, "matched"));
    a.warnings = asStringList(field(json, "warnings"));
    return a;
}

CardStatementUploadResult CardStatementUploadResult::fromJson(const Json &json)
{
    return CardStatementUploadResult{nested<CardStatement>(json, "statement"),
                                     nested<CardStatementAnalysis>(json, "analysis")};
}

CardStatementAutoLinkResult CardStatementAutoLinkResult::fromJson(const Json &json)
{
    CardStatementAutoLinkResult r;
    r.linked = asInt(field(json, "linked"));
    r.statement = nested<CardStatement>(json, "statement");
    r.lines = mapList(field(json, "lines"), CardStatementLine::fromJson);
    return r;
}

} // namespace pv
