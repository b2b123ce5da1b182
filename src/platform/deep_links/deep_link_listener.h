#pragma once

#include <QObject>
#include <QUrl>
#include <optional>

namespace pv {

// The application's incoming "pelvaro:" links: the one it was launched with
// and those that arrive while it runs.
class DeepLinkListener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DeepLinkListener() override = default;

    // The link that launched the application, once (none afterwards).
    virtual std::optional<QUrl> takeInitialLink() = 0;

signals:
    void linkReceived(const QUrl &link);
};

// Links handed over by hand (tests).
class FakeDeepLinkListener final : public DeepLinkListener
{
    Q_OBJECT
public:
    std::optional<QUrl> initial;
    std::optional<QUrl> takeInitialLink() override { return std::exchange(initial, std::nullopt); }
    void receive(const QUrl &link) { emit linkReceived(link); }
};

} // namespace pv
