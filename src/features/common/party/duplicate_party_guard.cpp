#include "features/common/party/duplicate_party_guard.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"

#include <QSet>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace pv::party {

namespace duplicate_party_guard {

bool isLegalForm(const QString &word)
{
    static const QSet<QString> forms = {
        QStringLiteral("srl"), QStringLiteral("sprl"), QStringLiteral("sa"), QStringLiteral("nv"), QStringLiteral("bv"),
        QStringLiteral("bvba"), QStringLiteral("cv"), QStringLiteral("cvba"), QStringLiteral("scrl"), QStringLiteral("sc"),
        QStringLiteral("snc"), QStringLiteral("vof"), QStringLiteral("commv"), QStringLiteral("scs"),
        QStringLiteral("asbl"), QStringLiteral("vzw"), QStringLiteral("sas"), QStringLiteral("sasu"), QStringLiteral("sarl"),
        QStringLiteral("eurl"), QStringLiteral("gmbh"), QStringLiteral("ag"), QStringLiteral("ug"), QStringLiteral("ltd"),
        QStringLiteral("llc"), QStringLiteral("inc"), QStringLiteral("plc"), QStringLiteral("sl"), QStringLiteral("srls"),
        QStringLiteral("spa")};
    return forms.contains(word);
}

// A whole user-perceived character is looked up, so that a letter followed by
// a combining accent stays as written (the accent then breaks the word).
QString foldAccents(const QString &lower)
{
    static const QString accents = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüýÿçñœæ");
    static const QString plain = QStringLiteral("aaaaaaeeeeiiiiooooouuuuyycnoa");
    QString out;
    out.reserve(lower.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    while (start < lower.size()) {
        qsizetype end = finder.toNextBoundary();
        if (end <= start)
            end = lower.size();
        const QStringView cluster = QStringView(lower).mid(start, end - start);
        const qsizetype at = cluster.size() == 1 ? accents.indexOf(cluster.front()) : -1;
        if (at >= 0)
            out += plain[at];
        else
            out += cluster;
        start = end;
    }
    return out;
}

QString kindWord(PartyKind kind)
{
    return kind == PartyKind::customer ? QStringLiteral("client") : QStringLiteral("fournisseur");
}

DuplicateMatch matchOf(PartyKind kind, DuplicateSeverity severity, DuplicateReason reason, qint64 id,
                       const QString &name, const std::optional<QString> &code, const std::optional<QString> &email,
                       const std::optional<QString> &vat)
{
    DuplicateMatch m;
    m.kind = kind;
    m.severity = severity;
    m.reason = reason;
    m.id = id;
    m.name = name;
    m.code = code;
    m.email = email;
    m.vat = vat;
    return m;
}

QString textIn(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return {};
    return asTextOrNull(object[key]).value_or(QString()).trimmed();
}

} // namespace duplicate_party_guard

using namespace duplicate_party_guard;

std::optional<QString> DuplicateMatch::path() const
{
    if (!id)
        return std::nullopt;
    return (kind == PartyKind::customer ? QStringLiteral("/customers/") : QStringLiteral("/suppliers/")) +
           QString::number(*id);
}

QString DuplicateMatch::message() const
{
    QString who = name;
    if (code && !code->isEmpty())
        who += QStringLiteral(" (code ") + *code + QLatin1Char(')');
    const QString un = kind == PartyKind::customer ? pv::tr(QStringLiteral("Un client")) : pv::tr(QStringLiteral("Un fournisseur"));
    const TrParams params{{QStringLiteral("un"), un}, {QStringLiteral("who"), who}};
    switch (reason) {
    case DuplicateReason::vat:
        return pv::tr(QStringLiteral("{un} avec ce numéro de TVA existe déjà : {who}"), params);
    case DuplicateReason::email:
        return pv::tr(QStringLiteral("{un} avec cette adresse e-mail existe déjà : {who}"), params);
    case DuplicateReason::name:
        return pv::tr(QStringLiteral("{un} portant un nom similaire existe déjà : {who}"), params);
    case DuplicateReason::otherKind:
        return pv::tr(QStringLiteral("Ce numéro de TVA existe déjà comme {kindLabel} : {who}"),
                      {{QStringLiteral("kindLabel"), kindWord(kind)}, {QStringLiteral("who"), who}});
    case DuplicateReason::shop:
        return pv::tr(QStringLiteral("Cette entreprise est enregistrée sur Pelvaro : {name}"), {{QStringLiteral("name"), name}});
    }
    return {};
}

std::optional<DuplicateMatch> DuplicateCheck::first(DuplicateSeverity severity) const
{
    for (const DuplicateMatch &m : _matches)
        if (m.severity == severity)
            return m;
    return std::nullopt;
}

QList<DuplicateMatch> DuplicateCheck::of(DuplicateSeverity severity) const
{
    QList<DuplicateMatch> out;
    for (const DuplicateMatch &m : _matches)
        if (m.severity == severity)
            out.append(m);
    return out;
}

std::optional<DuplicateMatch> DuplicateCheck::primary() const
{
    for (const DuplicateSeverity s : {DuplicateSeverity::hard, DuplicateSeverity::soft, DuplicateSeverity::info})
        if (auto m = first(s))
            return m;
    return std::nullopt;
}

DuplicatePartyGuard::DuplicatePartyGuard(Repositories &repositories, qint64 cacheLifetimeMs)
    : _repos(repositories), _lifetimeMs(cacheLifetimeMs)
{
}

QString DuplicatePartyGuard::normalizeVat(const std::optional<QString> &text)
{
    QString out;
    for (const QChar c : text.value_or(QString()).toUpper())
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('/'))
            out += c;
    return out;
}

