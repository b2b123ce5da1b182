#include "data/repositories/hero_alerts_repository.h"

namespace pv {

QString heroAlertLang(const QString &languageCode)
{
    const QString code = languageCode.toLower();
    if (code.startsWith(QLatin1String("fr")))
        return QStringLiteral("fr");
    if (code.startsWith(QLatin1String("nl")))
        return QStringLiteral("nl");
    return QStringLiteral("en");
}

QCoro::Task<QList<HeroAlert>> HeroAlertsRepository::list(QString languageCode, std::optional<qint64> shopId)
{
    Json query{{"lang", heroAlertLang(languageCode).toStdString()}};
    if (shopId)
        query["shop_id"] = QString::number(*shopId).toStdString();
    auto pending = api().get(QStringLiteral("/hero-alerts"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return HeroAlert::listFromResponse(answer);
}

QCoro::Task<void> HeroAlertsRepository::dismiss(QString key, std::optional<qint64> shopId)
{
    Json body{{"key", key.toStdString()}, {"platform", "mac"}};
    if (shopId)
        body["shop_id"] = *shopId;
    auto pending = api().post(QStringLiteral("/hero-alerts/dismiss"), std::move(body));
    co_await std::move(pending);
}

} // namespace pv
