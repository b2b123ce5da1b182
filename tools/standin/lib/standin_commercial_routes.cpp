#include "standin_commercial_routes.h"
#include "standin_supplier_routes.h"

#include "standin_server.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace pv {
namespace {

using Ids = std::vector<qint64>;

std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 intOf(const Json &value, qint64 fallback = 0)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number())
        return qint64(value.get<double>());
    if (value.is_string())
        return idOf(QString::fromStdString(value.get<std::string>())).value_or(fallback);
    return fallback;
}

QString textOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

Ids idsOf(const Json &value)
{
    Ids ids;
    if (value.is_array()) {
        for (const Json &item : value)
            ids.push_back(intOf(item));
    } else if (value.is_string()) {
        for (const QString &part : QString::fromStdString(value.get<std::string>()).split(u',', Qt::SkipEmptyParts))
            ids.push_back(idOf(part.trimmed()).value_or(0));
    }
    return ids;
}

Ids idsOfQuery(const StandinRequest &request, const QString &key)
{
    return idsOf(Json(request.queryValue(key).toStdString()));
}

StandinResponse ok(const Json &extra = Json::object(), int status = 200)
{
    Json answer = Json::object();
    answer["success"] = true;
    for (const auto &entry : extra.items())
        answer[entry.key()] = entry.value();
    return StandinResponse::json(status, answer);
}

StandinResponse notFound()
{
    return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
}

StandinResponse refused(const QString &message, const char *code = nullptr, int status = 422)
{
    Json answer = Json::object();
    answer["success"] = false;
    answer["message"] = message.toStdString();
    if (code)
        answer["code"] = code;
    return StandinResponse::json(status, answer);
}

std::string nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// A group's token: stable for a name and a serial, like the server's.
std::string makeToken(const char *kind, qint64 serial)
{
    const QByteArray seed = QByteArray("standin-") + kind + '-' + QByteArray::number(serial);
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(24).toStdString();
}

// Everything the handlers remember beyond the collections.
struct CommercialState
{
    // Tag links: API kind name -> item id -> tag ids.
    std::map<std::string, std::map<qint64, Ids>> tagLinks;
    // Customer groups: token -> member customer ids.
    std::map<std::string, Ids> groupMembers;
    qint64 groupSerial = 0;
    // Payments recorded by "mark-paid", numbered apart from those of a document.
    qint64 paymentSerial = 0;
    // Documents moved to the trash, by id.
    std::map<qint64, Json> trash;
    // Idempotency keys already applied -> the answer given then.
    std::map<std::string, Json> applied;
    // Print-merge jobs: job -> position -> PDF bytes.
    std::map<std::string, std::map<qint64, QByteArray>> mergeJobs;
    qint64 mergeSerial = 0;
    // Terms acceptances by user id.
    std::map<qint64, Json> acceptances;
    // The roles state of the shop.
    Json roles;
    qint64 roleSerial = 100;
    qint64 invitationSerial = 0;
    qint64 exportSerial = 0;
};

Json *findTrashed(CommercialState &state, qint64 id)
{
    const auto it = state.trash.find(id);
    return it == state.trash.end() ? nullptr : &it->second;
}

void installTags(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    StandinCollection *tags = &server.collection(QStringLiteral("tags"));
    auto tagList = [tags](const Ids &ids) {
        Json list = Json::array();
        for (qint64 id : ids) {
            if (const Json *tag = tags->find(id))
                list.push_back(*tag);
        }
        return list;
    };

    server.addRoute("GET", QStringLiteral("/tags"), [tags](const StandinRequest &) {
        Json list = Json::array();
        for (const Json &tag : tags->records())
            list.push_back(tag);
        return StandinResponse::json(200, Json{{"data", list}});
    });
    server.addRoute("POST", QStringLiteral("/tags"), [tags](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "name").trimmed().isEmpty())
            return refused(QStringLiteral("Le nom est obligatoire."));
        Json record = Json::object();
        record["name"] = body.value("name", Json(""));
        record["color"] = body.value("color", Json("#007AFF"));
        record["description"] = body.value("description", Json());
        record["counts"] = Json::object();
        return ok(Json{{"tag", tags->create(record)}}, 201);
    });
    server.addRoute("PUT", QStringLiteral("/tags/{id}"), [tags](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto updated = id ? tags->update(*id, request.jsonObject()) : std::nullopt;
        return updated ? ok(Json{{"tag", *updated}}) : notFound();
    });
    auto unlink = [state](qint64 tagId) {
        for (auto &kind : state->tagLinks) {
            for (auto &item : kind.second)
                item.second.erase(std::remove(item.second.begin(), item.second.end(), tagId), item.second.end());
        }
    };
    server.addRoute("DELETE", QStringLiteral("/tags/{id}"), [tags, unlink](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        if (!id || !tags->remove(*id))
            return notFound();
        unlink(*id);
        return ok(Json{{"message", "Tag supprimé."}});
    });
    server.addRoute("POST", QStringLiteral("/tags/bulk-delete"), [tags, unlink](const StandinRequest &request) {
        qint64 removed = 0;
        for (qint64 id : idsOf(request.jsonObject().value("ids", Json::array()))) {
            if (tags->remove(id)) {
                unlink(id);
                ++removed;
            }
        }
        return ok(Json{{"deleted", removed}});
    });
    server.addRoute("GET", QStringLiteral("/tags/map"), [state, tagList](const StandinRequest &request) {
        const std::string kind = request.queryValue(QStringLiteral("type")).toStdString();
        Json map = Json::object();
        for (qint64 id : idsOfQuery(request, QStringLiteral("ids"))) {
            const auto &links = state->tagLinks[kind];
            const auto found = links.find(id);
            if (found != links.end() && !found->second.empty())
                map[std::to_string(id)] = tagList(found->second);
        }
        return StandinResponse::json(200, Json{{"map", map}});
    });
    server.addRoute("POST", QStringLiteral("/tags/attach"), [state, tags, tagList](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const std::string kind = textOf(body, "taggable_type").toStdString();
        const qint64 item = intOf(body.value("taggable_id", Json()));
        if (kind.empty() || item <= 0)
            return refused(QStringLiteral("Élément invalide."));
        Ids kept;
        for (qint64 id : idsOf(body.value("tag_ids", Json::array()))) {
            if (tags->find(id) && std::find(kept.begin(), kept.end(), id) == kept.end())
                kept.push_back(id);
        }
        state->tagLinks[kind][item] = kept;
        return ok(Json{{"tags", tagList(kept)}});
    });
    server.addRoute("GET", QStringLiteral("/tags/filter"), [state](const StandinRequest &request) {
        const std::string kind = request.queryValue(QStringLiteral("type")).toStdString();
        const Ids wanted = idsOfQuery(request, QStringLiteral("tag_ids"));
        Json ids = Json::array();
        for (const auto &[item, links] : state->tagLinks[kind]) {
            for (qint64 id : wanted) {
                if (std::find(links.begin(), links.end(), id) != links.end()) {
                    ids.push_back(item);
                    break;
                }
            }
        }
        return StandinResponse::json(200, Json{{"ids", ids}});
    });
    server.addRoute("GET", QStringLiteral("/tags/{id}/items"), [state, tags](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *tag = id ? tags->find(*id) : nullptr;
        if (!tag)
            return notFound();
        Json items = Json::object();
        for (const auto &[kind, links] : state->tagLinks) {
            Json list = Json::array();
            for (const auto &[item, ids] : links) {
                if (std::find(ids.begin(), ids.end(), *id) != ids.end())
                    list.push_back(Json{{"id", item}});
            }
            if (!list.empty())
                items[kind] = list;
        }
        return StandinResponse::json(200, Json{{"tag", *tag}, {"items", items}});
    });
}