QString DuplicatePartyGuard::normalizeEmail(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed().toLower();
}

QString DuplicatePartyGuard::normalizeName(const std::optional<QString> &text)
{
    const QString folded = foldAccents(text.value_or(QString()).toLower());
    QString spaced;
    bool inRun = false;
    for (const QChar c : folded) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (keep) {
            spaced += c;
            inRun = false;
        } else if (!inRun) {
            spaced += QLatin1Char(' ');
            inRun = true;
        }
    }
    QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (words.size() > 1 && isLegalForm(words.last()))
        words.removeLast();
    while (words.size() > 1 && isLegalForm(words.first()))
        words.removeFirst();
    return words.join(QLatin1Char(' '));
}

void DuplicatePartyGuard::primeCustomers(QList<Customer> customers)
{
    _customers = std::move(customers);
    _customersAt = Clock::instance().now();
}

void DuplicatePartyGuard::primeSuppliers(QList<Supplier> suppliers)
{
    _suppliers = std::move(suppliers);
    _suppliersAt = Clock::instance().now();
}

bool DuplicatePartyGuard::fresh(const std::optional<QDateTime> &storedAt) const
{
    return storedAt && storedAt->msecsTo(Clock::instance().now()) < _lifetimeMs;
}

QCoro::Task<QList<Customer>> DuplicatePartyGuard::customers()
{
    if (_customers && fresh(_customersAt)) {
        // A copy: co_return of an lvalue moves from it in QCoro 0.8.
        QList<Customer> cached = *_customers;
        co_return cached;
    }
    try {
        auto page = co_await _repos.customers->list();
        primeCustomers(page.items);
        co_return page.items;
    } catch (...) {
    }
    co_return QList<Customer>();
}

QCoro::Task<QList<Supplier>> DuplicatePartyGuard::suppliers()
{
    if (_suppliers && fresh(_suppliersAt)) {
        QList<Supplier> cached = *_suppliers;
        co_return cached;
    }
    try {
        auto page = co_await _repos.suppliers->list();
        primeSuppliers(page.items);
        co_return page.items;
    } catch (...) {
    }
    co_return QList<Supplier>();
}

