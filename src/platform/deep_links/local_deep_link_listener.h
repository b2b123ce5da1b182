#pragma once

#include "platform/deep_links/deep_link_listener.h"

#include <QStringList>

class QLocalServer;

namespace pv {

// One running instance per user: the first process listens on a local
// socket in the user's private runtime folder; a later launch with a link
// (the desktop's scheme handler runs "pelvaro <link>") hands the link over
// and ends.
class LocalDeepLinkListener final : public DeepLinkListener
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLinkBytes = 8192;

    // The "pelvaro:" link among the program's arguments, when there is one.
    static std::optional<QUrl> linkInArguments(const QStringList &arguments);
    // The socket path of this user's instance.
    static QString defaultServerName();

    LocalDeepLinkListener(QString serverName, std::optional<QUrl> initialLink, QObject *parent = nullptr);
    ~LocalDeepLinkListener() override;

    // Starts listening; false when another instance already listens (or the
    // socket cannot be made).
    bool listen();
    // Hands `link` to the instance listening on `serverName`; false when
    // none answers.
    static bool forward(const QString &serverName, const QUrl &link);

    std::optional<QUrl> takeInitialLink() override { return std::exchange(_initial, std::nullopt); }

private:
    void _accept();

    QString _name;
    std::optional<QUrl> _initial;
    QLocalServer *_server = nullptr;
};

} // namespace pv
