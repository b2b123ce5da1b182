#include "features/documents/payments/payment_detected_store.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/process/process_state.h"

#include <QMetaObject>

namespace pv::documents {

namespace {

const ProcessReset detectedStoreReset("PaymentDetectedStore", [] { PaymentDetectedStore::instance().reset(); },
                                      ProcessState::Lifetime::session);

QString payTextOf(const Json &map, const char *key) { return asText(field(map, key)); }

bool payStrictTrue(const Json &map, const char *key)
{
    const Json &v = field(map, key);
    return v.is_boolean() && v.get<bool>();
}

// A count: a number truncated, else a text holding an integer, else 0.
qint64 payCountOf(const Json &value)
{
    if (value.is_number())
        return qint64(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

std::map<qint64, qint64> payCountsOf(const Json &value)
{
    std::map<qint64, qint64> out;
    if (!value.is_object())
        return out;
    for (const auto &[key, count] : value.items()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(key).trimmed().toLongLong(&ok);
        if (ok)
            out[id] = payCountOf(count);
    }
    return out;
}

} // namespace

std::optional<PaymentMatch> PaymentMatch::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    PaymentMatch m;
    m.kind = payTextOf(value, "kind");
    if (m.kind.isEmpty())
        return std::nullopt;
    if (const QString level = payTextOf(value, "level"); !level.isEmpty())
        m.level = level;
    m.certain = payStrictTrue(value, "certain");
    m.autoLink = payStrictTrue(value, "auto");
    m.reconcile = payStrictTrue(value, "reconcile");
    m.confidence = asInt(field(value, "confidence"));
    if (field(value, "reasons").is_array())
        for (const Json &r : field(value, "reasons"))
            m.reasons << asText(r);
    m.amount = payTextOf(value, "amount");
    m.date = payTextOf(value, "date");
    m.bank = payTextOf(value, "bank");
    m.counterpart = payTextOf(value, "counterpart");
    m.txId = asIntOrNull(field(value, "tx_id"));
    m.cardLineId = asIntOrNull(field(value, "card_line_id"));
    m.suggestedRaw = asDouble(field(value, "suggested_raw"));
    m.suggested = payTextOf(value, "suggested");
    if (field(value, "group").is_array())
        for (const Json &d : field(value, "group")) {
            const auto id = d.is_object() ? asIntOrNull(field(d, "id")) : std::nullopt;
            if (!id)
                continue;
            m.group.append(PaymentMatchDoc{*id, payTextOf(d, "number"), asDouble(field(d, "amount_raw"))});
        }
    m.groupTotal = payTextOf(value, "group_total");
    return m;
}

QString PaymentMatch::shortDate(int currentYear) const
{
    if (date.size() < 10)
        return date;
    if (date.mid(6) == QString::number(currentYear))
        return date.left(5);
    return date.left(6) + date.mid(8);
}

std::map<qint64, PaymentDetectedInfo> parseReconScan(const Json &answer, const QList<qint64> &ids)
{
    const auto matches = payCountsOf(field(answer, "matches"));
    const auto cards = payCountsOf(field(answer, "card_matches"));
    const Json &details = field(answer, "details");
    std::map<qint64, PaymentDetectedInfo> out;
    for (qint64 id : ids) {
        PaymentDetectedInfo info;
        if (const auto it = matches.find(id); it != matches.end())
            info.count = it->second;
        if (const auto it = cards.find(id); it != cards.end())
            info.cardCount = it->second;
        if (details.is_object())
            info.match = PaymentMatch::fromJson(field(details, std::to_string(id)));
        out[id] = std::move(info);
    }
    return out;
}

QString paymentMatchLabel(const PaymentDetectedInfo &info)
{
    if (!info.match) {
        const QString base = pv::tr(QStringLiteral("Paiement détecté"));
        return info.count >= 2 ? base + QStringLiteral(" (") + QString::number(info.count) + QLatin1Char(')') : base;
    }
    const PaymentMatch &m = *info.match;
    if (m.reconcile)
        return pv::tr(QStringLiteral("Justificatif bancaire trouvé"));
    if (m.isGroup())
        return pv::tr(QStringLiteral("Paiement groupé")) + QStringLiteral(" · ") + QString::number(m.group.size()) +
               QLatin1Char(' ') + pv::tr(QStringLiteral("documents"));
    if (m.certain)
        return pv::tr(QStringLiteral("Correspondance certaine"));
    return pv::tr(QStringLiteral("Paiement trouvé"));
}

QString paymentMatchTooltip(const PaymentDetectedInfo &info)
{
    if (!info.match)
        return info.allCard()
                   ? pv::tr(QStringLiteral("Une opération de votre relevé de carte semble correspondre : cliquez pour "
                                           "vérifier et lier."))
                   : pv::tr(QStringLiteral("Une transaction bancaire semble correspondre : cliquez pour vérifier et lier."));
    const PaymentMatch &m = *info.match;
    const QString dot = QStringLiteral(" · ");
    QStringList lines;
    lines << paymentMatchLabel(info) + QStringLiteral(" : ") + m.amount + dot + m.date + dot + m.bank + dot + m.counterpart;
    QStringList reasons;
    for (const QString &r : m.reasons)
        reasons << pv::tr(r);
    lines << pv::tr(QStringLiteral("Confiance")) + QLatin1Char(' ') + QString::number(m.confidence) +
                 QStringLiteral(" % · ") + reasons.join(QStringLiteral(", "));
    if (m.certain)
        lines << (m.autoLink ? pv::tr(QStringLiteral("Correspondance certaine (communication structurée et montant exacts) "
                                                     ": liée automatiquement à la prochaine synchronisation, car la "
                                                     "liaison automatique est activée."))
                             : pv::tr(QStringLiteral("Correspondance certaine (communication structurée et montant exacts). "
                                                     "Activez la liaison automatique dans Réglages > Banque pour lier ces "
                                                     "cas sans validation.")));
    else if (!m.strong())
        lines << pv::tr(QStringLiteral("À vérifier : cliquez pour voir le détail avant de lier."));
    return lines.join(QLatin1Char('\n'));
}

PaymentDetectedStore &PaymentDetectedStore::instance()
{
    static PaymentDetectedStore *store = new PaymentDetectedStore();
    return *store;
}

std::optional<PaymentDetectedInfo> PaymentDetectedStore::infoOf(qint64 documentId) const
{
    const auto it = _cache.find(documentId);
    if (it == _cache.end())
        return std::nullopt;
    return it->second.first;
}

bool PaymentDetectedStore::fresh(qint64 documentId) const
{
    const auto it = _cache.find(documentId);
    return it != _cache.end() && it->second.second.msecsTo(Clock::instance().now()) < kFreshMs;
}

void PaymentDetectedStore::request(qint64 documentId, Scanner scanner)
{
    if (_disabled || documentId <= 0 || !scanner || fresh(documentId) || _inFlight.contains(documentId))
        return;
    _scanner = std::move(scanner);
    if (!_pending.contains(documentId))
        _pending.append(documentId);
    if (_scheduled)
        return;
    _scheduled = true;
    // Everything asked for before the event loop comes back goes out together.
    QMetaObject::invokeMethod(this, [this] {
        _scheduled = false;
        flush();
    }, Qt::QueuedConnection);
}

void PaymentDetectedStore::invalidate(qint64 documentId)
{
    if (_cache.erase(documentId))
        emit changed();
}

void PaymentDetectedStore::set(qint64 documentId)
{
    store(documentId, PaymentDetectedInfo{});
    emit changed();
}

void PaymentDetectedStore::store(qint64 id, PaymentDetectedInfo info)
{
    _cache[id] = {std::move(info), Clock::instance().now()};
}

void PaymentDetectedStore::reset()
{
    ++_generation;
    _cache.clear();
    _pending.clear();
    _inFlight.clear();
    _scheduled = false;
    _scanner = nullptr;
    _disabled = false;
}

void PaymentDetectedStore::flush()
{
    if (!_scanner || _pending.isEmpty())
        return;
    QList<qint64> ids = std::move(_pending);
    _pending.clear();
    detach(scanAll(std::move(ids), _scanner, _generation), QStringLiteral("payment detection scan"));
}

QCoro::Task<void> PaymentDetectedStore::scanAll(QList<qint64> ids, Scanner scanner, quint64 generation)
{
    for (qsizetype from = 0; from < ids.size(); from += kChunk) {
        const QList<qint64> chunk = ids.mid(from, kChunk);
        for (qint64 id : chunk)
            _inFlight.insert(id);
        std::optional<std::map<qint64, PaymentDetectedInfo>> found;
        bool notFound = false;
        try {
            auto scanning = scanner(chunk);
            const Json answer = co_await std::move(scanning);
            found = parseReconScan(answer, chunk);
        } catch (const ApiException &error) {
            notFound = error.statusCode() == 404;
        } catch (...) {
        }
        if (generation != _generation)
            co_return; // the store was emptied meanwhile (sign-out, other company)
        for (qint64 id : chunk)
            _inFlight.remove(id);
        if (notFound)
            _disabled = true;
        if (found) {
            for (auto &[id, info] : *found)
                store(id, std::move(info));
        } else {
            // A failed chunk shows nothing and is not asked again while fresh.
            for (qint64 id : chunk)
                store(id, PaymentDetectedInfo{});
        }
    }
    if (generation == _generation)
        emit changed();
}

} // namespace pv::documents
