#pragma once

#include <QObject>

namespace pv {

// The quote-request feature's shared state as the menu badges read it: whether
// the feature is on for the account and how many requests are unread.
class QuoteRequestsFlags : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool enabled() const { return _enabled; }
    int unread() const { return _unread; }

    void setEnabled(bool value);
    // Negative counts are stored as 0.
    void setUnread(int value);

signals:
    void changed();

private:
    bool _enabled = false;
    int _unread = 0;
};

} // namespace pv
