#pragma once

#include "core/store/secret_backend.h"

#include <QHash>

namespace pv {

// Secrets kept in memory: the backend of tests. It outlives a SecureStore
// "run" so that a test can check what the next start would find, and it can
// be told to refuse, as a locked keychain does.
class MemorySecretBackend final : public SecretBackend
{
public:
    QCoro::Task<ReadResult> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    bool refuseWrites = false;
    bool refuseDeletes = false;
    bool failReads = false;

    // What the keychain itself holds.
    const QHash<QString, QString> &items() const { return _items; }
    void setItem(const QString &key, const QString &value) { _items.insert(key, value); }

private:
    QHash<QString, QString> _items;
};

} // namespace pv
