#pragma once

#include "core/json.h"
#include "data/models/bank/bank_records.h"
#include "data/models/transaction/payment_type.h"
#include "data/models/transaction/transaction.h"
#include "features/documents/payments/payment_rules.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace pv {
class PvButton;
class PvLabel;
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::documents {

class PaymentBankLinkPicker;
class PayBox;

// The body of the payment dialog (desktop) and of the phone sheet: where the
// document stands, its payments, and a new payment typed by hand or taken
// from a bank line. It closes its overlay with true after a save, with
// `changed()` through its own close button.
class PaymentFormBody : public QWidget
{
public:
    PaymentFormBody(Repositories &repos, PaymentDocument doc, bool phone, QWidget *parent = nullptr);
    ~PaymentFormBody() override;

    // The phone sheet pins these under its content.
    QWidget *footer() const { return _footer; }
    // Told after a removal changed the figures (the dialog's title follows
    // what remains due).
    std::function<void()> onTotalsChanged;

    // State, read by tests and screenshots.
    bool loading() const { return _loading; }
    bool saving() const { return _saving; }
    bool changed() const { return _changed; }
    double total() const { return _total; }
    double paid() const { return _paid; }
    double remaining() const { return _remaining; }
    QString amountText() const;
    QDateTime date() const { return _date; }
    std::optional<qint64> typeId() const { return _typeId; }
    std::optional<qint64> accountId() const { return _accountId; }
    const QString &typeError() const { return _typeError; }
    const QList<PaymentType> &types() const { return _types; }
    const QList<Transaction> &payments() const { return _payments; }
    const QList<Json> &offsets() const { return _offsets; }
    bool existingOpen() const { return _showExisting; }
    bool wantsAccount() const;
    const std::optional<Json> &bankLine() const { return _bankLine; }
    PaymentBankLinkPicker *picker() const { return _picker; }

    // The gestures of the form.
    void setAmountText(const QString &text);
    void selectType(qint64 id);
    void selectAccount(qint64 id);
    void selectBankLine(std::optional<Json> line);
    void setDay(const QDate &day);     // keeps the hour and minute
    void setTime(const QTime &time);   // keeps the day
    void setToday();
    void toggleExisting();
    void save(bool keepOpen = false);
    void removePayment(const Transaction &payment);
    void close(bool answer);

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runSave(bool keepOpen);
    QCoro::Task<void> runRemove(Transaction payment);
    QCoro::Task<void> reloadLists();
    void build();
    void refresh();
    void refreshExisting();
    void refreshTypes();
    void refreshAccounts();
    void refreshDate();
    void fitOverlay();
    void toast(int type, const QString &message, int ms = 3000);
    QWidget *summaryTiles();
    QWidget *stepLabel(int step, const QString &label, QWidget *trailing = nullptr);
    QWidget *sectionLabel(const QString &label);
    QWidget *paymentRow(const Transaction &payment);
    QWidget *offsetRow(const Json &offset);
    void pickDate();
    void pickTime();

    Repositories &_repos;
    const PaymentDocument _doc;
    const bool _phone;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    double _total = 0;
    double _paid = 0;
    double _remaining = 0;
    QDateTime _date;
    QList<PaymentType> _types;
    QList<Transaction> _payments;
    QList<Json> _offsets;
    QList<ShopBankAccount> _accounts;
    std::optional<qint64> _typeId;
    std::optional<qint64> _accountId;
    bool _loading = true;
    bool _saving = false;
    bool _showExisting = false;
    QString _typeError;
    std::optional<Json> _bankLine;
    bool _changed = false;
    std::optional<qint64> _removingId;

    QVBoxLayout *_column = nullptr;
    QWidget *_content = nullptr;
    QWidget *_spinnerBox = nullptr;
    QList<PvLabel *> _tileValues;
    QWidget *_existing = nullptr;
    PaymentBankLinkPicker *_picker = nullptr;
    PvTextField *_amount = nullptr;
    QWidget *_fillAll = nullptr;
    QWidget *_dateBlock = nullptr;
    QWidget *_typesBlock = nullptr;
    QWidget *_typesGrid = nullptr;
    PvLabel *_typeErrorLabel = nullptr;
    QWidget *_accountsBlock = nullptr;
    QWidget *_accountsRow = nullptr;
    QWidget *_refBlock = nullptr;
    PvTextField *_reference = nullptr;
    PvTextField *_notes = nullptr;
    QWidget *_footer = nullptr;
    PvButton *_cancel = nullptr;
    PvButton *_saveMore = nullptr;
    PvButton *_saveButton = nullptr;
    PvLabel *_dateText = nullptr;
    PvLabel *_timeText = nullptr;
    QWidget *_chips = nullptr;
};

} // namespace pv::documents
