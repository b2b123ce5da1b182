#include "app/links/tarvimo_opener.h"

#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "app/shell/shell_routes.h"
#include "core/json/json_helpers.h"
#include "platform/launcher/url_launcher.h"

#include <QMap>
#include <QUrl>

namespace pv {

bool TarvimoOpener::handles(const QString &link)
{
    return tarvimo::handles(link);
}

QCoro::Task<QString> TarvimoOpener::open(ApiClient &api, QString link, QString siblingScheme)
{
    QMap<QString, QString> issued;
    try {
        Json body = Json::object();
        body["platform"] = std::string("macos");
        auto issuing = api.post(QStringLiteral("/tarvimo/sso/issue"), std::move(body));
        const Json answer = co_await std::move(issuing);
        const Json &given = field(answer, "links");
        if (given.is_object()) {
            for (const auto &[key, value] : given.items())
                issued.insert(QString::fromStdString(key), asText(value));
        }
    } catch (...) {
        // Falls back on the given link.
    }
    // Only the sibling product's own scheme is handed to the desktop: any
    // other would let the server open an arbitrary program.
    const tarvimo::Targets targets = tarvimo::targets(link, issued, siblingScheme);
    if (targets.app) {
        bool opened = false;
        try {
            opened = UrlLauncher::instance().open(*targets.app);
        } catch (...) {
            opened = false;
        }
        if (opened)
            co_return targets.app->toString();
    }
    if (!targets.web || !openWebAddress(targets.web->toString()))
        co_return QString();
    co_return targets.web->toString();
}

void TarvimoOpener::openExternal(ApiClient *api, const QString &link, const QString &siblingScheme)
{
    if (api && handles(link))
        detach(open(*api, link, siblingScheme), QStringLiteral("sibling product"));
    else
        openWebAddress(link);
}

} // namespace pv
