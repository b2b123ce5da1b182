#pragma once

#include "features/common/party/duplicate_party_guard.h"

#include <QObject>
#include <memory>
#include <optional>

namespace pv {
class Timer;
}

namespace pv::party {

// The duplicate check of one party form: debounced while the user types,
// stale answers dropped, the user's confirmation remembered until an input
// changes.
class DuplicateCheckController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 500;

    DuplicateCheckController(DuplicatePartyGuard &guard, PartyKind kind, std::optional<qint64> excludeId = std::nullopt,
                             QObject *parent = nullptr);
    ~DuplicateCheckController() override;

    PartyKind kind() const { return _kind; }
    const DuplicateCheck &result() const { return _result; }
    bool checking() const { return _checking; }
    bool confirmed() const { return _confirmed; }

    // A field changed; an absent e-mail keeps the last one.
    void schedule(const std::optional<QString> &email, const QString &name, const QString &vat);
    QCoro::Task<DuplicateCheck> checkNow();
    void confirm();
    bool blocks() const { return _result.blocks(); }
    bool hasSoft() const { return !_result.soft().isEmpty(); }
    bool needsConfirmation() const { return !blocks() && hasSoft() && !_confirmed; }
    // Cancels the pending check; an answer still in flight no longer notifies.
    void dispose();
    bool debouncePending() const;

signals:
    void changed();

private:
    DuplicatePartyGuard &_guard;
    PartyKind _kind;
    std::optional<qint64> _excludeId;
    DuplicateCheck _result;
    bool _checking = false;
    bool _confirmed = false;
    bool _disposed = false;
    std::unique_ptr<Timer> _timer;
    quint64 _sequence = 0;
    QString _vat;
    QString _email;
    QString _name;
};

} // namespace pv::party
