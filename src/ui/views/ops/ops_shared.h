#pragma once

#include "core/json.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QScrollArea;

namespace pv {

// ---- Formats of the operations screens (Belgian French, whatever the language)

QString opsMoney(const std::optional<double> &value);  // "1 234,50 €"
QString opsNumber(const std::optional<double> &value); // "1 234,567", at most 3 decimals
QString opsInt(double value);                           // half away from zero, no grouping
QString opsDateSlash(const std::optional<QDate> &date); // "05/03/2025"
QString opsDateDash(const std::optional<QDate> &date);  // "05-03-2025"
QString opsApiDate(const QDate &date);                  // "2025-03-05"
QString opsTime(const std::optional<QDateTime> &time);  // "09:07"
QString opsLongDate(const QDate &date);                 // "lundi 6 octobre 2025"
// "à l'instant", "il y a 5 min", ... against the application clock.
QString opsRelative(const std::optional<QDateTime> &moment);
QString opsSourceLabel(const std::optional<QString> &source);

// ---- Money movements ------------------------------------------------------------

// What the sign rules read of a transaction.
struct OpsTxFacts
{
    double amount = 0;
    double signedAmount = 0;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    Json raw = Json::object();

    // From any transaction record with these members (Transaction).
    template<typename Tx>
    static OpsTxFacts of(const Tx &tx)
    {
        return OpsTxFacts{tx.amount, tx.signedAmount(), tx.documentId, tx.documentNumber, tx.raw};
    }
};
// The amount with its direction: negative for money going out, credit notes
// and supplier movements included.
double opsTxSigned(const OpsTxFacts &tx);
// An outflow tied to a document.
bool opsTxIsPurchase(const OpsTxFacts &tx);

// ---- Links and navigation -------------------------------------------------------

// A server path as an address on the web server; absolute addresses unchanged.
std::optional<QString> opsAbsUrl(const std::optional<QString> &text);
// Whether an address from data may be opened: http and https only.
bool opsIsOpenable(const QUrl &url);
// Opens an http(s) address in the browser; anything else is refused quietly.
// The launcher is replaceable (tests record what would open).
QCoro::Task<void> opsOpenUrl(QString url);
extern std::function<bool(const QUrl &)> opsUrlLauncher;
// Goes to a page of the application through the router the shell installs.
void opsGo(QWidget *context, const QString &path);
extern std::function<void(QWidget *, const QString &)> opsNavigator;

// ---- Errors ---------------------------------------------------------------------

// The reaction to a failed operation: an HTTP 401 ends the session (after
// the session's own check) without a toast; anything else is an error toast
// with the server's message, or `fallback`, or `defaultMessage` translated.
void pvReportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback,
                   const QString &defaultMessage);
// The error toast alone, shown only while the context lives.
void pvErrorToast(QWidget *context, const QString &message);
void opsReportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback = std::nullopt);

// ---- Debounce -------------------------------------------------------------------

// Runs an action once its key has been quiet for `delay` (on the application
// clock). A newer call on the same key takes the run over; calls on other
// keys never interfere. Pending runs die with the debouncer's owner.
class OpsDebouncer : public QObject
{
    Q_OBJECT
public:
    explicit OpsDebouncer(std::chrono::milliseconds delay, QObject *owner = nullptr);
    std::chrono::milliseconds delay() const { return _delay; }
    void setDelay(std::chrono::milliseconds delay) { _delay = delay; }
    QCoro::Task<void> run(QString key, std::function<QCoro::Task<void>()> action);
    void run(const QString &key, std::function<void()> action);
    bool isPending(const QString &key) const { return _latest.contains(key); }

private:
    std::chrono::milliseconds _delay;
    QHash<QString, quint64> _latest;
    quint64 _sequence = 0;
};

// ---- Components -----------------------------------------------------------------

struct OpsPageOptions
{
    std::optional<QMargins> padding; // none: 24 (12 and 96 below on phones)
    std::optional<int> maxWidth;
    bool scroll = true;
};

// The page body of the operations screens.
class OpsPage : public QWidget
{
    Q_OBJECT
public:
    OpsPage(QWidget *child, OpsPageOptions options = {}, QWidget *parent = nullptr);
    QMargins paddingNow() const;
    QScrollArea *scrollArea() const { return _scroll; }

protected:
    void showEvent(QShowEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void applyPadding();
    OpsPageOptions _o;
    QWidget *_holder;
    QScrollArea *_scroll = nullptr;
};

// The error panel of a page whose load failed.
class OpsErrorState : public QWidget
{
    Q_OBJECT
public:
    OpsErrorState(const QString &message, std::function<void()> onRetry = {}, QWidget *parent = nullptr);
    // Lets the party kit add its "Retour à l'accueil" beside the retry button.
    static std::function<QWidget *(QWidget *context, const QString &message, QWidget *retry)> withRetry;
};

// A row's staggered fade-in; a new generation replays it.
class OpsRowReveal : public QWidget
{
    Q_OBJECT
public:
    OpsRowReveal(int index, int generation, QWidget *child, QWidget *parent = nullptr);
    static int delayFor(int index) { return std::min(index, 10) * 15; }
    void setGeneration(int generation);

private:
    void replay();
    int _index;
    int _generation;
    QWidget *_child;
    QWidget *_reveal = nullptr;
};

} // namespace pv
