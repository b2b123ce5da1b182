#include "standin_finance_routes.h"

#include "standin_server.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

// Handlers of the finance, HR and collaboration resources. The records live in
// the server's collections (seeded by standin_finance_seed.cpp), so what a
// route creates is what a later list shows.
namespace pv {
namespace {

StandinResponse ok(const Json &answer)
{
    return StandinResponse::json(200, answer);
}

StandinResponse done(const char *message)
{
    return ok(Json{{"success", true}, {"message", message}});
}

StandinResponse notFound()
{
    return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
}

// The HR envelope: a payload under "data"; a refused action answers 200 with
// "success" false, a message and a code.
StandinResponse hrOk(const Json &data)
{
    return ok(Json{{"success", true}, {"data", data}});
}

StandinResponse hrRefused(const char *message, const char *code)
{
    return ok(Json{{"success", false}, {"message", message}, {"code", code}});
}

std::optional<qint64> idParam(const StandinRequest &request, const char *name)
{
    bool ok = false;
    const qint64 id = request.param(QString::fromLatin1(name)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

std::string textOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<qint64> intOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string()) {
        bool ok = false;
        const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// A money text as the bank screens send it: digits, a point, two decimals.
bool isMoneyText(const std::string &text)
{
    const QString value = QString::fromStdString(text);
    const qsizetype dot = value.indexOf(u'.');
    if (dot < 1 || value.size() - dot != 3)
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i != dot && !value.at(i).isDigit())
            return false;
    }
    return true;
}

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// A page of a collection under `rowsKey`, with the meta the bank screens read.
Json pageOf(const std::vector<Json> &records, const StandinRequest &request, const char *rowsKey)
{
    const qint64 perPage = std::max<qint64>(1, request.queryValue(QStringLiteral("per_page"), QStringLiteral("20")).toLongLong());
    const qint64 page = std::max<qint64>(1, request.queryValue(QStringLiteral("page"), QStringLiteral("1")).toLongLong());
    const qint64 total = qint64(records.size());
    const qint64 last = std::max<qint64>(1, (total + perPage - 1) / perPage);
    Json rows = Json::array();
    for (qint64 i = (page - 1) * perPage; i < total && i < page * perPage; ++i)
        rows.push_back(records[size_t(i)]);
    Json answer = Json::object();
    answer[rowsKey] = std::move(rows);
    answer["current_page"] = page;
    answer["last"] = last;
    answer["last_page"] = last;
    answer["per_page"] = perPage;
    answer["total"] = total;
    return answer;
}

bool mentions(const Json &record, const QString &search)
{
    return QString::fromStdString(record.dump()).contains(search, Qt::CaseInsensitive);
}

// ---- Bank ---------------------------------------------------------------------

void installBank(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("GET", QStringLiteral("/bank-sync/status"), [s](const StandinRequest &) {
        const StandinCollection &accounts = s->collection(QStringLiteral("bank-accounts"));
        qint64 unread = 0;
        for (const Json &line : s->collection(QStringLiteral("bank-transactions")).records())
            unread += line.value("is_read", false) ? 0 : 1;
        return ok(Json{{"connected", !accounts.records().empty()},
                       {"accounts", Json(accounts.records())},
                       {"unread_count", unread},
                       {"last_sync_at", "2026-12-16T06:00:00Z"}});
    });

    server.addRoute("GET", QStringLiteral("/bank-sync/transactions"), [s](const StandinRequest &request) {
        const QString search = request.queryValue(QStringLiteral("q")).trimmed();
        const QString account = request.queryValue(QStringLiteral("account"));
        const bool unreadOnly = request.queryValue(QStringLiteral("unread")) == u"1";
        // The payment views ask for lines still to reconcile, money in or out.
        const bool unlinkedOnly = request.queryValue(QStringLiteral("unlinked")) == u"true";
        const QString direction = request.queryValue(QStringLiteral("direction"));
        std::vector<Json> rows;
        for (const Json &line : s->collection(QStringLiteral("bank-transactions")).records()) {
            // An amount typed with two decimals also finds the line of that amount.
            bool isAmount = false;
            const double searchedAmount = search.toDouble(&isAmount);
            if (!search.isEmpty() && !mentions(line, search)
                && !(isAmount && std::abs(std::abs(line.value("amount", 0.0)) - searchedAmount) < 0.005))
                continue;
            if (unlinkedOnly && line.contains("remaining") && line.value("remaining", 0.0) <= 0.009)
                continue;
            const double amount = line.value("amount", 0.0);
            if ((direction == u"in" && amount < 0) || (direction == u"out" && amount >= 0))
                continue;
            if (!account.isEmpty() && QString::fromStdString(textOf(line, "account_token")) != account)
                continue;
            if (unreadOnly && line.value("is_read", false))
                continue;
            rows.push_back(line);
        }
        // Newest first, as the server lists bank lines.
        std::stable_sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
            return textOf(a, "date") > textOf(b, "date");
        });
        return ok(pageOf(rows, request, "transactions"));
    });

