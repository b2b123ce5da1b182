#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace pv {

// One client of the sibling accounting product, as the messenger lists it.
struct TvmClientRow
{
    QString shopToken;
    QString fiduciaryToken;
    QString name;
    QString initials = QStringLiteral("?");
    std::optional<QString> color;
    std::optional<QString> avatar;
    qint64 unread = 0;
    QString lastText;
    bool lastHasFiles = false;
    bool lastIsMine = false; // the accountant wrote the last message

    // The preview line: the text, else a paper clip for files; "✓ " in front
    // when the accountant wrote it.
    QString lastLine() const;

    // Throws std::invalid_argument when a text field or "unread" has another
    // type: such an answer is malformed as a whole.
    static TvmClientRow fromJson(const Json &map);
};

struct TvmClients
{
    QList<TvmClientRow> rows;
    QString label;

    qint64 unreadTotal() const;
};

// The messenger's current client list; listeners hear every new value.
class TvmClientsStore
{
public:
    using Listener = std::function<void(const TvmClients &)>;

    const TvmClients &current() const { return _current; }
    void addListener(Listener listener) { _listeners.append(std::move(listener)); }

    // Takes the "tvm_clients" block of a messenger answer; does nothing unless
    // it is a map. Throws std::invalid_argument on a malformed block.
    void apply(const Json &block);
    void clear();

private:
    void publish(TvmClients clients);

    TvmClients _current;
    QList<Listener> _listeners;
};

} // namespace pv
