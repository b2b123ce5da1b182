#pragma once

#include <QObject>
#include <QString>

#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QWidget;

namespace pv {
class ApiClient;
}

namespace pv::documents {

class DocumentTypeMeta;
struct DocumentActionTarget;

// The company may not send invoices and credit notes while the server says it
// has no bank account ("sales_send_blocked"). One instance per process; it
// forgets the flag when the session ends.
class IbanGuard : public QObject
{
    Q_OBJECT
public:
    static IbanGuard &instance();

    bool blocked() const { return _blocked; }
    void setBlocked(bool blocked);

    // Reads the flag again; any failure keeps the current value. An answer
    // that arrives after a reset (sign-out, company switch) is dropped.
    QCoro::Task<void> refresh(ApiClient &client);
    void reset();
    // Reads the flag again with every refresh of the shell (start-up, the
    // periodic one, a company change, a bank status refresh).
    void followShell();

    bool blocks(const DocumentActionTarget &target) const;
    bool blocksType(const DocumentTypeMeta &type) const;
    static bool appliesToType(const DocumentTypeMeta &type);

    static QString tooltip();
    static QString bannerText();

    // The way out of the block. The bank-connection sheet is not part of this
    // build yet: the flow goes straight to the manual IBAN form. True when
    // sending is allowed afterwards.
    static QCoro::Task<bool> openAddModal(QWidget *context);

    // The manual IBAN form (installed by the settings screens); true when an
    // account was saved. Without it the flow only reads the flag again.
    using ManualForm = std::function<QCoro::Task<bool>(QWidget *context)>;
    static ManualForm manualForm;

signals:
    void changed();

private:
    IbanGuard() = default;
    bool _blocked = false;
    bool _followsShell = false;
    quint64 _generation = 0;
};

} // namespace pv::documents