    server.addRoute("POST", QStringLiteral("/bank-sync/mark-read"), [s](const StandinRequest &) {
        StandinCollection &lines = s->collection(QStringLiteral("bank-transactions"));
        for (const Json &line : std::vector<Json>(lines.records()))
            lines.update(line.value("id", qint64(0)), Json{{"is_read", true}});
        return done("Toutes les lignes sont lues.");
    });

    // One bank line as the panel's links open it: under "transaction".
    server.addRoute("GET", QStringLiteral("/bank-transactions/{id}/detail"), [s](const StandinRequest &request) {
        bool ok = false;
        const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
        const Json *line = ok ? s->collection(QStringLiteral("bank-transactions")).find(id) : nullptr;
        if (!line)
            return notFound();
        return StandinResponse::json(200, Json{{"transaction", *line}});
    });

    server.addRoute("POST", QStringLiteral("/bank-sync/justify"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const std::optional<qint64> id = intOf(body, "tx_id");
        const std::string label = textOf(body, "label");
        if (!id || label.empty())
            return StandinResponse::failure(422, QStringLiteral("Ligne et justification requises."));
        if (!s->collection(QStringLiteral("bank-transactions")).update(*id, Json{{"justification", label}}))
            return notFound();
        return done("Ligne justifiée.");
    });

    server.addRoute("POST", QStringLiteral("/bank-transactions/manual"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const std::string amount = textOf(body, "amount");
        const std::string type = textOf(body, "type");
        if (!isMoneyText(amount) || (type != "entry" && type != "exit") || !intOf(body, "bank_account_id"))
            return StandinResponse::failure(422, QStringLiteral("Mouvement invalide."));
        const double value = QString::fromStdString(amount).toDouble();
        Json line{{"date", textOf(body, "date")},
                  {"amount", type == "entry" ? value : -value},
                  {"counterpart", body.value("counterpart", Json())},
                  {"communication", body.value("communication", Json())},
                  {"bank_account_id", body["bank_account_id"]},
                  {"status", "manual"},
                  {"is_read", true},
                  {"justification", nullptr}};
        const Json stored = s->collection(QStringLiteral("bank-transactions")).create(line);
        return ok(Json{{"success", true}, {"message", "Mouvement enregistré."}, {"data", stored}});
    });

    server.addRoute("POST", QStringLiteral("/bank-sync/attach-file"), [](const StandinRequest &request) {
        const StandinPart *file = request.part(QStringLiteral("file"));
        const StandinPart *tx = request.part(QStringLiteral("tx_id"));
        if (!file || file->body.isEmpty() || !tx)
            return StandinResponse::failure(422, QStringLiteral("Fichier requis."));
        return done("Pièce jointe ajoutée.");
    });

    server.addRoute("GET", QStringLiteral("/banks"), [s](const StandinRequest &) {
        return ok(Json{{"banks", Json(s->collection(QStringLiteral("banks")).records())}});
    });