// A customer as the group routes list it: the display name as "name".
Json groupMemberRow(const Json &customer)
{
    Json row = Json::object();
    row["id"] = customer.value("id", Json());
    const std::string display = customer.value("display_name", std::string());
    row["name"] = display.empty() ? customer.value("name", Json()) : Json(display);
    row["company"] = customer.value("company", Json());
    row["email"] = customer.value("email", Json());
    row["code"] = customer.value("code", Json());
    row["avatar"] = customer.value("avatar", Json());
    return row;
}

void installCustomerGroups(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    StandinCollection *groups = &server.collection(QStringLiteral("customer-groups"));
    StandinCollection *customers = &server.collection(QStringLiteral("customers"));
    auto byToken = [groups](const QString &token) -> Json * {
        for (const Json &group : groups->records()) {
            if (textOf(group, "token") == token)
                return groups->find(intOf(group["id"]));
        }
        return nullptr;
    };
    auto groupMissing = []() {
        Json answer = Json::object();
        answer["message"] = "Groupe introuvable.";
        answer["code"] = "group_not_found";
        return StandinResponse::json(404, answer);
    };
    // Groups already stored (the demonstration seed) bring their members along.
    for (const Json &group : groups->records()) {
        const std::string token = group.value("token", std::string());
        if (!token.empty())
            state->groupMembers[token] = idsOf(group.value("member_ids", Json::array()));
    }
    auto withCount = [state](Json group) {
        group.erase("member_ids");
        group["customers_count"] = qint64(state->groupMembers[group.value("token", std::string())].size());
        return group;
    };

    server.addRoute("GET", QStringLiteral("/customer-groups"), [groups, withCount](const StandinRequest &request) {
        const QString search = request.queryValue(QStringLiteral("search"));
        const qint64 page = std::max<qint64>(1, idOf(request.queryValue(QStringLiteral("page"))).value_or(1));
        const qint64 perPage = 25;
        std::vector<Json> matching;
        for (const Json &group : groups->records()) {
            if (search.isEmpty() || textOf(group, "name").contains(search, Qt::CaseInsensitive))
                matching.push_back(withCount(group));
        }
        const qint64 total = qint64(matching.size());
        const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
        Json rows = Json::array();
        for (qint64 i = (page - 1) * perPage; i < total && i < page * perPage; ++i)
            rows.push_back(matching[size_t(i)]);
        Json meta{{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}};
        return StandinResponse::json(200, Json{{"groups", rows}, {"meta", meta}});
    });
    server.addRoute("GET", QStringLiteral("/customer-groups/{token}"),
                    [byToken, groupMissing, withCount](const StandinRequest &request) {
                        Json *group = byToken(request.param(QStringLiteral("token")));
                        return group ? StandinResponse::json(200, Json{{"group", withCount(*group)}}) : groupMissing();
                    });
    server.addRoute("POST", QStringLiteral("/customer-groups"), [state, groups](const StandinRequest &request) {
        Json record = request.jsonObject();
        if (textOf(record, "name").trimmed().isEmpty())
            return refused(QStringLiteral("Le nom est obligatoire."));
        record["token"] = makeToken("group", ++state->groupSerial);
        const Json stored = groups->create(record);
        state->groupMembers[stored["token"].get<std::string>()];
        return ok(Json{{"message", "Groupe créé."}, {"group", stored}, {"id", stored["id"]}}, 201);
    });
    server.addRoute("PUT", QStringLiteral("/customer-groups/{token}"),
                    [groups, byToken, groupMissing](const StandinRequest &request) {
                        Json *group = byToken(request.param(QStringLiteral("token")));
                        if (!group)
                            return groupMissing();
                        Json changes = request.jsonObject();
                        changes.erase("token");
                        const auto updated = groups->update(intOf((*group)["id"]), changes);
                        return ok(Json{{"message", "Groupe modifié."}, {"group", *updated}});
                    });
    server.addRoute("DELETE", QStringLiteral("/customer-groups/{token}"),
                    [state, groups, byToken, groupMissing](const StandinRequest &request) {
                        Json *group = byToken(request.param(QStringLiteral("token")));
                        if (!group)
                            return groupMissing();
                        state->groupMembers.erase((*group)["token"].get<std::string>());
                        groups->remove(intOf((*group)["id"]));
                        return ok(Json{{"message", "Groupe supprimé."}});
                    });
    server.addRoute("GET", QStringLiteral("/customer-groups/{token}/members"),
                    [state, customers, byToken, groupMissing](const StandinRequest &request) {
                        Json *group = byToken(request.param(QStringLiteral("token")));
                        if (!group)
                            return groupMissing();
                        Json rows = Json::array();
                        for (qint64 id : state->groupMembers[(*group)["token"].get<std::string>()]) {
                            if (const Json *customer = customers->find(id))
                                rows.push_back(groupMemberRow(*customer));
                        }
                        return StandinResponse::json(200, Json{{"data", rows}});
                    });
    auto changeMember = [state, customers, byToken, groupMissing](const StandinRequest &request, bool add) {
        Json *group = byToken(request.param(QStringLiteral("token")));
        if (!group)
            return groupMissing();
        const qint64 customer = intOf(request.jsonObject().value("customer_id", Json()));
        if (!customers->find(customer))
            return refused(QStringLiteral("Client introuvable."));
        const std::string token = (*group)["token"].get<std::string>();
        // A customer belongs to one group at most: joining one leaves the other.
        if (add) {
            for (auto &[other, ids] : state->groupMembers) {
                if (other != token)
                    ids.erase(std::remove(ids.begin(), ids.end(), customer), ids.end());
            }
        }
        Ids &members = state->groupMembers[token];
        const auto it = std::find(members.begin(), members.end(), customer);
        if (add && it == members.end())
            members.push_back(customer);
        if (!add && it != members.end())
            members.erase(it);
        return ok(Json{{"count", qint64(members.size())}});
    };
    server.addRoute("POST", QStringLiteral("/customer-groups/{token}/add-member"),
                    [changeMember](const StandinRequest &request) { return changeMember(request, true); });
    server.addRoute("POST", QStringLiteral("/customer-groups/{token}/remove-member"),
                    [changeMember](const StandinRequest &request) { return changeMember(request, false); });
    server.addRoute("GET", QStringLiteral("/customer-groups/{token}/search-customers"),
                    [state, groups, customers, byToken, groupMissing](const StandinRequest &request) {
                        Json *group = byToken(request.param(QStringLiteral("token")));
                        if (!group)
                            return groupMissing();
                        const QString q = request.queryValue(QStringLiteral("q"));
                        const Ids &members = state->groupMembers[(*group)["token"].get<std::string>()];
                        Json rows = Json::array();
                        for (const Json &customer : customers->records()) {
                            const qint64 id = intOf(customer["id"]);
                            if (std::find(members.begin(), members.end(), id) != members.end())
                                continue;
                            // Name, company and e-mail, as the server searches them.
                            const Json shown = groupMemberRow(customer);
                            QString haystack;
                            for (const char *key : {"name", "company", "email"})
                                haystack += textOf(shown, key) + QLatin1Char(' ');
                            if (!haystack.contains(q, Qt::CaseInsensitive))
                                continue;
                            // The group the customer is in now, which the addition would leave.
                            Json row = groupMemberRow(customer);
                            for (const auto &[other, ids] : state->groupMembers) {
                                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                                    continue;
                                for (const Json &candidate : groups->records()) {
                                    if (candidate.value("token", std::string()) == other)
                                        row["other_group"] = Json{{"name", candidate.value("name", std::string())},
                                                                  {"color", candidate.value("color", Json())}};
                                }
                            }
                            rows.push_back(row);
                        }
                        return StandinResponse::json(200, Json{{"data", rows}});
                    });
}

