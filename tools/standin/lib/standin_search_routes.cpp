#include "standin_search_routes.h"

#include "standin_server.h"

#include <QElapsedTimer>
#include <QTimer>

namespace pv {
namespace {

constexpr const char *kWebBase = "https://app.pelvaro.test";

struct SearchKind
{
    const char *type;
    const char *label;
    const char *icon;
    const char *color;
};

constexpr SearchKind kSearchKinds[] = {
    {"pages", "Pages et paramètres", "ri-compass-3-line", "indigo"},
    {"documents", "Documents", "ri-file-text-line", "blue"},
    {"customers", "Clients", "ri-user-line", "teal"},
    {"suppliers", "Fournisseurs", "ri-truck-line", "orange"},
    {"products", "Produits", "ri-shopping-bag-line", "purple"},
    {"tags", "Tags", "ri-price-tag-3-line", "pink"},
};

struct SearchPage
{
    const char *title;
    const char *deepLink;
    const char *url;
};

constexpr SearchPage kSearchPages[] = {
    {"Tableau de bord", "pelvaro://dashboard", "/dashboard"},
    {"Paramètres de l'entreprise", "pelvaro://settings/company", "/settings/shop/edit"},
    {"Factures", "pelvaro://documents/invoices", "/documents/invoices"},
    {"Clients", "pelvaro://customer", "/customers"},
    {"Produits", "pelvaro://product", "/products"},
    {"Périodes TVA", "pelvaro://vat", "/vat"},
    {"Peppol Inbox", "pelvaro://peppol/inbox", "/peppol/inbox"},
};

QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    return {};
}

QString fieldText(const Json &record, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (record.is_object() && record.contains(key)) {
            const QString text = textOf(record[key]);
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

// Lower case without the accents people leave out when typing.
QString searchable(const QString &text)
{
    QString out = text.normalized(QString::NormalizationForm_D).toLower();
    out.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return out;
}

bool matchesAll(const QString &title, const QStringList &words)
{
    const QString haystack = searchable(title);
    for (const QString &word : words) {
        if (!haystack.contains(word))
            return false;
    }
    return true;
}

Json hit(const QString &id, const char *type, const QString &title, const QString &subtitle, const QString &url,
         const QString &deepLink, Json meta = Json::object())
{
    Json item = Json::object();
    item["id"] = id.toStdString();
    item["type"] = type;
    item["title"] = title.toStdString();
    item["subtitle"] = subtitle.isEmpty() ? Json() : Json(subtitle.toStdString());
    item["icon"] = "";
    item["url"] = url.toStdString();
    item["deep_link"] = deepLink.isEmpty() ? Json() : Json(deepLink.toStdString());
    item["meta"] = std::move(meta);
    return item;
}

// The hits of one type, in the seeded order.
Json hitsOf(StandinServer &server, const QString &type, const QStringList &words)
{
    Json items = Json::array();
    const auto rows = [&server](const char *name) -> const std::vector<Json> & {
        static const std::vector<Json> none;
        return server.hasCollection(QString::fromLatin1(name)) ? server.collection(QString::fromLatin1(name)).records()
                                                               : none;
    };
    const QString web = QString::fromLatin1(kWebBase);
    if (type == QLatin1String("pages")) {
        for (const SearchPage &page : kSearchPages) {
            const QString title = QString::fromUtf8(page.title);
            if (matchesAll(title, words))
                items.push_back(hit(QString::fromLatin1(page.deepLink).section(QLatin1Char('/'), 2), "pages", title, {},
                                    web + QString::fromLatin1(page.url), QString::fromLatin1(page.deepLink)));
        }
    } else if (type == QLatin1String("customers") || type == QLatin1String("suppliers")) {
        const bool customers = type == QLatin1String("customers");
        for (const Json &row : rows(customers ? "customers" : "suppliers")) {
            const QString title = fieldText(row, {"display_name", "company", "name"});
            if (!matchesAll(title + QLatin1Char(' ') + fieldText(row, {"email"}), words))
                continue;
            const QString id = textOf(row["id"]);
            items.push_back(hit(id, customers ? "customers" : "suppliers", title, fieldText(row, {"email", "city"}),
                                web + (customers ? QStringLiteral("/customers/") : QStringLiteral("/suppliers/")) + id,
                                (customers ? QStringLiteral("pelvaro://customer/") : QStringLiteral("pelvaro://supplier/")) + id));
        }
    } else if (type == QLatin1String("products")) {
        for (const Json &row : rows("products")) {
            const QString title = fieldText(row, {"name"});
            if (!matchesAll(title + QLatin1Char(' ') + fieldText(row, {"reference"}), words))
                continue;
            const QString id = textOf(row["id"]);
            items.push_back(hit(id, "products", title, fieldText(row, {"reference"}), web + QStringLiteral("/products/") + id,
                                QStringLiteral("pelvaro://product/") + id));
        }
    } else if (type == QLatin1String("documents")) {
        for (const Json &row : rows("documents")) {
            const QString number = fieldText(row, {"document_number"});
            const QString customer = row.contains("customer") ? fieldText(row["customer"], {"display_name", "company"})
                                                              : QString();
            if (!matchesAll(number + QLatin1Char(' ') + customer + QLatin1Char(' ') + fieldText(row, {"type_name"}), words))
                continue;
            const QString id = textOf(row["id"]);
            const QString slug = fieldText(row, {"type_slug"});
            Json meta = Json::object();
            meta["type_slug"] = slug.toStdString();
            meta["status_label"] = fieldText(row, {"status_label", "status"}).isEmpty()
                                       ? Json("Envoyée")
                                       : Json(fieldText(row, {"status_label", "status"}).toStdString());
            meta["color"] = "blue";
            meta["download_url"] = (web + QStringLiteral("/documents/") + slug + QLatin1Char('/') + id + QStringLiteral("/pdf"))
                                       .toStdString();
            items.push_back(hit(id, "documents", fieldText(row, {"type_name"}) + QLatin1Char(' ') + number, customer,
                                web + QStringLiteral("/documents/") + slug + QLatin1Char('/') + id,
                                QStringLiteral("pelvaro://document/") + id, std::move(meta)));
        }
    } else if (type == QLatin1String("tags")) {
        for (const Json &row : rows("tags")) {
            const QString title = fieldText(row, {"name"});
            if (matchesAll(title, words))
                items.push_back(hit(textOf(row["id"]), "tags", title, {}, web + QStringLiteral("/tags"),
                                    QStringLiteral("pelvaro://tag/") + textOf(row["id"])));
        }
    }
    return items;
}

bool hasCompany(const Json *user)
{
    if (!user || !user->is_object())
        return false;
    const auto shops = user->find("shops");
    return shops != user->end() && shops->is_array() && !shops->empty();
}

StandinResponse searchAnswer(StandinServer &server, const StandinRequest &request)
{
    QElapsedTimer took;
    took.start();
    const QString q = request.queryValue(QStringLiteral("q"));
    Json answer = Json::object();
    answer["query"] = q.toStdString();
    if (!hasCompany(server.user(request.userId))) {
        answer["groups"] = Json::array();
        answer["total"] = 0;
        answer["took_ms"] = 0;
        answer["error"] = "no_shop";
        return StandinResponse::json(200, answer);
    }
    QStringList words;
    for (const QString &word : searchable(q).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word);
    QStringList wanted = request.queryValue(QStringLiteral("types")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool limitOk = false;
    int limit = request.queryValue(QStringLiteral("limit")).toInt(&limitOk);
    if (!limitOk || limit < 1)
        limit = 8;
    Json groups = Json::array();
    qint64 total = 0;
    for (const SearchKind &kind : kSearchKinds) {
        const QString type = QString::fromLatin1(kind.type);
        if (!wanted.isEmpty() ? !wanted.contains(type) : type == QLatin1String("tags"))
            continue;
        Json items = words.isEmpty() ? Json::array() : hitsOf(server, type, words);
        if (items.empty())
            continue;
        total += qint64(items.size());
        if (qsizetype(items.size()) > limit)
            items.erase(items.begin() + limit, items.end());
        groups.push_back(Json{{"type", kind.type}, {"label", kind.label}, {"icon", kind.icon},
                              {"color", kind.color}, {"items", items}});
    }
    answer["groups"] = groups;
    answer["total"] = total;
    answer["took_ms"] = qMax<qint64>(1, took.elapsed());
    answer["error"] = nullptr;
    return StandinResponse::json(200, answer);
}

} // namespace

StandinSearchControl &standinSearchControl(StandinServer &server)
{
    auto *control = server.findChild<StandinSearchControl *>(QStringLiteral("pv-standin-search"),
                                                             Qt::FindDirectChildrenOnly);
    if (!control) {
        control = new StandinSearchControl(&server);
        control->setObjectName(QStringLiteral("pv-standin-search"));
    }
    return *control;
}

void installSearchRoutes(StandinServer &server)
{
    standinSearchControl(server);
    server.addAsyncRoute("GET", QStringLiteral("/search"), [&server](const StandinRequest &request,
                                                                      StandinResponder respond) {
        StandinSearchControl &control = standinSearchControl(server);
        if (control.failSearch) {
            respond(StandinResponse::failure(500, QStringLiteral("Erreur du serveur.")));
            return;
        }
        StandinResponse answer = searchAnswer(server, request);
        const int delay = control.delayMsByQuery.value(request.queryValue(QStringLiteral("q")), 0);
        if (delay <= 0) {
            respond(std::move(answer));
            return;
        }
        QTimer::singleShot(delay, &server, [respond, answer] { respond(answer); });
    });
    server.addRoute("GET", QStringLiteral("/search/types"), [&server](const StandinRequest &) {
        StandinSearchControl &control = standinSearchControl(server);
        ++control.typesReads;
        if (control.failTypes)
            return StandinResponse::failure(500, QStringLiteral("Erreur du serveur."));
        Json types = Json::array();
        for (const SearchKind &kind : kSearchKinds)
            types.push_back(Json{{"type", kind.type}, {"label", kind.label}, {"icon", kind.icon}, {"color", kind.color}});
        return StandinResponse::json(200, Json{{"types", types}});
    });
}

} // namespace pv