    server.addRoute("GET", QStringLiteral("/bank-sync/detect-iban"), [s](const StandinRequest &request) {
        const QString iban = request.queryValue(QStringLiteral("iban")).remove(u' ').toUpper();
        if (!iban.startsWith(u"BE") || iban.size() != 16)
            return ok(Json{{"success", false}, {"bank", nullptr}});
        const std::string code = iban.mid(4, 3).toStdString();
        for (const Json &bank : s->collection(QStringLiteral("banks")).records()) {
            const Json codes = bank.value("codes", Json::array());
            for (const Json &c : codes) {
                if (c.is_string() && c.get<std::string>() == code)
                    return ok(Json{{"success", true}, {"bank", bank}, {"bank_code", code}});
            }
        }
        return ok(Json{{"success", true}, {"bank", nullptr}, {"bank_code", code}});
    }, StandinAccess::Public); // asked during sign-up, before any account exists

    auto pending = std::make_shared<QSet<QString>>();
    server.addRoute("POST", QStringLiteral("/bank-sync/connect"), [pending](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "aspsp").empty() || textOf(body, "country").empty())
            return StandinResponse::failure(422, QStringLiteral("Banque requise."));
        const QString token = QStringLiteral("cx-%1").arg(pending->size() + 1);
        pending->insert(token);
        return ok(Json{{"success", true},
                       {"url", "https://bank.example/consent?state=" + token.toStdString()},
                       {"token", token.toStdString()}});
    });
    server.addRoute("GET", QStringLiteral("/bank-sync/connect-status/{token}"), [pending](const StandinRequest &request) {
        if (!pending->contains(request.param(QStringLiteral("token"))))
            return notFound();
        return ok(Json{{"status", "linked"}, {"message", "Banque connectée."}});
    });
}

// ---- Card statements -------------------------------------------------------------

void installCardStatements(StandinServer &server)
{
    StandinServer *s = &server;
    auto files = std::make_shared<QHash<qint64, QByteArray>>();
    server.addRoute("GET", QStringLiteral("/bank-cards/{card}/statements"), [s](const StandinRequest &request) {
        const std::optional<qint64> card = idParam(request, "card");
        Json statements = Json::array();
        for (const Json &statement : s->collection(QStringLiteral("card-statements")).records()) {
            if (card && statement.value("bank_card_id", qint64(0)) == *card)
                statements.push_back(statement);
        }
        return ok(Json{{"data", Json{{"statements", statements}}}});
    });
    server.addRoute("POST", QStringLiteral("/bank-cards/{card}/statements"), [s, files](const StandinRequest &request) {
        const StandinPart *file = request.part(QStringLiteral("file"));
        const std::optional<qint64> card = idParam(request, "card");
        if (!file || file->body.isEmpty() || !card)
            return StandinResponse::failure(422, QStringLiteral("Relevé requis."));
        const Json stored = s->collection(QStringLiteral("card-statements"))
                                .create(Json{{"bank_card_id", *card},
                                             {"file_name", file->fileName.toStdString()},
                                             {"status", "uploaded"},
                                             {"lines_count", 0},
                                             {"uploaded_at", nowText().toStdString()}});
        files->insert(stored["id"].get<qint64>(), file->body);
        return ok(Json{{"data", Json{{"statement", stored}, {"message", "Relevé importé."}}}});
    });
    server.addRoute("GET", QStringLiteral("/bank-cards/{card}/statements/{id}/download"), [s, files](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("card-statements")).find(*id))
            return notFound();
        const QByteArray bytes = files->value(*id, standinFinancePdf(QStringLiteral("Relevé de carte")));
        return StandinResponse::bytes(200, "application/pdf", bytes);
    });
    server.addRoute("DELETE", QStringLiteral("/bank-cards/{card}/statements/{id}"), [s, files](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("card-statements")).remove(*id))
            return notFound();
        files->remove(*id);
        return done("Relevé supprimé.");
    });
}

// ---- Ledger, supporting documents, credits, VAT ----------------------------------