void installDocuments(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    StandinCollection *documents = &server.collection(QStringLiteral("documents"));
    StandinCollection *notes = &server.collection(QStringLiteral("delivery-notes"));

    // Deleting moves a document to the trash; the trash lists, restores and purges.
    server.addRoute("DELETE", QStringLiteral("/documents/{id}"), [state, documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *record = id ? documents->find(*id) : nullptr;
        if (!record)
            return notFound();
        Json trashed = *record;
        trashed["deleted_at"] = nowText();
        state->trash[*id] = trashed;
        documents->remove(*id);
        return ok(Json{{"message", "Document supprimé."}, {"id", *id}});
    });
    server.addRoute("GET", QStringLiteral("/documents/trash"), [state](const StandinRequest &request) {
        const auto type = idOf(request.queryValue(QStringLiteral("document_type_id")));
        Json rows = Json::array();
        for (const auto &[id, record] : state->trash) {
            if (!type || intOf(record.value("document_type_id", Json())) == *type)
                rows.push_back(record);
        }
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/restore"), [state, documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        Json *record = id ? findTrashed(*state, *id) : nullptr;
        if (!record)
            return notFound();
        Json restored = *record;
        restored.erase("deleted_at");
        documents->insert(restored);
        state->trash.erase(*id);
        return ok(Json{{"message", "Document restauré."}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/force-delete"), [state](const StandinRequest &request) {
        qint64 removed = 0;
        for (qint64 id : idsOf(request.jsonObject().value("ids", Json::array())))
            removed += qint64(state->trash.erase(id));
        return ok(Json{{"deleted", removed}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/empty-trash"), [state](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const qint64 type = intOf(body.value("document_type_id", Json()));
        Ids ofType;
        for (const auto &[id, record] : state->trash) {
            if (intOf(record.value("document_type_id", Json())) == type)
                ofType.push_back(id);
        }
        // The list the user saw must still be the trash's content.
        if (intOf(body.value("expected_count", Json()), -1) != qint64(ofType.size()))
            return refused(QStringLiteral("La corbeille a changé, rechargez la liste."), "trash_changed", 409);
        for (qint64 id : ofType)
            state->trash.erase(id);
        return ok(Json{{"deleted", qint64(ofType.size())}});
    });

    // Payments of a document.
    server.addRoute("POST", QStringLiteral("/documents/{id}/transactions"), [documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        Json *record = id ? documents->find(*id) : nullptr;
        if (!record)
            return notFound();
        const Json body = request.jsonObject();
        const auto amount = body.find("amount_paid");
        if (amount == body.end() || !amount->is_number() || amount->get<double>() == 0)
            return refused(QStringLiteral("Le montant est invalide."));
        Json &payments = (*record)["transactions"];
        if (!payments.is_array())
            payments = Json::array();
        Json payment = body;
        payment["id"] = qint64(payments.size()) + 1;
        payment["amount"] = *amount;
        payments.push_back(payment);
        double paid = 0;
        for (const Json &item : payments)
            paid += item.value("amount", 0.0);
        (*record)["amount_paid"] = paid;
        const double total = record->value("total", 0.0);
        (*record)["remaining"] = std::max(0.0, total - paid);
        if (total > 0 && paid + 0.005 >= total)
            (*record)["status"] = "paid";
        return ok(Json{{"message", "Paiement enregistré."}, {"data", payment}}, 201);
    });
    server.addRoute("GET", QStringLiteral("/documents/{id}/transactions"), [documents](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *record = id ? documents->find(*id) : nullptr;
        if (!record)
            return notFound();
        return StandinResponse::json(200, Json{{"data", record->value("transactions", Json::array())}});
    });

    // The detail of one communication of a party: an HTML e-mail with
    // attachments (and markup that must never run), an SMS, and one that fails.
    server.addRoute("GET", QStringLiteral("/communications/{kind}/{id}"), [](const StandinRequest &request) {
        const QString kind = request.param(QStringLiteral("kind"));
        const auto id = idOf(request.param(QStringLiteral("id")));
        if (!id)
            return notFound();
        if (*id == 99)
            return StandinResponse::message(500, QStringLiteral("Journal des envois indisponible."));
        if (kind == u"sms")
            return ok(Json{{"id", *id}, {"to", "+32 471 12 34 56"}, {"status", "delivered"},
                           {"sent_at", "2025-01-14T09:30:00"}, {"delivered_at", "2025-01-14T09:30:05"},
                           {"body_text", "Votre facture F-2025-031 est disponible. Merci !"}});
        if (kind != u"email" && kind != u"reminder")
            return notFound();
        return ok(Json{
            {"id", *id}, {"subject", "Votre facture F-2025-031"}, {"to", "info@zuriru.be"}, {"status", "opened"},
            {"sent_at", "2025-01-12T08:15:00"}, {"delivered_at", "2025-01-12T08:15:04"}, {"opened_at", "2025-01-12T10:02:00"},
            {"open_quality", "confirmed"}, {"document_id", 1}, {"document_number", "F-2025-031"},
            {"body_html",
             "<html><head><title>Facture</title><style>p{color:red}</style></head><body>"
             "<script>document.location='https://evil.example'</script><h1>Facture F-2025-031</h1>"
             "<p>Bonjour,</p><p>Veuillez trouver ci-joint votre facture d&#39;un montant de 1&nbsp;452,00&nbsp;&euro;.</p>"
             "<ul><li>Échéance : 11-02-2025</li><li>Communication : +++123/4567/89012+++</li></ul><hr>"
             "<p><a href='javascript:alert(1)'>Payer en ligne</a> &lt;b&gt;merci&lt;/b&gt;</p></body></html>"},
            {"attachments", Json::array({Json{{"name", "F-2025-031.pdf"}, {"url", "https://files.example.be/F-2025-031.pdf"},
                                              {"mime", "application/pdf"}},
                                         Json{{"name", "conditions.txt"}, {"mime", "text/plain"}}})}});
    });

    // A payment of a document, changed or taken back by its id.
    auto paymentAt = [documents](qint64 id) -> std::pair<Json *, qsizetype> {
        for (const Json &stored : documents->records()) {
            Json *document = documents->find(stored.value("id", qint64(0)));
            if (!document || !document->contains("transactions") || !(*document)["transactions"].is_array())
                continue;
            const Json &payments = (*document)["transactions"];
            for (qsizetype i = 0; i < qsizetype(payments.size()); ++i)
                if (payments[size_t(i)].value("id", qint64(0)) == id)
                    return {document, i};
        }
        return {nullptr, -1};
    };
    auto rebalance = [](Json &document) {
        double paid = 0;
        for (const Json &item : document["transactions"])
            paid += item.value("amount", 0.0);
        const double total = document.value("total", 0.0);
        document["amount_paid"] = paid;
        document["remaining"] = std::max(0.0, total - paid);
        document["status"] = total > 0 && paid + 0.005 >= total ? "paid" : "sent";
    };
    server.addRoute("PUT", QStringLiteral("/transactions/{id}"), [paymentAt](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto [document, at] = id ? paymentAt(*id) : std::pair<Json *, qsizetype>{nullptr, -1};
        if (!document)
            return notFound();
        Json &payment = (*document)["transactions"][size_t(at)];
        const Json body = request.jsonObject();
        for (const char *key : {"date", "payment_type_id"})
            if (body.contains(key))
                payment[key] = body[key];
        if (body.contains("amount_paid") && body["amount_paid"].is_number()) {
            payment["amount_paid"] = body["amount_paid"];
            payment["amount"] = body["amount_paid"];
        }
        return ok(Json{{"message", "Paiement mis à jour."}, {"data", payment}});
    });
    server.addRoute("DELETE", QStringLiteral("/transactions/{id}"), [paymentAt, rebalance](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto [document, at] = id ? paymentAt(*id) : std::pair<Json *, qsizetype>{nullptr, -1};
        if (!document)
            return notFound();
        (*document)["transactions"].erase((*document)["transactions"].begin() + at);
        rebalance(*document);
        // The document's figures after the removal.
        const Json totals{{"total", document->value("total", 0.0)},
                          {"paid", (*document)["amount_paid"]},
                          {"remaining", (*document)["remaining"]}};
        return ok(Json{{"message", "Paiement supprimé."}, {"data", Json{{"totals", totals}}}});
    });

    // The list actions of one document.
    server.addRoute("POST", QStringLiteral("/document-actions/{id}/{action}"),
                    [state, documents](const StandinRequest &request) {
                        const auto id = idOf(request.param(QStringLiteral("id")));
                        Json *record = id ? documents->find(*id) : nullptr;
                        if (!record)
                            return notFound();
                        const QString action = request.param(QStringLiteral("action"));
                        if (action == u"mark-paid") {
                            // An open balance is settled by a payment dated today.
                            const double remaining = record->value("remaining", 0.0);
                            (*record)["status"] = "paid";
                            if (remaining > 0.009) {
                                Json &payments = (*record)["transactions"];
                                if (!payments.is_array())
                                    payments = Json::array();
                                const qint64 paymentId = 1000 + ++state->paymentSerial;
                                const std::string day = QDate::currentDate().toString(Qt::ISODate).toStdString();
                                payments.push_back(Json{{"id", paymentId}, {"amount", remaining}, {"amount_paid", remaining},
                                                        {"date", day}, {"payment_type_id", 1}});
                                (*record)["remaining"] = 0.0;
                                (*record)["amount_paid"] = record->value("total", remaining);
                                return ok(Json{{"message", "Facture marquée payée."},
                                               {"settled", {{"amount", remaining}, {"date", day}, {"transaction_id", paymentId}}},
                                               {"data", *record}});
                            }
                        }
                        else if (action == u"mark-sent")
                            (*record)["status"] = "sent";
                        else if (action == u"cancel")
                            (*record)["status"] = "cancelled";
                        else if (action == u"submit-accountant")
                            (*record)["submitted"] = !record->value("submitted", false);
                        else if (action != u"convert" && action != u"credit-note")
                            return refused(QStringLiteral("Action inconnue."), "unknown_action", 404);
                        return ok(Json{{"message", "Action effectuée."}, {"data", *record}});
                    });

    // Delivery notes: an idempotency key applies its creation once.
    server.addRoute("POST", QStringLiteral("/documents/{id}/delivery-notes"),
                    [state, documents, notes](const StandinRequest &request) {
                        const auto id = idOf(request.param(QStringLiteral("id")));
                        if (!id || !documents->find(*id))
                            return notFound();
                        const Json body = request.jsonObject();
                        const std::string key = body.value("idempotency_key", std::string());
                        if (!key.empty() && state->applied.count(key))
                            return StandinResponse::json(200, state->applied[key]);
                        // The demonstration stock holds 100 of everything.
                        const Json quantities = body.value("quantities", Json::object());
                        bool short_ = false;
                        for (const auto &entry : quantities.items()) {
                            if (entry.value().is_number() && entry.value().get<double>() > 100)
                                short_ = true;
                        }
                        if (short_ && !body.value("allow_negative", false))
                            return refused(QStringLiteral("Stock insuffisant."), "insufficient_stock");
                        Json note = Json::object();
                        note["source_document_id"] = *id;
                        note["date"] = body.value("date", Json());
                        note["quantities"] = quantities;
                        note["notes"] = body.value("notes", Json());
                        note["status"] = "open";
                        const Json stored = notes->create(note);
                        Json answer{{"success", true}, {"message", "Bon de livraison créé."}, {"id", stored["id"]},
                                    {"data", stored}};
                        if (!key.empty())
                            state->applied[key] = answer;
                        return StandinResponse::json(201, answer);
                    });
    server.addRoute("POST", QStringLiteral("/delivery-notes/invoice"),
                    [state, documents, notes](const StandinRequest &request) {
                        const Json body = request.jsonObject();
                        const std::string key = body.value("idempotency_key", std::string());
                        if (!key.empty() && state->applied.count(key))
                            return StandinResponse::json(200, state->applied[key]);
                        const Ids ids = idsOf(body.value("delivery_note_ids", Json::array()));
                        if (ids.empty())
                            return refused(QStringLiteral("Aucun bon de livraison."));
                        for (qint64 id : ids) {
                            if (!notes->find(id))
                                return notFound();
                        }
                        Json invoice = Json::object();
                        invoice["document_type_id"] = 2;
                        invoice["date"] = body.value("date", Json());
                        invoice["delivery_note_ids"] = body["delivery_note_ids"];
                        invoice["status"] = "draft";
                        const Json stored = documents->create(invoice);
                        for (qint64 id : ids)
                            notes->update(id, Json{{"status", "invoiced"}, {"invoice_id", stored["id"]}});
                        Json answer{{"success", true}, {"message", "Facture créée."}, {"id", stored["id"]}};
                        if (!key.empty())
                            state->applied[key] = answer;
                        return StandinResponse::json(201, answer);
                    });
    server.addRoute("POST", QStringLiteral("/delivery-notes/{id}/cancel"), [notes](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto updated = id ? notes->update(*id, Json{{"status", "cancelled"}}) : std::nullopt;
        return updated ? ok(Json{{"message", "Bon de livraison annulé."}}) : notFound();
    });

    // The print merge joins the parts in their positions' order.
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge"), [state](const StandinRequest &) {
        const std::string job = "pm-" + std::to_string(++state->mergeSerial);
        state->mergeJobs[job];
        return ok(Json{{"data", Json{{"job", job}}}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge/{job}/part"),
                    [state](const StandinRequest &request) {
                        const auto job = state->mergeJobs.find(request.param(QStringLiteral("job")).toStdString());
                        if (job == state->mergeJobs.end())
                            return notFound();
                        const StandinPart *index = request.part(QStringLiteral("index"));
                        const StandinPart *file = request.part(QStringLiteral("file"));
                        const auto position = index ? idOf(QString::fromUtf8(index->body)) : std::nullopt;
                        if (!position || !file || file->body.isEmpty())
                            return refused(QStringLiteral("Partie invalide."));
                        job->second[*position] = file->body;
                        return ok(Json{{"parts", qint64(job->second.size())}});
                    });
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge/{job}/finish"),
                    [state](const StandinRequest &request) {
                        const auto job = state->mergeJobs.find(request.param(QStringLiteral("job")).toStdString());
                        if (job == state->mergeJobs.end())
                            return notFound();
                        if (job->second.empty())
                            return refused(QStringLiteral("Aucune partie reçue."));
                        QByteArray merged;
                        for (const auto &[position, bytes] : job->second)
                            merged += bytes;
                        state->mergeJobs.erase(job);
                        return StandinResponse::bytes(200, "application/pdf", merged);
                    });
    server.addRoute("DELETE", QStringLiteral("/document-actions/print-merge/{job}"),
                    [state](const StandinRequest &request) {
                        return state->mergeJobs.erase(request.param(QStringLiteral("job")).toStdString()) ? ok()
                                                                                                          : notFound();
                    });
}

void installCustomers(StandinServer &server)
{
    StandinCollection *customers = &server.collection(QStringLiteral("customers"));
    StandinCollection *notes = &server.collection(QStringLiteral("customer-notes"));
    StandinCollection *addresses = &server.collection(QStringLiteral("customer-delivery-addresses"));
    auto rowsOf = [](const StandinCollection *items, qint64 customer) {
        Json rows = Json::array();
        for (const Json &row : items->records()) {
            if (intOf(row.value("customer_id", Json())) == customer)
                rows.push_back(row);
        }
        return rows;
    };

    server.addRoute("GET", QStringLiteral("/customers/{id}/notes"), [customers, notes, rowsOf](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        if (!id || !customers->find(*id))
            return notFound();
        return StandinResponse::json(200, Json{{"data", rowsOf(notes, *id)}});
    });
    server.addRoute("POST", QStringLiteral("/customers/{id}/notes"), [customers, notes](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        if (!id || !customers->find(*id))
            return notFound();
        const Json body = request.jsonObject();
        if (textOf(body, "body").trimmed().isEmpty())
            return refused(QStringLiteral("La note est vide."));
        Json note{{"customer_id", *id}, {"body", body["body"]}, {"source", body.value("source", Json("app"))},
                  {"created_at", nowText()}};
        return ok(Json{{"data", notes->create(note)}}, 201);
    });
    server.addRoute("GET", QStringLiteral("/customers/{id}/delivery-addresses"),
                    [customers, addresses, rowsOf](const StandinRequest &request) {
                        const auto id = idOf(request.param(QStringLiteral("id")));
                        if (!id || !customers->find(*id))
                            return notFound();
                        return StandinResponse::json(200, Json{{"addresses", rowsOf(addresses, *id)}});
                    });
    server.addRoute("POST", QStringLiteral("/customers/{id}/delivery-addresses"),
                    [customers, addresses, rowsOf](const StandinRequest &request) {
                        const auto id = idOf(request.param(QStringLiteral("id")));
                        if (!id || !customers->find(*id))
                            return notFound();
                        Json address = request.jsonObject();
                        address["customer_id"] = *id;
                        address["is_default"] = rowsOf(addresses, *id).empty();
                        return ok(Json{{"address", addresses->create(address)}}, 201);
                    });
    auto ownAddress = [addresses](const StandinRequest &request) -> const Json * {
        const auto customer = idOf(request.param(QStringLiteral("id")));
        const auto chosen = idOf(request.param(QStringLiteral("address")));
        const Json *target = chosen ? addresses->find(*chosen) : nullptr;
        if (!target || intOf(target->value("customer_id", Json())) != customer.value_or(-1))
            return nullptr;
        return target;
    };
    server.addRoute("PUT", QStringLiteral("/customers/{id}/delivery-addresses/{address}"),
                    [addresses, ownAddress](const StandinRequest &request) {
                        const Json *target = ownAddress(request);
                        if (!target)
                            return notFound();
                        Json changes = request.jsonObject();
                        changes.erase("customer_id");
                        return ok(Json{{"address", *addresses->update(intOf((*target)["id"]), changes)}});
                    });
    server.addRoute("DELETE", QStringLiteral("/customers/{id}/delivery-addresses/{address}"),
                    [addresses, ownAddress](const StandinRequest &request) {
                        const Json *target = ownAddress(request);
                        if (!target)
                            return notFound();
                        addresses->remove(intOf((*target)["id"]));
                        return ok(Json{{"message", "Adresse supprimée."}});
                    });
    server.addRoute("POST", QStringLiteral("/customers/{id}/delivery-addresses/{address}/default"),
                    [addresses](const StandinRequest &request) {
                        const auto customer = idOf(request.param(QStringLiteral("id")));
                        const auto chosen = idOf(request.param(QStringLiteral("address")));
                        const Json *target = chosen ? addresses->find(*chosen) : nullptr;
                        if (!target || intOf(target->value("customer_id", Json())) != customer.value_or(-1))
                            return notFound();
                        std::vector<qint64> ids;
                        for (const Json &row : addresses->records()) {
                            if (intOf(row.value("customer_id", Json())) == *customer)
                                ids.push_back(intOf(row["id"]));
                        }
                        for (qint64 id : ids)
                            addresses->update(id, Json{{"is_default", id == *chosen}});
                        return ok(Json{{"data", *addresses->find(*chosen)}});
                    });
}

void installLegal(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    // The terms in force since this date; an acceptance is of this version.
    static const char *kCurrent = "2025-01-01T00:00:00Z";
    server.addRoute("POST", QStringLiteral("/legal/accept"), [state](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "version").trimmed().isEmpty())
            return refused(QStringLiteral("Version manquante."));
        Json record = Json::object();
        record["version"] = body["version"];
        record["full_name"] = body.value("full_name", Json(""));
        record["signature_type"] = body.value("signature_type", Json("click"));
        record["queued"] = body.value("queued", false);
        record["accepted_at"] = nowText();
        record["signed_pdf_url"] = "https://files.pelvaro.test/legal/signed-" + std::to_string(request.userId) + ".pdf";
        state->acceptances[request.userId] = record;
        return ok(Json{{"signed_pdf_url", record["signed_pdf_url"]}});
    });
    // The public terms texts, on the API root (outside the mobile base).
    const struct
    {
        const char *kind;
        const char *title;
        const char *subject;
    } texts[] = {{"terms_of_service", "Conditions générales d'utilisation", "l'utilisation de l'application"},
                 {"terms_of_sale", "Conditions générales de vente", "la vente des abonnements"}};
    for (const auto &text : texts) {
        const std::string subject = text.subject;
        std::string html = "<h2><span class=\"section-num\">1</span> Objet</h2><p>Les présentes conditions régissent " + subject
            + " Pelvaro par l'entreprise cliente, ci-après <strong>l'utilisateur</strong>.</p>"
              "<div class=\"highlight-box\">En cochant la case d'acceptation, l'utilisateur reconnaît avoir lu l'ensemble des "
              "conditions.</div><h3>Définitions</h3><ul><li>Service : l'application et ses mises à jour ;</li><li>Compte : "
              "l'accès personnel de l'utilisateur.</li></ul><h2><span class=\"section-num\">2</span> Prix et paiement</h2>"
              "<table><tr><th>Formule</th><th>Prix</th></tr><tr><td>Mensuelle</td><td>19 &euro; HTVA</td></tr><tr><td>Annuelle"
              "</td><td>190 &euro; HTVA</td></tr></table><p>Les factures sont payables à 30 jours.</p><h2><span "
              "class=\"section-num\">3</span> Données personnelles</h2><p>Les données sont traitées conformément au RGPD. "
              "Voir la <a href=\"/app/legal/cookie_policy\">politique de confidentialité</a>.</p><h2><span "
              "class=\"section-num\">4</span> Droit applicable</h2><p>Le droit belge est seul applicable ; les tribunaux de "
              "Bruxelles sont compétents.</p>";
        server.addWebRoute("GET", QStringLiteral("/api/legal/") + QLatin1String(text.kind),
                           [kind = std::string(text.kind), title = std::string(text.title), html](const StandinRequest &) {
                               Json legal = Json::object();
                               legal["type"] = kind;
                               legal["title"] = title;
                               legal["content"] = html;
                               legal["updated_at"] = kCurrent;
                               return StandinResponse::json(200, Json{{"legal", legal}});
                           });
    }
    server.addRoute("GET", QStringLiteral("/legal/status"), [state](const StandinRequest &request) {
        Json answer = Json::object();
        const auto found = state->acceptances.find(request.userId);
        answer["accepted"] = found != state->acceptances.end();
        answer["current_date"] = kCurrent;
        answer["accepted_at"] = found != state->acceptances.end() ? found->second["accepted_at"] : Json();
        answer["accepted_version_date"] = found != state->acceptances.end() ? Json(kCurrent) : Json();
        answer["full_name"] = found != state->acceptances.end() ? found->second["full_name"] : Json();
        answer["signed_pdf_url"] = found != state->acceptances.end() ? found->second["signed_pdf_url"] : Json();
        return StandinResponse::json(200, answer);
    });
}

void installTodo(StandinServer &server)
{
    StandinCollection *tasks = &server.collection(QStringLiteral("todo-tasks"));
    server.addRoute("GET", QStringLiteral("/todo-tasks"), [tasks](const StandinRequest &request) {
        const QString filter = request.queryValue(QStringLiteral("filter"));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        Json rows = Json::array();
        qint64 pending = 0, completed = 0, overdue = 0;
        for (const Json &task : tasks->records()) {
            const bool done = task.value("completed", false);
            const QString due = textOf(task, "due_date");
            const bool late = !done && !due.isEmpty() && due < today;
            done ? ++completed : ++pending;
            if (late)
                ++overdue;
            if ((filter == u"pending" && done) || (filter == u"completed" && !done) || (filter == u"overdue" && !late))
                continue;
            rows.push_back(task);
        }
        Json counts{{"pending", pending}, {"completed", completed}, {"overdue", overdue}};
        return StandinResponse::json(200, Json{{"tasks", rows}, {"counts", counts}});
    });
    server.addRoute("POST", QStringLiteral("/todo-tasks"), [tasks](const StandinRequest &request) {
        Json task = request.jsonObject();
        if (textOf(task, "title").trimmed().isEmpty())
            return refused(QStringLiteral("Le titre est obligatoire."));
        task["completed"] = task.value("completed", false);
        return ok(Json{{"task", tasks->create(task)}}, 201);
    });
    server.addRoute("PUT", QStringLiteral("/todo-tasks/{id}"), [tasks](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const auto updated = id ? tasks->update(*id, request.jsonObject()) : std::nullopt;
        return updated ? StandinResponse::json(200, Json{{"data", *updated}}) : notFound();
    });
    server.addRoute("POST", QStringLiteral("/todo-tasks/{id}/toggle"), [tasks](const StandinRequest &request) {
        const auto id = idOf(request.param(QStringLiteral("id")));
        const Json *task = id ? tasks->find(*id) : nullptr;
        if (!task)
            return notFound();
        const Json body = request.jsonObject();
        const bool completed = body.contains("completed") ? body["completed"].get<bool>() : !task->value("completed", false);
        const Json changes{{"completed", completed}, {"completed_at", completed ? Json(nowText()) : Json()}};
        return ok(Json{{"task", *tasks->update(*id, changes)}});
    });
}

void installShopRoles(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    state->roles = Json{{"shop", Json{{"name", "Menuiserie Lemaire"}}},
                        {"members", Json::array({Json{{"user_id", 1}, {"name", "Propriétaire"}, {"role_id", 1}, {"owner", true}}})},
                        {"roles", Json::array({Json{{"id", 1}, {"name", "Administrateur"}, {"permissions", Json::object()},
                                                    {"options", Json::object()}}})},
                        {"templates", Json::array()},
                        {"invitations", Json::array()},
                        {"audit", Json::array()}};
    auto answer = [state]() { return StandinResponse::json(200, Json{{"success", true}, {"data", state->roles}}); };
    auto removeWhere = [](Json &list, const char *key, qint64 id) {
        const auto before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(), [key, id](const Json &item) { return intOf(item.value(key, Json())) == id; }),
                   list.end());
        return list.size() != before;
    };

    server.addRoute("GET", QStringLiteral("/shop-roles"), [answer](const StandinRequest &) { return answer(); });
    server.addRoute("GET", QStringLiteral("/shop-roles/preview"), [](const StandinRequest &request) {
        Json preview{{"member", request.queryValue(QStringLiteral("member")).toStdString()},
                     {"role", request.queryValue(QStringLiteral("role")).toStdString()},
                     {"modules", Json::array({"documents", "customers"})}};
        return StandinResponse::json(200, Json{{"data", preview}});
    });
    server.addRoute("POST", QStringLiteral("/shop-roles/roles"), [state, answer](const StandinRequest &request) {
        Json role = request.jsonObject();
        if (textOf(role, "name").trimmed().isEmpty())
            return refused(QStringLiteral("Le nom est obligatoire."));
        role["id"] = ++state->roleSerial;
        state->roles["roles"].push_back(role);
        return answer();
    });
    server.addRoute("PUT", QStringLiteral("/shop-roles/roles/{id}"), [state, answer](const StandinRequest &request) {
        const qint64 id = idOf(request.param(QStringLiteral("id"))).value_or(0);
        const Json changes = request.jsonObject();
        for (Json &role : state->roles["roles"]) {
            if (intOf(role["id"]) == id) {
                for (const auto &entry : changes.items())
                    role[entry.key()] = entry.value();
                return answer();
            }
        }
        return notFound();
    });
    server.addRoute("DELETE", QStringLiteral("/shop-roles/roles/{id}"), [state, answer, removeWhere](const StandinRequest &request) {
        return removeWhere(state->roles["roles"], "id", idOf(request.param(QStringLiteral("id"))).value_or(0)) ? answer()
                                                                                                              : notFound();
    });
    server.addRoute("POST", QStringLiteral("/shop-roles/members/{id}/role"), [state, answer](const StandinRequest &request) {
        const qint64 id = idOf(request.param(QStringLiteral("id"))).value_or(0);
        for (Json &member : state->roles["members"]) {
            if (intOf(member["user_id"]) == id) {
                member["role_id"] = request.jsonObject().value("role_id", Json());
                return answer();
            }
        }
        return notFound();
    });
    server.addRoute("DELETE", QStringLiteral("/shop-roles/members/{id}"), [state, answer, removeWhere](const StandinRequest &request) {
        return removeWhere(state->roles["members"], "user_id", idOf(request.param(QStringLiteral("id"))).value_or(0))
                   ? answer()
                   : notFound();
    });
    server.addRoute("POST", QStringLiteral("/shop-roles/invitations"), [state, answer](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (!textOf(body, "email").contains(u'@'))
            return refused(QStringLiteral("Adresse e-mail invalide."));
        state->roles["invitations"].push_back(Json{{"id", ++state->invitationSerial}, {"email", body["email"]},
                                                    {"role_id", body.value("role_id", Json())},
                                                    {"locale", body.value("locale", Json("fr"))}});
        return answer();
    });
    server.addRoute("DELETE", QStringLiteral("/shop-roles/invitations/{id}"),
                    [state, answer, removeWhere](const StandinRequest &request) {
                        return removeWhere(state->roles["invitations"], "id",
                                           idOf(request.param(QStringLiteral("id"))).value_or(0))
                                   ? answer()
                                   : notFound();
                    });
    server.addRoute("POST", QStringLiteral("/shop-roles/transfer"), [&server, state, answer](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const Json *owner = server.user(request.userId);
        const QString email = owner ? textOf(*owner, "email") : QString();
        if (textOf(body, "confirm_name") != textOf(state->roles["shop"], "name")
            || server.checkCredentials(email, textOf(body, "password")) != request.userId)
            return refused(QStringLiteral("Confirmation incorrecte."), "transfer_refused");
        for (Json &member : state->roles["members"])
            member["owner"] = intOf(member["user_id"]) == intOf(body.value("user_id", Json()));
        return answer();
    });
}

