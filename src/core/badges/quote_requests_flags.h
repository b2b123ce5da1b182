#pragma once

#include "core/badges/server_flags.h"

namespace pv {

// The quote-request feature of the current company: whether it is on, whether
// the assistant can draft a quote, and how many requests are unread
// ("/quote-requests/status").
class QuoteRequestsFlags : public ServerFlags
{
    Q_OBJECT
public:
    explicit QuoteRequestsFlags(QObject *parent = nullptr);

    bool enabled() const { return _enabled; }
    bool aiAvailable() const { return _aiAvailable; }
    int unread() const { return _unread; }

    // Kept while the feature's state is decided elsewhere (the menu badges'
    // own counts); notifies on change.
    void setEnabled(bool value);
    // Negative counts are stored as 0; an equal count changes nothing.
    void setUnread(int value);
    // The sidebar shows "quote-requests" only while the feature is on.
    bool allowsSlug(const QString &slug) const;

protected:
    bool clear() override;
    bool apply(const Json &answer) override;

private:
    bool _set(bool enabled, bool aiAvailable, int unread);

    bool _enabled = false;
    bool _aiAvailable = false;
    int _unread = 0;
};

} // namespace pv