void installLedger(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("POST", QStringLiteral("/transactions"), [s](const StandinRequest &request) {
        Json body = request.jsonObject();
        const auto amount = body.find("amount_paid");
        if (amount == body.end() || !amount->is_number() || textOf(body, "date").empty())
            return StandinResponse::failure(422, QStringLiteral("Montant et date requis."));
        body["status"] = "manual";
        const Json stored = s->collection(QStringLiteral("transactions")).create(body);
        return ok(Json{{"success", true}, {"message", "Paiement enregistré."}, {"data", stored}});
    });
    server.addRoute("POST", QStringLiteral("/transactions/{id}/note"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("transactions")).update(*id, Json{{"note", request.jsonObject().value("note", Json())}}))
            return notFound();
        return done("Note enregistrée.");
    });

    server.addRoute("POST", QStringLiteral("/supporting-documents"), [s](const StandinRequest &request) {
        const StandinPart *file = request.part(QStringLiteral("file"));
        const StandinPart *label = request.part(QStringLiteral("label"));
        if (!file || file->body.isEmpty() || !label || label->body.trimmed().isEmpty())
            return StandinResponse::failure(422, QStringLiteral("Fichier et libellé requis."));
        Json record{{"label", label->body.toStdString()},
                    {"file_name", file->fileName.toStdString()},
                    {"status", "pending"},
                    {"created_at", nowText().toStdString()}};
        for (const char *key : {"category", "amount", "doc_date", "counterparty_name", "notes"}) {
            if (const StandinPart *part = request.part(QString::fromLatin1(key)))
                record[key] = part->body.toStdString();
        }
        const Json stored = s->collection(QStringLiteral("supporting-documents")).create(record);
        return ok(Json{{"success", true}, {"message", "Justificatif enregistré."}, {"id", stored["id"]}, {"data", stored}});
    });
    server.addRoute("GET", QStringLiteral("/supporting-documents/{id}"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        const Json *record = id ? s->collection(QStringLiteral("supporting-documents")).find(*id) : nullptr;
        if (!record)
            return notFound();
        return ok(Json{{"document", *record}});
    });

    server.addRoute("POST", QStringLiteral("/credits-ext"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "lender_name").empty())
            return StandinResponse::failure(422, QStringLiteral("Prêteur requis."));
        const Json stored = s->collection(QStringLiteral("credits")).create(body);
        return ok(Json{{"success", true}, {"message", "Crédit enregistré."}, {"data", stored}});
    });

    server.addRoute("GET", QStringLiteral("/vat-declarations"), [s](const StandinRequest &) {
        return ok(Json{{"declarations", Json(s->collection(QStringLiteral("vat-declarations")).records())}});
    });
    auto byToken = [s](const QString &token) -> Json * {
        for (const Json &record : s->collection(QStringLiteral("vat-declarations")).records()) {
            if (QString::fromStdString(textOf(record, "token")) == token)
                return s->collection(QStringLiteral("vat-declarations")).find(record["id"].get<qint64>());
        }
        return nullptr;
    };
    server.addRoute("GET", QStringLiteral("/vat-declarations/{token}"), [byToken](const StandinRequest &request) {
        Json *record = byToken(request.param(QStringLiteral("token")));
        return record ? ok(Json{{"declaration", *record}}) : notFound();
    });
    server.addRoute("POST", QStringLiteral("/vat-declarations/{token}/mark-paid"), [byToken](const StandinRequest &request) {
        Json *record = byToken(request.param(QStringLiteral("token")));
        if (!record)
            return notFound();
        const Json body = request.jsonObject();
        if (textOf(body, "paid_at").empty())
            return StandinResponse::failure(422, QStringLiteral("Date de paiement requise."));
        (*record)["paid"] = true;
        (*record)["paid_at"] = body["paid_at"];
        (*record)["payment_reference"] = body.value("payment_reference", Json());
        return done("Déclaration marquée payée.");
    });
    server.addRoute("POST", QStringLiteral("/vat-declarations/{token}/unmark-paid"), [byToken](const StandinRequest &request) {
        Json *record = byToken(request.param(QStringLiteral("token")));
        if (!record)
            return notFound();
        (*record)["paid"] = false;
        (*record)["paid_at"] = nullptr;
        return done("Paiement retiré.");
    });
}

// ---- HR ------------------------------------------------------------------------------

