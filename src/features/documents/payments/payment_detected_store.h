#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::documents {

// One document settled by a grouped payment.
struct PaymentMatchDoc
{
    qint64 id = 0;
    QString number;
    double amountRaw = 0;
};

// The best candidate payment the server found for a document.
struct PaymentMatch
{
    QString kind;
    QString level = QStringLiteral("medium");
    bool certain = false;
    bool autoLink = false;
    bool reconcile = false;
    qint64 confidence = 0;
    QStringList reasons;
    QString amount;
    QString date; // dd/mm/yyyy as the server writes it
    QString bank;
    QString counterpart;
    std::optional<qint64> txId;
    std::optional<qint64> cardLineId;
    double suggestedRaw = 0;
    QString suggested;
    QList<PaymentMatchDoc> group;
    QString groupTotal;

    // None for a value that is not a map or has no kind.
    static std::optional<PaymentMatch> fromJson(const Json &value);
    bool isCard() const { return kind == u"card"; }
    bool isGroup() const { return kind == u"group"; }
    bool strong() const { return level == u"certain" || level == u"high"; }
    // "05/03" this year, "05/03/26" another year; short texts unchanged.
    QString shortDate(int currentYear) const;
};

// What was detected for one document; count 0 and no match: nothing.
struct PaymentDetectedInfo
{
    qint64 count = 0;
    qint64 cardCount = 0;
    std::optional<PaymentMatch> match;

    bool empty() const { return count <= 0 && !match; }
    // Every candidate is a card-statement operation.
    bool allCard() const { return count >= 1 && cardCount >= count; }
    bool usesCardIcon() const { return match ? match->isCard() : allCard(); }
    bool strongTone() const { return !match || match->strong(); }
};

// Each requested id gets an entry, found or not.
std::map<qint64, PaymentDetectedInfo> parseReconScan(const Json &answer, const QList<qint64> &ids);
QString paymentMatchLabel(const PaymentDetectedInfo &info);
QString paymentMatchTooltip(const PaymentDetectedInfo &info);

// The process-wide cache of detected payments. Slots ask for their document
// with `request`; the ids asked for while the event loop is busy go out in one
// queued flush, in chunks of 100 sent one after another, and each answer stays
// fresh for two minutes on the process clock. A 404 stops every further scan.
// Emptied on sign-out and on a change of company.
class PaymentDetectedStore : public QObject
{
    Q_OBJECT
public:
    using Scanner = std::function<QCoro::Task<Json>(QList<qint64>)>;
    static constexpr qint64 kFreshMs = 120'000;
    static constexpr int kChunk = 100;

    static PaymentDetectedStore &instance();

    std::optional<PaymentDetectedInfo> infoOf(qint64 documentId) const;
    void request(qint64 documentId, Scanner scanner);
    void invalidate(qint64 documentId);
    // Marks the document as having nothing detected (now).
    void set(qint64 documentId);
    bool disabled() const { return _disabled; }
    // Back to the first-use state (sign-out, company switch, tests).
    void reset();

signals:
    void changed();

private:
    PaymentDetectedStore() = default;
    bool fresh(qint64 documentId) const;
    void flush();
    QCoro::Task<void> scanAll(QList<qint64> ids, Scanner scanner, quint64 generation);
    void store(qint64 id, PaymentDetectedInfo info);

    std::map<qint64, std::pair<PaymentDetectedInfo, QDateTime>> _cache;
    QList<qint64> _pending;
    QSet<qint64> _inFlight;
    bool _scheduled = false;
    Scanner _scanner;
    bool _disabled = false;
    quint64 _generation = 0; // answers of a store that was reset since are dropped
};

} // namespace pv::documents