void installSettingsAndSmall(StandinServer &server, const std::shared_ptr<CommercialState> &state)
{
    // Make-default and archive switches of the shop's accounts, cards and vehicles.
    auto flip = [&server](const QString &collection, const char *key, bool exclusive) {
        return [&server, collection, key, exclusive](const StandinRequest &request) {
            StandinCollection &items = server.collection(collection);
            const auto id = idOf(request.param(QStringLiteral("id")));
            const Json *record = id ? items.find(*id) : nullptr;
            if (!record)
                return notFound();
            if (exclusive) {
                std::vector<qint64> ids;
                for (const Json &row : items.records())
                    ids.push_back(intOf(row["id"]));
                for (qint64 other : ids)
                    items.update(other, Json{{key, other == *id}});
            } else {
                items.update(*id, Json{{key, !record->value(key, true)}});
            }
            return ok(Json{{"message", "Enregistré."}, {"data", *items.find(*id)}});
        };
    };
    for (const QString &name : {QStringLiteral("shop/bank-accounts"), QStringLiteral("shop/bank-cards")}) {
        server.collection(name);
        server.addRoute("POST", QLatin1Char('/') + name + QStringLiteral("/{id}/set-default"), flip(name, "is_default", true));
        server.addRoute("POST", QLatin1Char('/') + name + QStringLiteral("/{id}/toggle-active"), flip(name, "is_active", false));
    }
    server.collection(QStringLiteral("vehicles"));
    server.addRoute("POST", QStringLiteral("/vehicles/{id}/set-default"), flip(QStringLiteral("vehicles"), "is_default", true));

    // The full data export is ready at its first status read.
    server.addRoute("POST", QStringLiteral("/data-export"), [state](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (!body.value("sections", Json::array()).is_array() || body.value("sections", Json::array()).empty())
            return refused(QStringLiteral("Choisissez au moins une section."));
        const std::string id = "exp-" + std::to_string(++state->exportSerial);
        return ok(Json{{"tracking_id", id}, {"status", "pending"}, {"progress", 0}});
    });
    server.addRoute("GET", QStringLiteral("/data-export/status/{id}"), [state](const StandinRequest &request) {
        const QString id = request.param(QStringLiteral("id"));
        const auto serial = id.startsWith(u"exp-") ? idOf(id.mid(4)) : std::nullopt;
        if (!serial || *serial < 1 || *serial > state->exportSerial)
            return StandinResponse::message(404, QStringLiteral("Export introuvable ou expiré."));
        return ok(Json{{"tracking_id", id.toStdString()}, {"status", "done"}, {"progress", 100},
                       {"download_url", "https://files.pelvaro.test/exports/" + id.toStdString() + ".zip"}});
    });
}

} // namespace

void standinInstallCommercialRoutes(StandinServer &server)
{
    auto state = std::make_shared<CommercialState>();
    installTags(server, state);
    installCustomerGroups(server, state);
    standinInstallSupplierRoutes(server);
    installDocuments(server, state);
    installCustomers(server);
    installLegal(server, state);
    installTodo(server);
    installShopRoles(server, state);
    installSettingsAndSmall(server, state);
    // Plain collections that the commercial writes and reads use as they are.
    for (const char *name : {"suppliers", "product-categories", "customer-notes", "todo-tasks"})
        server.collection(QString::fromLatin1(name));
}

} // namespace pv
