#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;

// A value counts as on when it is JSON true, the number 1, the text "1" or the
// text "true" exactly; anything else is off.
bool isTruthyFlag(const Json &value);
// Numbers truncated, numeric texts parsed, anything else 0.
qint64 flagCount(const Json &value);

// Switches the server decides per company, reloaded on every shell refresh:
// a load clears them first, then applies the answer only when no newer load
// or reset began meanwhile; a failure leaves them cleared and is only logged.
class ServerFlags : public QObject
{
    Q_OBJECT
public:
    ServerFlags(QString path, QString logPrefix, QObject *parent = nullptr);

    // Never fails.
    QCoro::Task<void> load(ApiClient &api);
    // Clears the flags at once; an answer still awaited is dropped.
    void reset();

signals:
    void changed();

protected:
    // Back to the cleared state; answers whether anything changed.
    virtual bool clear() = 0;
    // Reads an answer; answers whether anything changed.
    virtual bool apply(const Json &answer) = 0;

private:
    QString _path;
    QString _logPrefix;
    quint64 _generation = 0;
};

} // namespace pv
