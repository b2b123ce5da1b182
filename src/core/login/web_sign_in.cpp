#include "core/login/web_sign_in.h"

#include "core/clock.h"
#include "core/links/web_addresses.h"
#include "core/session/app_session.h"

#include <QPointer>
#include <QUrlQuery>
#include <map>
#include <openssl/rand.h>
#include <stdexcept>

namespace pv {

namespace websignin_detail {
// State → expiry in milliseconds since the epoch.
std::map<QString, qint64> &pending()
{
    static std::map<QString, qint64> states;
    return states;
}

void dropExpired(qint64 nowMs)
{
    auto &states = pending();
    for (auto it = states.begin(); it != states.end();)
        it = it->second <= nowMs ? states.erase(it) : std::next(it);
}
} // namespace websignin_detail

QString WebSignIn::begin()
{
    QByteArray random(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(random.data()), int(random.size())) != 1)
        throw std::runtime_error("no secure random bytes");
    const QString state = QString::fromLatin1(
        random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const qint64 now = Clock::instance().nowMs();
    websignin_detail::dropExpired(now);
    websignin_detail::pending()[state] = now + std::chrono::milliseconds(kLifetime).count();
    return state;
}

bool WebSignIn::consume(const QString &state)
{
    websignin_detail::dropExpired(Clock::instance().nowMs());
    if (state.isEmpty())
        return false;
    return websignin_detail::pending().erase(state) == 1;
}

QUrl WebSignIn::startUrl(const QString &provider)
{
    const QUrl base = WebAddresses::webBase();
    if (base.isEmpty())
        return {};
    QUrl url = WebAddresses::join(base, QStringLiteral("/login/") + provider);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), begin());
    url.setQuery(query);
    return url;
}

QCoro::Task<bool> WebSignIn::adoptLink(AppSession &session, QUrl link)
{
    if (link.scheme() != QLatin1String("pelvaro") || link.host() != QLatin1String("oauth"))
        co_return false;
    const QUrlQuery query(link);
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (!consume(state) || token.isEmpty())
        co_return false;
    QPointer<AppSession> alive(&session);
    auto adopting = session.adoptToken(token);
    co_await std::move(adopting);
    co_return alive && alive->state() == SessionState::signedIn;
}

void WebSignIn::reset() { websignin_detail::pending().clear(); }

} // namespace pv