void installHr(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("GET", QStringLiteral("/hr"), [s](const StandinRequest &) {
        return hrOk(Json{{"employees", Json(s->collection(QStringLiteral("hr/employees")).records())}});
    });
    server.addRoute("GET", QStringLiteral("/hr/employees/{id}"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        const Json *record = id ? s->collection(QStringLiteral("hr/employees")).find(*id) : nullptr;
        return record ? hrOk(*record) : hrRefused("Employé introuvable.", "not_found");
    });
    server.addRoute("POST", QStringLiteral("/hr/employees"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "first_name").empty() || textOf(body, "last_name").empty())
            return hrRefused("Le prénom et le nom sont requis.", "validation");
        const Json stored = s->collection(QStringLiteral("hr/employees")).create(body);
        return hrOk(Json{{"id", stored["id"]}, {"message", "Employé créé."}});
    });
    server.addRoute("PUT", QStringLiteral("/hr/employees/{id}"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("hr/employees")).update(*id, request.jsonObject()))
            return hrRefused("Employé introuvable.", "not_found");
        return hrOk(Json{{"message", "Employé mis à jour."}});
    });
    server.addRoute("DELETE", QStringLiteral("/hr/employees/{id}"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        StandinCollection &staff = s->collection(QStringLiteral("hr/employees"));
        const Json *record = id ? staff.find(*id) : nullptr;
        if (!record)
            return hrRefused("Employé introuvable.", "not_found");
        // Staff with clocked time stay: the time records must be kept.
        if (record->value("has_time_entries", false))
            return ok(Json{{"success", false}, {"data", Json{{"message", "Des prestations sont enregistrées pour cet employé."}}}});
        staff.remove(*id);
        return hrOk(Json::object());
    });
    server.addRoute("GET", QStringLiteral("/hr/employees/{id}/payslip"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("hr/employees")).find(*id))
            return StandinResponse::message(404, QStringLiteral("Not Found"));
        return StandinResponse::bytes(200, "application/pdf", standinFinancePdf(QStringLiteral("Fiche de paie")));
    });
    server.addRoute("GET", QStringLiteral("/hr/employees/{id}/documents/{doc}"), [s](const StandinRequest &request) {
        const std::optional<qint64> doc = idParam(request, "doc");
        const Json *record = doc ? s->collection(QStringLiteral("hr/documents")).find(*doc) : nullptr;
        if (!record || request.queryValue(QStringLiteral("download")) != u"1")
            return StandinResponse::message(404, QStringLiteral("Not Found"));
        return StandinResponse::bytes(200, "application/octet-stream", standinFinancePdf(QStringLiteral("Contrat")));
    });
    server.addRoute("GET", QStringLiteral("/hr/leaves"), [s](const StandinRequest &request) {
        const QStringList statuses = request.queryValue(QStringLiteral("status")).split(u',', Qt::SkipEmptyParts);
        Json rows = Json::array();
        for (const Json &leave : s->collection(QStringLiteral("hr/leaves")).records()) {
            if (statuses.isEmpty() || statuses.contains(QString::fromStdString(textOf(leave, "status"))))
                rows.push_back(leave);
        }
        return hrOk(rows);
    });
    server.addRoute("POST", QStringLiteral("/hr/leaves"), [s](const StandinRequest &request) {
        Json body = request.jsonObject();
        if (!intOf(body, "employee_id") || textOf(body, "start_date").empty())
            return hrRefused("Employé et dates requis.", "validation");
        body["status"] = "pending";
        return hrOk(s->collection(QStringLiteral("hr/leaves")).create(body));
    });
    server.addRoute("POST", QStringLiteral("/hr/leaves/{id}/decide"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        StandinCollection &leaves = s->collection(QStringLiteral("hr/leaves"));
        const Json *leave = id ? leaves.find(*id) : nullptr;
        if (!leave)
            return hrRefused("Demande introuvable.", "not_found");
        if (textOf(*leave, "status") != "pending")
            return hrRefused("Cette demande a déjà été traitée.", "already_decided");
        const Json body = request.jsonObject();
        const bool approve = textOf(body, "decision") == "approve";
        return hrOk(*leaves.update(*id, Json{{"status", approve ? "approved" : "refused"},
                                             {"decision_comment", body.value("comment", Json())}}));
    });
}

