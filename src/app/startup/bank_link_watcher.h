#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace pv {

// How a bank connection begun in the browser ended.
struct BankLinkOutcome
{
    enum class Kind { expired, failed, linked };
    Kind kind = Kind::linked;
    // The server's message of a failed connection, when it gave one.
    std::optional<QString> message;
};

// Shows the outcome as a toast on `window`'s overlay; false when there is no
// window to show it on.
bool presentBankLinkOutcome(QWidget *window, const BankLinkOutcome &outcome);

// Follows the bank connections begun in the browser and takes their return
// links. The bank unit provides the real watcher; this default takes the
// return links ("pelvaro://oauth/bank-sync…") so that they are never read as
// a sign-in, and otherwise watches nothing. changed() after a connection
// state changed.
class BankLinkWatcher : public QObject
{
    Q_OBJECT
public:
    using Presenter = std::function<bool(const BankLinkOutcome &)>;
    using QObject::QObject;
    ~BankLinkWatcher() override = default;

    virtual bool matchesReturn(const QUrl &link) const;
    virtual void handleReturn(const QUrl &) {}
    virtual void setShop(std::optional<qint64>) {}
    virtual void sessionChanged() {}
    virtual void start() {}
    // How outcomes reach the user; set by the start-up before start().
    void setPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    // The process-wide watcher the bank screens use; none until start-up publishes one.
    static BankLinkWatcher *instance();
    static void setInstance(BankLinkWatcher *watcher);

signals:
    void changed();

protected:
    bool present(const BankLinkOutcome &outcome) const { return _presenter && _presenter(outcome); }

private:
    Presenter _presenter;
};

} // namespace pv
