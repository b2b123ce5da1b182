#pragma once

#include "core/json.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class PvLabel;
class Repositories;
} // namespace pv

namespace pv::documents {

class DocumentTypeMeta;

// The card "Paiement bancaire" of one document: the bank lines linked to it,
// the lines and card operations the server proposes, links and unlinks, and a
// payment by hand. One action at a time; every change calls `onChanged`.
class BankPaymentCard : public QWidget
{
public:
    BankPaymentCard(Repositories &repos, qint64 documentId, const DocumentTypeMeta &type,
                    std::function<void()> onChanged, std::function<void(const Json &)> onLoaded = {},
                    QWidget *parent = nullptr);
    ~BankPaymentCard() override;

    // Read by tests.
    bool loading() const { return _loading; }
    std::optional<qint64> busy() const { return _busy; }
    const std::optional<Json> &data() const { return _data; }
    QString statusText() const;

    void reload();
    void link(qint64 transactionId, std::optional<double> amount);
    void linkCard(qint64 cardLineId, std::optional<double> amount);
    void unlink(qint64 linkId);
    void manual();

    // "#1a1f71" as a colour; `fallback` for anything but six hex digits.
    static QColor hexColor(const QString &text, const QColor &fallback);

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runAck(int kind, qint64 id, std::optional<double> amount);
    QCoro::Task<void> runManual();
    void render();

    Repositories &_repos;
    const qint64 _documentId;
    const DocumentTypeMeta &_type;
    std::function<void()> _onChanged;
    std::function<void(const Json &)> _onLoaded;
    std::optional<Json> _data;
    bool _loading = true;
    std::optional<QString> _error;
    std::optional<qint64> _busy;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QVBoxLayout *_rows = nullptr;
    QWidget *_header = nullptr;
};

} // namespace pv::documents