// ---- Agenda, messenger, notifications, alerts, activity log -------------------------------

void installCollaboration(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("GET", QStringLiteral("/agenda/events"), [s](const StandinRequest &) {
        const std::vector<Json> &events = s->collection(QStringLiteral("agenda/events")).records();
        return ok(Json{{"events", Json(events)}, {"counts", Json{{"total", qint64(events.size())}}}});
    });
    server.addRoute("POST", QStringLiteral("/agenda/events"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "title").empty() || textOf(body, "start_at").empty())
            return StandinResponse::failure(422, QStringLiteral("Titre et début requis."));
        return ok(Json{{"success", true}, {"event", s->collection(QStringLiteral("agenda/events")).create(body)}});
    });

    auto linked = std::make_shared<QSet<QString>>();
    server.addRoute("POST", QStringLiteral("/agenda/calendars/icloud/link"), [linked](const StandinRequest &request) {
        const QString href = QString::fromStdString(textOf(request.jsonObject(), "href"));
        if (href.isEmpty())
            return StandinResponse::failure(422, QStringLiteral("Calendrier requis."));
        if (linked->contains(href)) {
            return StandinResponse::json(409, Json{{"message", "Ce calendrier est déjà lié à une autre société."},
                                                  {"code", "CALENDAR_ALREADY_LINKED"}});
        }
        linked->insert(href);
        return ok(Json{{"success", true},
                       {"link", Json{{"id", linked->size()}, {"provider", "icloud"}, {"href", href.toStdString()},
                                     {"name", request.jsonObject().value("name", Json())}}}});
    });

    server.addRoute("GET", QStringLiteral("/messenger"), [s](const StandinRequest &) {
        return ok(Json{{"items", Json(s->collection(QStringLiteral("messenger/conversations")).records())},
                       {"website_chat", false},
                       {"tvm_clients", nullptr}});
    });
    server.addRoute("GET", QStringLiteral("/messenger/conversations/{id}"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("messenger/conversations")).find(*id))
            return notFound();
        Json messages = Json::array();
        for (const Json &message : s->collection(QStringLiteral("messenger/messages")).records()) {
            if (message.value("conversation_id", qint64(0)) == *id)
                messages.push_back(message);
        }
        return ok(Json{{"conversation", *s->collection(QStringLiteral("messenger/conversations")).find(*id)},
                       {"messages", messages},
                       {"has_more", false}});
    });
    server.addRoute("POST", QStringLiteral("/messenger/conversations/{id}/messages"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("messenger/conversations")).find(*id))
            return notFound();
        const std::string text = textOf(request.jsonObject(), "message");
        if (text.empty())
            return StandinResponse::failure(422, QStringLiteral("Message vide."));
        const Json stored = s->collection(QStringLiteral("messenger/messages"))
                                .create(Json{{"conversation_id", *id},
                                             {"message", text},
                                             {"reply_to_id", request.jsonObject().value("reply_to_id", Json())},
                                             {"is_mine", true},
                                             {"created_at", nowText().toStdString()}});
        return ok(Json{{"success", true}, {"message", stored}});
    });
    server.addRoute("POST", QStringLiteral("/messenger/groups"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "name").empty())
            return StandinResponse::failure(422, QStringLiteral("Nom du groupe requis."));
        const Json stored = s->collection(QStringLiteral("messenger/conversations"))
                                .create(Json{{"type", "group"}, {"name", body["name"]}, {"is_group", true}});
        return ok(Json{{"success", true}, {"conversation_id", stored["id"]}});
    });

    auto counts = [s]() {
        qint64 unread = 0;
        for (const Json &n : s->collection(QStringLiteral("notifications")).records())
            unread += n.value("read_at", Json()).is_null() ? 1 : 0;
        return unread;
    };
    server.addRoute("POST", QStringLiteral("/notifications/{id}/read"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("notifications")).update(*id, Json{{"read_at", nowText().toStdString()}}))
            return notFound();
        return done("Notification lue.");
    });
    server.addRoute("DELETE", QStringLiteral("/notifications/{id}"), [s, counts](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("notifications")).remove(*id))
            return notFound();
        return ok(Json{{"success", true}, {"notifications_unread", counts()}});
    });

    auto dismissed = std::make_shared<QSet<QString>>();
    // An alert with "shop_id" or "lang" is listed only for that company or
    // language.
    server.addRoute("GET", QStringLiteral("/hero-alerts"), [s, dismissed](const StandinRequest &request) {
        const std::string shop = request.queryValue(QStringLiteral("shop_id")).toStdString();
        const std::string lang = request.queryValue(QStringLiteral("lang")).toStdString();
        auto fits = [](const Json &alert, const char *key, const std::string &wanted) {
            const auto it = alert.find(key);
            if (it == alert.end() || it->is_null())
                return true;
            return (it->is_string() ? it->get<std::string>() : it->dump()) == wanted;
        };
        Json alerts = Json::array();
        for (const Json &alert : s->collection(QStringLiteral("hero-alerts")).records()) {
            if (!dismissed->contains(QString::fromStdString(textOf(alert, "key"))) && fits(alert, "shop_id", shop)
                && fits(alert, "lang", lang))
                alerts.push_back(alert);
        }
        return ok(Json{{"alerts", alerts}});
    });
    server.addRoute("POST", QStringLiteral("/hero-alerts/dismiss"), [dismissed](const StandinRequest &request) {
        const std::string key = textOf(request.jsonObject(), "key");
        if (key.empty())
            return StandinResponse::failure(422, QStringLiteral("Clé requise."));
        dismissed->insert(QString::fromStdString(key));
        return done("Alerte masquée.");
    });

    server.addRoute("GET", QStringLiteral("/activity-logs"), [s](const StandinRequest &request) {
        const QString type = request.queryValue(QStringLiteral("type"));
        std::vector<Json> rows;
        for (const Json &entry : s->collection(QStringLiteral("activity-logs")).records()) {
            if (type.isEmpty() || QString::fromStdString(textOf(entry, "type")) == type)
                rows.push_back(entry);
        }
        Json answer = pageOf(rows, request, "data");
        if (request.queryValue(QStringLiteral("with_stats")) == u"1")
            answer["stats"] = Json{{"total", qint64(rows.size())}};
        return ok(answer);
    });
}

