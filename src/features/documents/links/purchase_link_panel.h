#pragma once

#include "core/json.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace pv {
class Timer;
}

namespace pv::documents {

struct DocumentActionTarget;

// A server amount: a number or a numeric text; anything else is 0.
double purchaseLinkAmount(const Json &value);

struct PurchaseLinkTiles
{
    double total = 0;  // absolute
    double offset = 0; // already deducted
    double left = 0;   // never below 0
    static PurchaseLinkTiles of(double signedTotal, const Json &summary);
};

// The links between a purchase credit note and the supplier's invoices (or
// the other way round): what is linked, what is left, and a search to link more.
class PurchaseLinkPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 300;

    PurchaseLinkPanel(qint64 documentId, bool isCredit, double total, QWidget *parent = nullptr);
    ~PurchaseLinkPanel() override;

    bool changed() const { return *_changed; }
    std::shared_ptr<bool> changedFlag() const { return _changed; }
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    const QList<Json> &candidates() const { return _candidates; }
    QList<Json> linked() const;
    void setSearchText(const QString &text); // as typed: debounced
    QCoro::Task<void> link(qint64 otherId);
    QCoro::Task<void> unlink(qint64 otherId);
    QStringList tileTexts() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> reload();
    QCoro::Task<void> search(QString text);
    QCoro::Task<void> run(qint64 otherId, bool linking);
    void render();

    qint64 _id;
    bool _isCredit;
    double _total;
    Json _links = Json::object();
    QList<Json> _candidates;
    bool _loading = true;
    bool _busy = false;
    std::shared_ptr<bool> _changed = std::make_shared<bool>(false);
    bool _started = false;
    QString _query;
    QString _typed;
    std::unique_ptr<Timer> _debounce;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QWidget *_spinner = nullptr;
    QStringList _tileTexts;
};

// Opens the panel for the purchase; true when a link or unlink succeeded.
QCoro::Task<bool> linkPurchaseDocuments(QWidget *context, DocumentActionTarget target);

} // namespace pv::documents
