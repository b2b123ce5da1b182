#include "data/repositories/changelog_repository.h"

#include <QRegularExpression>

namespace pv {

namespace {

QString webRoot(const QString &baseUrl)
{
    static const QRegularExpression mobile(QStringLiteral("/mobile/?$"));
    QString root = baseUrl;
    const QRegularExpressionMatch match = mobile.match(root);
    if (match.hasMatch())
        root.remove(match.capturedStart(), match.capturedLength());
    return root;
}

bool truthy(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() == 1.0;
    return value.is_string() && value.get<std::string>() == "true";
}

} // namespace

ChangelogRepository::ChangelogRepository(ApiClient &api)
    : BaseRepository(api)
    , _webClient(std::make_unique<ApiClient>(webRoot(api.baseUrl())))
{
}

ChangelogRepository::~ChangelogRepository() = default;

ApiClient &ChangelogRepository::_client()
{
    _webClient->setToken(api().token());
    return *_webClient;
}

QCoro::Task<AppVersionPage> ChangelogRepository::page(QString locale, qint64 page, std::optional<QString> platform)
{
    const Json query = clean(Json{{"platform", nullable(platform)},
                                  {"locale", locale.toStdString()},
                                  {"page", QString::number(page).toStdString()},
                                  {"per_page", "10"}});
    auto pending = _client().get(QStringLiteral("/app-versions"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    AppVersionPage result;
    result.versions = mapList(rows(answer, {"versions", "data"}), AppVersion::fromJson);
    const Json &meta = field(answer, "meta");
    result.hasMore = meta.is_object() && truthy(field(meta, "has_more"));
    result.page = page;
    co_return result;
}

} // namespace pv