// ---- Accounting, integrations, API keys, Peppol ----------------------------------------

void installConnectors(StandinServer &server)
{
    StandinServer *s = &server;
    server.addRoute("POST", QStringLiteral("/accounting-integrations/{id}/credentials"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("accounting-integrations")).find(*id))
            return notFound();
        const Json body = request.jsonObject();
        // The password is checked, never stored.
        if (textOf(body, "user").empty() || textOf(body, "password").size() < 4)
            return ok(Json{{"success", false}, {"message", "Identifiants refusés par le logiciel comptable."}});
        s->collection(QStringLiteral("accounting-integrations")).update(*id, Json{{"status", "connected"}});
        return done("Connecté.");
    });

    server.addRoute("POST", QStringLiteral("/integrations/{slug}/{action}"), [s](const StandinRequest &request) {
        const QString slug = request.param(QStringLiteral("slug"));
        const QString action = request.param(QStringLiteral("action"));
        StandinCollection &states = s->collection(QStringLiteral("integrations"));
        for (const Json &state : states.records()) {
            if (QString::fromStdString(textOf(state, "slug")) != slug)
                continue;
            const bool installed = action == u"install" || action == u"activate";
            if (!installed && action != u"uninstall" && action != u"deactivate")
                return StandinResponse::message(405, QStringLiteral("Méthode non autorisée."));
            states.update(state["id"].get<qint64>(), Json{{"installed", installed}, {"active", installed}});
            return done(installed ? "Intégration installée." : "Intégration retirée.");
        }
        return notFound();
    });

    server.addRoute("POST", QStringLiteral("/api-keys"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (textOf(body, "name").empty() || !body.value("permissions", Json()).is_object())
            return StandinResponse::failure(422, QStringLiteral("Nom et permissions requis."));
        StandinCollection &keys = s->collection(QStringLiteral("api-keys"));
        const QString secret = QStringLiteral("pv_live_%1").arg(QString::number(keys.size() + 1).rightJustified(24, u'7'));
        const Json stored = keys.create(Json{{"name", body["name"]},
                                             {"permissions", body["permissions"]},
                                             {"prefix", secret.left(12).toStdString()},
                                             {"is_active", true}});
        // The secret is in this answer only; the list never shows it.
        return ok(Json{{"success", true}, {"api_key", stored}, {"secret", secret.toStdString()}});
    });
    server.addRoute("POST", QStringLiteral("/api-keys/{id}/toggle"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        StandinCollection &keys = s->collection(QStringLiteral("api-keys"));
        const Json *key = id ? keys.find(*id) : nullptr;
        if (!key)
            return notFound();
        const bool active = !key->value("is_active", false);
        keys.update(*id, Json{{"is_active", active}});
        return ok(Json{{"success", true}, {"is_active", active}});
    });

    server.addRoute("GET", QStringLiteral("/peppol/settings"), [s](const StandinRequest &) {
        const std::vector<Json> &settings = s->collection(QStringLiteral("peppol-settings")).records();
        return ok(settings.empty() ? Json::object() : settings.front());
    });
    server.addRoute("POST", QStringLiteral("/peppol/auto-import"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const auto enabled = body.find("auto_import_peppol");
        if (enabled == body.end() || !enabled->is_boolean())
            return StandinResponse::failure(422, QStringLiteral("Choix requis."));
        StandinCollection &settings = s->collection(QStringLiteral("peppol-settings"));
        if (!settings.records().empty()) {
            settings.update(settings.records().front()["id"].get<qint64>(),
                            Json{{"auto_import", Json{{"enabled", *enabled},
                                                      {"notify_email", body.value("auto_import_peppol_notify_email", false)}}}});
        }
        // Like the server: the answer does not repeat the settings.
        return done("Import automatique mis à jour.");
    });
    server.addRoute("GET", QStringLiteral("/peppol/inbox/{id}/pdf"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id || !s->collection(QStringLiteral("peppol/inbox")).find(*id))
            return notFound();
        return StandinResponse::bytes(200, "application/pdf", standinFinancePdf(QStringLiteral("Facture Peppol")));
    });
    server.addRoute("GET", QStringLiteral("/peppol/inbox/{id}/ubl"), [s](const StandinRequest &request) {
        const std::optional<qint64> id = idParam(request, "id");
        const Json *document = id ? s->collection(QStringLiteral("peppol/inbox")).find(*id) : nullptr;
        if (!document)
            return notFound();
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">"
                               "<ID>" + QByteArray::fromStdString(textOf(*document, "number")) + "</ID></Invoice>\n";
        return StandinResponse::bytes(200, "application/xml", xml);
    });
}

} // namespace

QByteArray standinFinancePdf(const QString &title)
{
    // One page with the title: enough for a viewer and for type sniffing.
    const QByteArray text = title.toLatin1().replace('(', ' ').replace(')', ' ');
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void standinFinanceModuleMissing(StandinServer &server, const QString &prefix, int status)
{
    const QString text = status == 405 ? QStringLiteral("Méthode non autorisée.")
                                       : QStringLiteral("The route %1 could not be found.").arg(prefix);
    auto answer = [status, text](const StandinRequest &) { return StandinResponse::message(status, text); };
    for (const QString &tail : {QString(), QStringLiteral("/{a}"), QStringLiteral("/{a}/{b}"), QStringLiteral("/{a}/{b}/{c}")}) {
        for (const QByteArray &method : {QByteArray("GET"), QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")})
            server.addRoute(method, prefix + tail, answer);
    }
}

void installFinanceRoutes(StandinServer &server)
{
    installBank(server);
    installCardStatements(server);
    installLedger(server);
    installHr(server);
    installCollaboration(server);
    installConnectors(server);
}

} // namespace pv
