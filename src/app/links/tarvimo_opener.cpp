#include "app/links/tarvimo_opener.h"

#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/json/json_helpers.h"
#include "platform/launcher/url_launcher.h"

#include <QDebug>
#include <QHash>
#include <QUrl>

namespace pv {

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

bool TarvimoOpener::handles(const QString &link)
{
    return link.endsWith(QLatin1String("/tarvimo/open"));
}

QCoro::Task<QString> TarvimoOpener::open(ApiClient &api, QString link, QString siblingScheme)
{
    QHash<QString, QString> links;
    try {
        Json body = Json::object();
        body["platform"] = std::string("macos");
        auto issuing = api.post(QStringLiteral("/tarvimo/sso/issue"), std::move(body));
        const Json answer = co_await std::move(issuing);
        const Json &given = field(answer, "links");
        if (given.is_object()) {
            for (const auto &[key, value] : given.items())
                links.insert(QString::fromStdString(key), asText(value));
        }
    } catch (...) {
        // Falls back on the given link.
    }
    if (links.contains(QStringLiteral("scheme")) && links.contains(QStringLiteral("web"))) {
        const QUrl app(links.value(QStringLiteral("scheme")));
        // Only the sibling product's own scheme is handed to the desktop:
        // any other would let the server open an arbitrary program.
        const bool sibling = app.isValid() && !siblingScheme.isEmpty()
                             && app.scheme().compare(siblingScheme, Qt::CaseInsensitive) == 0;
        bool opened = false;
        if (sibling) {
            try {
                opened = UrlLauncher::instance().open(app);
            } catch (...) {
                opened = false;
            }
        } else {
            qDebug().noquote() << QStringLiteral("tarvimo: lien d'application refusé (%1)").arg(app.scheme());
        }
        if (opened)
            co_return app.toString();
        const QUrl web(links.value(QStringLiteral("web")));
        if (isWebAddress(web))
            link = web.toString();
    }
    if (!openWebAddress(link))
        co_return QString();
    co_return link;
}

void TarvimoOpener::openExternal(ApiClient *api, const QString &link, const QString &siblingScheme)
{
    if (api && handles(link))
        detach(open(*api, link, siblingScheme), QStringLiteral("sibling product"));
    else
        openWebAddress(link);
}

} // namespace pv
