#include "standin_doclist_routes.h"

#include "standin_server.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <algorithm>

namespace pv {

namespace {

const QString kTrash = QStringLiteral("documents-trash");

std::optional<qint64> integer(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> decimal(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

qint64 intOf(const Json &value, qint64 fallback = 0)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number())
        return qint64(value.get<double>());
    if (value.is_string())
        return integer(QString::fromStdString(value.get<std::string>())).value_or(fallback);
    return fallback;
}

QString textOf(const Json &record, const char *key)
{
    const Json &value = record.contains(key) ? record[key] : Json();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return {};
}

qint64 typeOf(const Json &record)
{
    return intOf(record.value("document_type_id", record.value("type_id", Json())));
}

QString statusLabel(const QString &key)
{
    static const QMap<QString, QString> labels{{QStringLiteral("created"), QStringLiteral("Créé")},
                                               {QStringLiteral("sent"), QStringLiteral("Envoyé")},
                                               {QStringLiteral("paid"), QStringLiteral("Payé")},
                                               {QStringLiteral("partial_paid"), QStringLiteral("Partiellement payé")},
                                               {QStringLiteral("overdue"), QStringLiteral("En retard")},
                                               {QStringLiteral("cancelled"), QStringLiteral("Annulé")}};
    return labels.value(key, key);
}

bool matchesSearch(const Json &record, const QString &search)
{
    if (search.isEmpty())
        return true;
    for (const char *key : {"document_number", "customer_name", "company", "supplier_name"}) {
        if (textOf(record, key).contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool keep(const Json &record, const StandinRequest &request)
{
    const auto type = integer(request.queryValue(QStringLiteral("document_type_id")));
    if (type && typeOf(record) != *type)
        return false;
    if (!matchesSearch(record, request.queryValue(QStringLiteral("search")).trimmed()))
        return false;
    // Rows carry the status label, as the server sends it; the filter names the key.
    const QString status = request.queryValue(QStringLiteral("status"));
    if (!status.isEmpty() && textOf(record, "status") != status && textOf(record, "status") != statusLabel(status))
        return false;
    for (const char *key : {"customer_id", "supplier_id"}) {
        const auto wanted = integer(request.queryValue(QString::fromLatin1(key)));
        if (wanted && intOf(record.value(key, Json()), -1) != *wanted)
            return false;
    }
    const QString provider = request.queryValue(QStringLiteral("payment_provider"));
    if (provider == u"stripe" && textOf(record, "payment_provider") != u"stripe")
        return false;
    if (provider == u"normal" && textOf(record, "payment_provider") == u"stripe")
        return false;
    const QString day = textOf(record, "date").left(10);
    const QString from = request.queryValue(QStringLiteral("start_date"));
    const QString to = request.queryValue(QStringLiteral("end_date"));
    if (!from.isEmpty() && day < from)
        return false;
    if (!to.isEmpty() && day > to)
        return false;
    const double total = record.value("total", Json(0)).is_number() ? record["total"].get<double>() : 0;
    if (const auto min = decimal(request.queryValue(QStringLiteral("amount_min"))); min && total < *min)
        return false;
    if (const auto max = decimal(request.queryValue(QStringLiteral("amount_max"))); max && total > *max)
        return false;
    if (request.queryValue(QStringLiteral("validated")) == u"1" && (textOf(record, "status") == u"created" || textOf(record, "status") == statusLabel(QStringLiteral("created"))))
        return false;
    return true;
}

StandinResponse listDocuments(StandinServer &server, const StandinRequest &request)
{
    std::vector<const Json *> rows;
    Json counts{{"all", 0}, {"stripe", 0}, {"normal", 0}, {"duplicates", 0}};
    qint64 duplicates = 0;
    for (const Json &record : server.collection(QStringLiteral("documents")).records()) {
        if (!keep(record, request))
            continue;
        rows.push_back(&record);
        counts["all"] = counts["all"].get<qint64>() + 1;
        const bool stripe = textOf(record, "payment_provider") == u"stripe";
        counts[stripe ? "stripe" : "normal"] = counts[stripe ? "stripe" : "normal"].get<qint64>() + 1;
        if (record.value("is_pending_duplicate_review", false) == true)
            ++duplicates;
    }
    counts["duplicates"] = duplicates;
    // Newest first, equal dates by id downwards: the server's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Json *a, const Json *b) {
        const QString x = textOf(*a, "date");
        const QString y = textOf(*b, "date");
        return x != y ? x > y : intOf(a->value("id", Json())) > intOf(b->value("id", Json()));
    });
    const qint64 total = qint64(rows.size());
    const qint64 limit = std::clamp<qint64>(integer(request.queryValue(QStringLiteral("limit")))
                                                .value_or(integer(request.queryValue(QStringLiteral("per_page"))).value_or(200)),
                                            1, 1000);
    const qint64 offset = std::max<qint64>(0, integer(request.queryValue(QStringLiteral("offset"))).value_or(0));
    Json data = Json::array();
    for (qint64 i = offset; i < total && i < offset + limit; ++i)
        data.push_back(*rows[size_t(i)]);
    Json answer = Json::object();
    answer["data"] = std::move(data);
    answer["pagination"] = Json{{"total", total}, {"limit", limit}, {"offset", offset},
                                {"has_more", offset + limit < total}};
    answer["source_counts"] = counts;
    answer["duplicate_count"] = duplicates;
    return StandinResponse::json(200, answer);
}

std::vector<qint64> idsOf(const Json &value)
{
    std::vector<qint64> ids;
    if (value.is_array()) {
        for (const Json &item : value)
            ids.push_back(intOf(item, -1));
    } else if (value.is_string()) {
        for (const QString &part : QString::fromStdString(value.get<std::string>()).split(QLatin1Char(','))) {
            if (const auto id = integer(part))
                ids.push_back(*id);
        }
    }
    return ids;
}

StandinResponse acknowledged(const Json &extra)
{
    Json body{{"success", true}};
    for (const auto &[key, value] : extra.items())
        body[key] = value;
    return StandinResponse::json(200, body);
}

void installTrash(StandinServer &server)
{
    StandinServer *s = &server;
    server.collection(kTrash);
    server.addRoute("DELETE", QStringLiteral("/documents/{id}"), [s](const StandinRequest &request) {
        const auto id = integer(request.param(QStringLiteral("id")));
        StandinCollection &documents = s->collection(QStringLiteral("documents"));
        const Json *record = id ? documents.find(*id) : nullptr;
        if (!record)
            return StandinResponse::failure(404, QStringLiteral("Document introuvable."));
        if (record->value("delete_refused", false) == true)
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Suppression refusée."}});
        Json trashed = *record;
        trashed["deleted_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
        s->collection(kTrash).insert(trashed);
        documents.remove(*id);
        return acknowledged(Json{{"message", "Document supprimé."}, {"id", *id}});
    });
    server.addRoute("GET", QStringLiteral("/documents/trash"), [s](const StandinRequest &request) {
        const auto type = integer(request.queryValue(QStringLiteral("document_type_id")));
        Json rows = Json::array();
        for (const Json &record : s->collection(kTrash).records()) {
            if (!type || typeOf(record) == *type)
                rows.push_back(record);
        }
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    server.addRoute("GET", QStringLiteral("/document-actions/trash-counts"), [s](const StandinRequest &) {
        Json byType = Json::object();
        for (const Json &record : s->collection(kTrash).records()) {
            const std::string key = std::to_string(typeOf(record));
            byType[key] = byType.value(key, qint64(0)) + 1;
        }
        return StandinResponse::json(200, Json{{"data", Json{{"by_type", byType}}}});
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/restore"), [s](const StandinRequest &request) {
        const auto id = integer(request.param(QStringLiteral("id")));
        StandinCollection &trash = s->collection(kTrash);
        const Json *record = id ? trash.find(*id) : nullptr;
        if (!record)
            return StandinResponse::failure(404, QStringLiteral("Document introuvable."));
        if (record->value("restore_refused", false) == true)
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Restauration refusée."}});
        Json restored = *record;
        restored.erase("deleted_at");
        s->collection(QStringLiteral("documents")).insert(restored);
        trash.remove(*id);
        return acknowledged(Json{{"message", "Document restauré."}});
    });
    // A document that may not be deleted for good comes back in "failed".
    server.addRoute("POST", QStringLiteral("/document-actions/force-delete"), [s](const StandinRequest &request) {
        StandinCollection &trash = s->collection(kTrash);
        Json deleted = Json::array();
        Json failed = Json::array();
        for (qint64 id : idsOf(request.jsonObject().value("ids", Json::array()))) {
            const Json *record = trash.find(id);
            if (!record)
                continue;
            if (record->value("can_force_delete", true) == false) {
                failed.push_back(Json{{"id", id},
                                      {"number", record->value("document_number", Json(""))},
                                      {"reason", record->value("lock_reason", Json("Document protégé."))}});
                continue;
            }
            trash.remove(id);
            deleted.push_back(id);
        }
        return StandinResponse::json(200, Json{{"success", !deleted.empty()},
                                               {"data", Json{{"deleted", deleted}, {"failed", failed}}}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/empty-trash"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const qint64 type = intOf(body.value("document_type_id", Json()));
        StandinCollection &trash = s->collection(kTrash);
        std::vector<qint64> ofType;
        Json deleted = Json::array();
        for (const Json &record : trash.records()) {
            if (typeOf(record) == type) {
                ofType.push_back(intOf(record.value("id", Json())));
                if (record.value("can_force_delete", true) != false)
                    deleted.push_back(ofType.back());
            }
        }
        if (intOf(body.value("expected_count", Json()), -1) != qint64(ofType.size()))
            return StandinResponse::json(409, Json{{"success", false},
                                                   {"message", "La corbeille a changé, rechargez la liste."}});
        for (const Json &id : deleted)
            trash.remove(id.get<qint64>());
        return StandinResponse::json(200, Json{{"success", true}, {"data", Json{{"deleted", deleted}}}});
    });
}

void installExports(StandinServer &server)
{
    StandinServer *s = &server;
    // An empty archive (end-of-central-directory record only) per request:
    // what the tests check is the request and the saved file.
    server.addRoute("GET", QStringLiteral("/document-actions/zip"), [](const StandinRequest &) {
        QByteArray zip("PK\x05\x06", 4);
        zip.append(QByteArray(18, '\0'));
        return StandinResponse::bytes(200, "application/zip", zip);
    });
    server.addRoute("POST", QStringLiteral("/document-actions/bulk-export-csv"), [s](const StandinRequest &request) {
        QByteArray csv = "\"Numéro\",\"Client\",\"Total\"\n";
        for (qint64 id : idsOf(request.jsonObject().value("ids", Json::array()))) {
            const Json *record = s->collection(QStringLiteral("documents")).find(id);
            if (!record)
                continue;
            csv += "\"" + textOf(*record, "document_number").toUtf8() + "\",\"" +
                   textOf(*record, "customer_name").toUtf8() + "\"," + textOf(*record, "total").toUtf8() + "\n";
        }
        return StandinResponse::bytes(200, "text/csv", csv);
    });
    server.addRoute("GET", QStringLiteral("/dashboard/stats"), [s](const StandinRequest &) {
        double sales = 0;
        double purchases = 0;
        double credits = 0;
        for (const Json &record : s->collection(QStringLiteral("documents")).records()) {
            const double ht = record.value("total_ht", Json(0)).is_number() ? record["total_ht"].get<double>() : 0;
            const qint64 type = typeOf(record);
            (type == 7 ? purchases : type == 5 ? credits : sales) += ht;
        }
        return StandinResponse::json(200, Json{{"stats", Json{{"total_sales_ht", sales},
                                                              {"total_purchases_ht", purchases},
                                                              {"total_credits_ht", credits}}}});
    });
    server.addRoute("GET", QStringLiteral("/peppol/stats"), [](const StandinRequest &) {
        const int year = QDate::currentDate().year();
        return StandinResponse::json(
            200, Json{{"stats", Json{{"outgoing_this_month", 12}, {"incoming_this_month", 7}}},
                      {"aggregates", Json{{"year", year}}}});
    });
}

// The accountant's sending by document tokens, and the archive of a period.
void installAccountant(StandinServer &server)
{
    StandinServer *s = &server;
    const auto byToken = [s](const QString &token) -> Json * {
        for (const Json &record : s->collection(QStringLiteral("documents")).records()) {
            if (textOf(record, "token") == token)
                return s->collection(QStringLiteral("documents")).find(intOf(record.value("id", Json())));
        }
        return nullptr;
    };
    const auto tokens = [](const StandinRequest &request) {
        QStringList out;
        const Json list = request.jsonObject().value("document_ids", Json::array());
        for (const Json &item : list)
            if (item.is_string())
                out << QString::fromStdString(item.get<std::string>());
        return out;
    };
    server.addRoute("POST", QStringLiteral("/documents/bulk-submit-preflight"), [byToken, tokens](const StandinRequest &request) {
        qint64 eligible = 0;
        qint64 peppol = 0;
        qint64 already = 0;
        Json perDoc = Json::array();
        for (const QString &token : tokens(request)) {
            const Json *record = byToken(token);
            if (!record)
                continue;
            QString status = QStringLiteral("eligible");
            if (record->value("submitted_to_fiduciary", false) == true) {
                ++already;
                status = QStringLiteral("already_sent");
            } else if (record->value("peppol_required", false) == true) {
                ++peppol;
                status = QStringLiteral("blocked_peppol");
            } else {
                ++eligible;
            }
            perDoc.push_back(Json{{"status", status.toStdString()}, {"document_number", record->value("document_number", Json(""))}});
        }
        return StandinResponse::json(200, Json{{"counts", Json{{"eligible", eligible}, {"blocked_peppol", peppol},
                                                               {"already_sent", already}, {"no_integration", 0}}},
                                               {"per_doc", perDoc}});
    });
    server.addRoute("POST", QStringLiteral("/documents/bulk-toggle-submitted"), [byToken, tokens](const StandinRequest &request) {
        const QString cutoff = QString::fromStdString(request.jsonObject().value("cutoff_date", std::string()));
        qint64 sent = 0;
        qint64 failed = 0;
        for (const QString &token : tokens(request)) {
            Json *record = byToken(token);
            if (!record || record->value("peppol_required", false) == true) {
                ++failed;
                continue;
            }
            if (!cutoff.isEmpty() && textOf(*record, "date").left(10) > cutoff)
                continue;
            (*record)["submitted_to_fiduciary"] = true;
            ++sent;
        }
        return StandinResponse::json(200, Json{{"sent_count", sent}, {"failed_count", failed}});
    });
    server.addRoute("POST", QStringLiteral("/documents/export-by-period"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (body.value("delivery", std::string()) == "email")
            return StandinResponse::json(200, Json{{"success", true}, {"message", "Archive envoyée par email."}});
        const QString link = s->baseUrlText() + QStringLiteral("/exports/") +
                             QString::fromStdString(body.value("type", std::string("documents"))) + QStringLiteral(".zip");
        return StandinResponse::json(200, Json{{"success", true}, {"download_url", link.toStdString()}});
    });
}

// E-mails of a selection: a preview per document, then one sending each.
// A document without a customer e-mail cannot go; one marked
// "email_refused" is refused when sent.
void installEmails(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("GET", QStringLiteral("/document-actions/email-preview"), [s](const StandinRequest &request) {
        Json documents = Json::array();
        for (qint64 id : idsOf(Json(request.queryValue(QStringLiteral("ids")).toStdString()))) {
            const Json *record = s->collection(QStringLiteral("documents")).find(id);
            if (!record)
                continue;
            const QString email = textOf(*record, "customer_email");
            Json entry{{"id", id}, {"number", record->value("document_number", Json(""))},
                       {"can_send", !email.isEmpty()}, {"recipient_name", record->value("customer_name", Json(""))},
                       {"recipient_email", email.toStdString()},
                       {"subject", ("Facture " + textOf(*record, "document_number")).toStdString()},
                       {"message", "Bonjour, veuillez trouver votre document en pièce jointe."}};
            if (email.isEmpty())
                entry["reason"] = "Aucune adresse e-mail pour ce client.";
            documents.push_back(entry);
        }
        return StandinResponse::json(200, Json{{"data", Json{{"documents", documents}}}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/send-email"), [s](const StandinRequest &request) {
        const std::vector<qint64> ids = idsOf(request.jsonObject().value("ids", Json::array()));
        for (qint64 id : ids) {
            const Json *record = s->collection(QStringLiteral("documents")).find(id);
            if (!record || record->value("email_refused", false) == true)
                return StandinResponse::json(200, Json{{"success", false}, {"message", "Envoi refusé par le serveur."}});
        }
        return StandinResponse::json(200, Json{{"success", true}, {"message", "E-mail envoyé."}});
    });
}

} // namespace

void standinInstallDocumentListRoutes(StandinServer &server)
{
    StandinServer *s = &server;
    server.collection(QStringLiteral("documents"));
    server.addRoute("GET", QStringLiteral("/documents"),
                    [s](const StandinRequest &request) { return listDocuments(*s, request); });
    installTrash(server);
    installExports(server);
    installAccountant(server);
    installEmails(server);
}

void standinSeedDocumentListInvoices(StandinServer &server, qint64 firstId, int count)
{
    static const char *const names[] = {"Boulangerie Martin", "Brasserie du Lac", "Garage Lambert", "Fleurs Dubois",
                                        "Atelier Peeters", "Café des Arts",  "Pharmacie Renard", "Imprimerie Leroy"};
    StandinCollection &documents = server.collection(QStringLiteral("documents"));
    const QDate today = QDate::currentDate();
    for (int i = 0; i < count; ++i) {
        const qint64 id = firstId + i;
        const QDate date = QDate(today.year(), 1, 1).addDays((i * 7) % std::max(1, today.dayOfYear()));
        const double ht = 80.0 + double((i * 37) % 1900);
        const double total = std::round(ht * 121.0) / 100.0;
        const int kind = i % 5;
        const char *status = kind == 0   ? "paid"
                             : kind == 1 ? "sent"
                             : kind == 2 ? "overdue"
                             : kind == 3 ? "partial_paid"
                                         : "created";
        const double remaining = kind == 0 ? 0.0 : kind == 3 ? std::round(total * 50.0) / 100.0 : total;
        Json d = Json::object();
        d["id"] = id;
        d["document_number"] = QStringLiteral("F%1-%2").arg(date.year()).arg(id, 4, 10, QLatin1Char('0')).toStdString();
        d["document_type_id"] = 2;
        d["type_id"] = 2;
        d["type_slug"] = "invoices";
        d["customer_id"] = 1 + i % 8;
        d["customer_name"] = names[i % 8];
        d["company"] = names[i % 8];
        d["date"] = date.toString(Qt::ISODate).toStdString();
        d["due_date"] = date.addDays(30).toString(Qt::ISODate).toStdString();
        d["status"] = statusLabel(QString::fromLatin1(status)).toStdString();
        d["total_ht"] = ht;
        d["total_tax"] = std::round((total - ht) * 100.0) / 100.0;
        d["total"] = total;
        d["total_paid"] = std::round((total - remaining) * 100.0) / 100.0;
        d["remaining"] = remaining;
        d["can_delete"] = kind == 4;
        d["submitted_to_fiduciary"] = i % 3 == 0;
        d["payment_provider"] = i % 11 == 0 ? "stripe" : "bank";
        d["is_pending_duplicate_review"] = i % 40 == 7;
        d["token"] = QStringLiteral("doc-%1").arg(id).toStdString();
        d["customer_email"] = i % 9 == 4 ? "" : "compta@client" + std::to_string(1 + i % 8) + ".be";
        // What happened to some of them: e-mails, reminders, Peppol, notes.
        if (i % 4 == 1) {
            const std::string sent = date.addDays(1).toString(Qt::ISODate).toStdString() + "T09:12:00";
            d["activity"] = Json{{"email_sent", true}, {"email_sent_count", 1 + i % 3}, {"email_opened", i % 8 == 1},
                                 {"last_email_sent_at", sent}};
        } else if (kind == 2) {
            d["activity"] = Json{{"reminder_count", 1 + i % 3}};
        }
        if (i % 6 == 3)
            d["peppol"] = Json{{"enabled", true}, {"state", i % 12 == 3 ? "accepted" : "delivered"}};
        Json badges = Json::object();
        if (i % 10 == 5)
            badges["internal_note"] = "Acompte convenu par téléphone";
        if (i % 14 == 6)
            badges["is_recurring"] = true;
        if (!badges.empty())
            d["badges"] = badges;
        documents.insert(d);
    }
}

void standinSeedDocumentListDemo(StandinServer &server)
{
    standinSeedDocumentListInvoices(server, 1001, 240);
    standinInstallDocumentListRoutes(server);
    // Two invoices already in the trash, one of them locked by its Peppol sending.
    StandinCollection &trash = server.collection(kTrash);
    for (qint64 id : {1241, 1242}) {
        Json d = *server.collection(QStringLiteral("documents")).find(id - 200);
        d["id"] = id;
        d["document_number"] = QStringLiteral("F-BROUILLON-%1").arg(id).toStdString();
        d["deleted_at"] = QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODate).toStdString();
        if (id == 1242) {
            d["can_force_delete"] = false;
            d["lock_reason"] = "Envoyé via Peppol : conservation obligatoire.";
        }
        trash.insert(d);
    }
}

} // namespace pv