QCoro::Task<DuplicateCheck> DuplicatePartyGuard::check(PartyKind kind, QString name, QString vatText,
                                                       DuplicateCheckOptions options)
{
    const QString vat = normalizeVat(vatText);
    const QString email = normalizeEmail(options.email);
    const QString wanted = normalizeName(name);
    const bool vatUsable = vat.size() >= 8;
    if (!vatUsable && email.isEmpty() && wanted.size() < 3)
        co_return DuplicateCheck();

    const bool loadCustomers = kind == PartyKind::customer || (options.includeOtherKind && vatUsable);
    const bool loadSuppliers = kind == PartyKind::supplier || (options.includeOtherKind && vatUsable);
    // Both loads start at once (tasks run eagerly) and are awaited in turn.
    std::optional<QCoro::Task<QList<Customer>>> customerLoad;
    std::optional<QCoro::Task<QList<Supplier>>> supplierLoad;
    if (loadCustomers)
        customerLoad.emplace(customers());
    if (loadSuppliers)
        supplierLoad.emplace(suppliers());
    // (No co_await inside a conditional expression: g++ 12 miscompiles it.)
    QList<Customer> customerList;
    QList<Supplier> supplierList;
    if (customerLoad)
        customerList = co_await std::move(*customerLoad);
    if (supplierLoad)
        supplierList = co_await std::move(*supplierLoad);

    QList<DuplicateMatch> found;
    auto add = [&found](DuplicateMatch m) {
        for (const DuplicateMatch &e : found)
            if (e.kind == m.kind && e.id == m.id && e.reason == m.reason)
                return;
        found.append(std::move(m));
    };
    // One party gives at most one match: VAT first, then e-mail, then name.
    auto consider = [&](PartyKind partyKind, qint64 id, const QString &display, const std::optional<QString> &code,
                        const std::optional<QString> &partyEmail, const std::optional<QString> &partyVat,
                        const QStringList &names) {
        const bool sameKind = partyKind == kind;
        if (sameKind && options.excludeId && *options.excludeId == id)
            return;
        if (vatUsable && normalizeVat(partyVat) == vat) {
            add(matchOf(partyKind, sameKind ? DuplicateSeverity::hard : DuplicateSeverity::soft,
                        sameKind ? DuplicateReason::vat : DuplicateReason::otherKind, id, display, code, partyEmail, partyVat));
            return;
        }
        if (!sameKind)
            return;
        if (!email.isEmpty() && normalizeEmail(partyEmail) == email) {
            add(matchOf(partyKind, DuplicateSeverity::soft, DuplicateReason::email, id, display, code, partyEmail, partyVat));
            return;
        }
        if (wanted.size() >= 3)
            for (const QString &n : names)
                if (normalizeName(n) == wanted) {
                    add(matchOf(partyKind, DuplicateSeverity::soft, DuplicateReason::name, id, display, code, partyEmail,
                                partyVat));
                    return;
                }
    };
    for (const Customer &c : customerList) {
        const QString person =
            (c.firstName.value_or(QString()) + QLatin1Char(' ') + c.lastName.value_or(QString())).trimmed();
        consider(PartyKind::customer, c.id, c.displayName, c.customerCode, c.email, c.vatNumber,
                 {c.company.value_or(QString()), c.displayName, person});
    }
    for (const Supplier &s : supplierList)
        consider(PartyKind::supplier, s.id, s.displayName, s.supplierCode, s.email, s.vatNumber, {s.company, s.displayName});

    if (options.includeShops && vatUsable) {
        try {
            const Json answer = co_await _repos.reference->checkVatInShops(vat);
            if (answer.is_object() && answer.contains("exists") && asBool(answer["exists"])) {
                QString company = textIn(answer, "company_name");
                if (company.isEmpty() && answer.contains("enterprise"))
                    company = textIn(answer["enterprise"], "name");
                if (company.isEmpty() && answer.contains("shop"))
                    company = textIn(answer["shop"], "name");
                DuplicateMatch m;
                m.kind = PartyKind::customer;
                m.severity = DuplicateSeverity::info;
                m.reason = DuplicateReason::shop;
                m.name = company.isEmpty() ? vat : company;
                m.vat = vat;
                add(std::move(m));
            }
        } catch (...) {
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const DuplicateMatch &a, const DuplicateMatch &b) { return int(a.severity) < int(b.severity); });
    co_return DuplicateCheck(std::move(found));
}

} // namespace pv::party
