#pragma once

// The team's internal notes on one customer: read once, then kept up to date
// locally after each add or delete.

#include "data/models/parties/party_detail.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QPlainTextEdit;
class QVBoxLayout;

namespace pv {
class CustomersRepository;
class PvButton;
class PvBadge;
} // namespace pv

namespace pv::party {

class CustomerNotesCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 2000;
    static constexpr int kConfirmPreview = 160;

    CustomerNotesCard(CustomersRepository &customers, qint64 customerId, bool embedded, QWidget *parent = nullptr);

    // Another customer: the list is dropped (skeleton) and read again.
    void setCustomerId(qint64 customerId);
    QCoro::Task<void> reload();
    QCoro::Task<void> add();
    QCoro::Task<void> remove(qint64 noteId);

    const std::optional<QList<CustomerNote>> &notes() const { return _notes; }
    bool loading() const { return _loading; }
    bool adding() const { return _adding; }
    std::optional<qint64> busyId() const { return _busyId; }
    const std::optional<QString> &error() const { return _error; }
    QPlainTextEdit *input() const { return _input; }
    PvButton *addButton() const { return _addButton; }
    // The count badge of the stand-alone card (none when embedded or empty).
    PvBadge *countBadge() const { return _count; }

    // "dd-MM-yyyy HH:mm" in local time; "" without a time.
    static QString timeText(const std::optional<QDateTime> &at);
    // The muted line under a note: author, time and "Siri", joined with " · ".
    static QString metaLine(const CustomerNote &note);
    // The confirmation's message: the body, cut to 160 characters and "…".
    static QString confirmMessage(const QString &body);

signals:
    void changed();

private:
    void render();
    void refreshAddButton();
    void setCountBadge();

    CustomersRepository &_customers;
    qint64 _customerId;
    bool _embedded;
    std::optional<QList<CustomerNote>> _notes;
    bool _loading = false;
    bool _adding = false;
    std::optional<qint64> _busyId;
    std::optional<QString> _error;
    // Answers for an earlier customer are dropped.
    quint64 _generation = 0;

    QPlainTextEdit *_input = nullptr;
    PvButton *_addButton = nullptr;
    QVBoxLayout *_listSlot = nullptr;
    QWidget *_countSlot = nullptr;
    PvBadge *_count = nullptr;
};

} // namespace pv::party
