#pragma once

// Whether a customer or supplier being typed already exists: the normal forms
// under which two parties count as the same, the check against the company's
// parties (and the user companies of the system), and its result.

#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv {
class Clock;
class Repositories;
} // namespace pv

namespace pv::party {

enum class PartyKind { customer, supplier };

// In the order the matches of a check are sorted.
enum class DuplicateSeverity { hard, soft, info };
enum class DuplicateReason { vat, email, name, otherKind, shop };

struct DuplicateMatch
{
    PartyKind kind = PartyKind::customer;
    DuplicateSeverity severity = DuplicateSeverity::soft;
    DuplicateReason reason = DuplicateReason::vat;
    std::optional<qint64> id;
    QString name;
    std::optional<QString> code;
    std::optional<QString> email;
    std::optional<QString> vat;

    // "/customers/{id}" or "/suppliers/{id}"; none without an id.
    std::optional<QString> path() const;
    // The translated sentence telling what matched.
    QString message() const;
};

// The matches of one check, sorted by severity.
class DuplicateCheck
{
public:
    DuplicateCheck() = default;
    explicit DuplicateCheck(QList<DuplicateMatch> matches) : _matches(std::move(matches)) {}

    const QList<DuplicateMatch> &matches() const { return _matches; }
    bool blocks() const { return first(DuplicateSeverity::hard).has_value(); }
    QList<DuplicateMatch> soft() const { return of(DuplicateSeverity::soft); }
    QList<DuplicateMatch> info() const { return of(DuplicateSeverity::info); }
    std::optional<DuplicateMatch> primary() const;

private:
    std::optional<DuplicateMatch> first(DuplicateSeverity severity) const;
    QList<DuplicateMatch> of(DuplicateSeverity severity) const;
    QList<DuplicateMatch> _matches;
};

struct DuplicateCheckOptions
{
    std::optional<QString> email;
    std::optional<qint64> excludeId;
    bool includeOtherKind = true;
    bool includeShops = true;
};

class DuplicatePartyGuard
{
public:
    static constexpr qint64 kCacheLifetimeMs = 60'000;

    explicit DuplicatePartyGuard(Repositories &repositories, qint64 cacheLifetimeMs = kCacheLifetimeMs);

    // Never fails: a list that does not load counts as empty, the question
    // about user companies is left out when it fails.
    QCoro::Task<DuplicateCheck> check(PartyKind kind, QString name, QString vat, DuplicateCheckOptions options = {});

    void primeCustomers(QList<Customer> customers);
    void primeSuppliers(QList<Supplier> suppliers);

    // Upper case without white space, ".", "-", "_" and "/".
    static QString normalizeVat(const std::optional<QString> &text);
    // Trimmed, lower case.
    static QString normalizeEmail(const std::optional<QString> &text);
    // Lower case, accents folded (by user-perceived character), punctuation
    // runs to one space, a trailing and then a leading legal form dropped
    // while more than one word remains.
    static QString normalizeName(const std::optional<QString> &text);

private:
    QCoro::Task<QList<Customer>> customers();
    QCoro::Task<QList<Supplier>> suppliers();
    bool fresh(const std::optional<QDateTime> &storedAt) const;

    Repositories &_repos;
    qint64 _lifetimeMs;
    std::optional<QList<Customer>> _customers;
    std::optional<QDateTime> _customersAt;
    std::optional<QList<Supplier>> _suppliers;
    std::optional<QDateTime> _suppliersAt;
};

} // namespace pv::party
