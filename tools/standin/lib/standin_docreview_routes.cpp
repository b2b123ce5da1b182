// Review of imported purchases (review data, queue, validation, rotation of
// the source file) and the duplicate analysis with merge and dismiss.
#include "standin_docreview_routes.h"

#include "standin_document_action_routes.h"
#include "standin_document_form_routes.h"
#include "standin_server.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace pv {

namespace {

qint64 idParam(const StandinRequest &request, const char *name = "id")
{
    bool ok = false;
    const qint64 value = request.param(QString::fromLatin1(name)).toLongLong(&ok);
    return ok ? value : 0;
}

StandinResponse ok(const char *message = nullptr)
{
    Json answer{{"success", true}};
    if (message)
        answer["message"] = message;
    return StandinResponse::json(200, answer);
}

StandinResponse notFound()
{
    return StandinResponse::json(404, Json{{"success", false}, {"message", "Document introuvable"}});
}

// A receipt photographed on its side: a white sheet with a few dark bars.
QByteArray receiptPng(int revision)
{
    QImage image(420, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 41, 59));
    p.drawRect(40, 40, 240, 36);
    for (int i = 0; i < 8; ++i)
        p.drawRect(40, 120 + i * 48, 300 - (i * 23) % 120, 16);
    p.setBrush(QColor(13, 148, 136));
    p.drawRect(40, 540, 160 + revision % 3 * 20, 28);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Json purchaseRow(qint64 id, const char *number, const char *supplier, const char *date, double ht, bool review,
                 bool duplicate)
{
    const double total = std::round(ht * 121.0) / 100.0;
    Json d = Json::object();
    d["id"] = id;
    d["document_number"] = number;
    d["document_type_id"] = 7;
    d["type_id"] = 7;
    d["type_slug"] = "purchases";
    d["supplier_id"] = 21;
    d["supplier_name"] = supplier;
    d["company"] = supplier;
    d["date"] = date;
    d["due_date"] = date;
    d["status"] = "À payer";
    d["total_ht"] = ht;
    d["total_tax"] = std::round((total - ht) * 100.0) / 100.0;
    d["total"] = total;
    d["amount_ttc"] = total;
    d["total_paid"] = 0.0;
    d["remaining"] = total;
    d["needs_review"] = review;
    d["is_pending_duplicate_review"] = duplicate;
    d["can_edit"] = true;
    d["can_delete"] = true;
    d["token"] = QStringLiteral("doc-%1").arg(id).toStdString();
    return d;
}

Json editAnswerOf(const Json &row)
{
    Json document{{"id", row["id"]},         {"document_type_id", 7},          {"supplier_id", row["supplier_id"]},
                  {"document_number", row["document_number"]}, {"date", row["date"]}, {"due_date", row["due_date"]},
                  {"status_id", 1},            {"original_currency", "EUR"}};
    Json line{{"id", row["id"].get<qint64>() * 10}, {"type", "product"}, {"product_name", "Fournitures"},
              {"quantity", 1},             {"unit_price", row["total_ht"]}, {"tax_rate", 21}, {"discount", 0}};
    return Json{{"success", true}, {"data", Json{{"document", document}, {"lines", Json::array({line})}}}};
}

Json duplicateDoc(const Json &row, const char *createdAt, const char *source, bool vatLocked, const char *communication)
{
    return Json{{"id", row["id"]},
                {"number", row["document_number"]},
                {"document_type_id", 7},
                {"date", row["date"]},
                {"date_label", QDate::fromString(QString::fromStdString(row["date"].get<std::string>()), Qt::ISODate)
                                   .toString(QStringLiteral("dd/MM/yyyy"))
                                   .toStdString()},
                {"created_at", createdAt},
                {"party", Json{{"name", row["supplier_name"]}, {"vat", "BE0456.789.123"}}},
                {"amount_ht", row["total_ht"]},
                {"amount_tax", row["total_tax"]},
                {"amount_ttc", row["total"]},
                {"communication", communication},
                {"lines_count", 1},
                {"files_count", 1},
                {"payments_count", 0},
                {"is_paid", false},
                {"is_verified", false},
                {"vat_locked", vatLocked},
                {"accountant_locked", false},
                {"source", source},
                {"nature", nullptr},
                {"nature_label", nullptr},
                {"file_url", nullptr}};
}

// Stored paths are relative to the API base; answers carry full addresses.
Json withAbsoluteUrl(const StandinServer &server, Json file)
{
    const std::string url = file.value("url", std::string());
    if (!url.empty() && url.front() == '/')
        file["url"] = server.baseUrlText().toStdString() + url;
    return file;
}

} // namespace

bool StandinDocReview::pending(qint64 id) const
{
    return std::find(queue.begin(), queue.end(), id) != queue.end() && !reviewed.count(id);
}

// Position and neighbours among the documents still to review; a document
// already validated keeps its place in the order for its neighbours.
Json StandinDocReview::queueAnswer(qint64 id) const
{
    std::vector<qint64> left;
    for (qint64 each : queue)
        if (!reviewed.count(each))
            left.push_back(each);
    Json answer{{"success", true}, {"remaining", qint64(left.size())}};
    const auto at = std::find(queue.begin(), queue.end(), id);
    std::optional<qint64> prev, next;
    if (at != queue.end()) {
        for (auto it = queue.begin(); it != at; ++it)
            if (!reviewed.count(*it))
                prev = *it;
        for (auto it = at + 1; it != queue.end() && !next; ++it)
            if (!reviewed.count(*it))
                next = *it;
    } else if (!left.empty()) {
        next = left.front();
    }
    if (pending(id))
        answer["position"] = qint64(std::find(left.begin(), left.end(), id) - left.begin()) + 1;
    answer["prev"] = prev ? Json{{"id", *prev}} : Json(nullptr);
    answer["next"] = next ? Json{{"id", *next}} : Json(nullptr);
    return answer;
}

Json StandinDocReview::analysis(qint64 id) const
{
    const auto self = duplicateDocs.find(id);
    Json list = Json::array();
    if (const auto found = candidates.find(id); found != candidates.end())
        for (const auto &[other, block] : found->second) {
            const auto doc = duplicateDocs.find(other);
            if (doc == duplicateDocs.end() || trashed.count(other))
                continue;
            Json candidate = doc->second;
            for (auto &[key, value] : block.items())
                candidate[key] = value;
            candidate["dismissed"] = dismissed.count({std::min(id, other), std::max(id, other)}) > 0;
            list.push_back(candidate);
        }
    return Json{{"success", true},
                {"document", self == duplicateDocs.end() ? Json(nullptr) : self->second},
                {"candidates", list}};
}

std::shared_ptr<StandinDocReview> installDocReviewRoutes(StandinServer &server,
                                                         const std::shared_ptr<StandinDocumentForm> &form)
{
    using Seed = StandinDocReviewSeed;
    auto s = std::make_shared<StandinDocReview>();
    StandinServer *srv = &server;
    StandinCollection &documents = server.collection(QStringLiteral("documents"));

    const Json rows[] = {
        purchaseRow(Seed::pdfPurchase, "ACH-2026-0041", "Bureau Plus SRL", "2026-01-09", 184.3, true, false),
        purchaseRow(Seed::imagePurchase, "ACH-2026-0042", "Station Total Namur", "2026-01-11", 62.5, true, false),
        purchaseRow(Seed::plainPurchase, "ACH-2026-0043", "Proximus SA", "2026-01-12", 49.59, true, false),
        purchaseRow(Seed::duplicateSelf, "ACH-2026-0050", "Electrabel SA", "2026-01-05", 120.0, false, true),
        purchaseRow(Seed::duplicateOther, "ACH-2026-0051", "Electrabel SA", "2026-01-05", 120.0, false, true),
        purchaseRow(Seed::duplicateThird, "ACH-2026-0038", "Electrabel SA", "2025-12-05", 120.004, false, false),
    };
    for (const Json &row : rows) {
        documents.insert(row);
        s->numbers[row["id"].get<qint64>()] = QString::fromStdString(row["document_number"].get<std::string>());
    }
    s->queue = {Seed::pdfPurchase, Seed::imagePurchase, Seed::plainPurchase};
    s->files[Seed::pdfPurchase] = Json{{"url", "/media/review/2-Bureau-Plus.pdf"}, {"name", "facture-bureau-plus.pdf"},
                                       {"type", "application/pdf"}, {"rotatable", true}, {"id", 71}};
    s->files[Seed::imagePurchase] = Json{{"url", "/media/review/ticket-station.png"}, {"name", "ticket-station.png"},
                                         {"type", "image/png"}, {"rotatable", true}, {"id", 72}};
    s->files[Seed::plainPurchase] = Json{{"url", "/media/review/1-Proximus.pdf"}, {"name", "proximus-janvier.pdf"},
                                         {"type", "application/pdf"}, {"rotatable", false}};

    s->duplicateDocs[Seed::duplicateSelf] =
        duplicateDoc(rows[3], "2026-01-05T08:40:00Z", "ocr", false, "+++090/1234/56789+++");
    s->duplicateDocs[Seed::duplicateOther] =
        duplicateDoc(rows[4], "2026-01-06T10:12:00Z", "peppol", false, "+++090/1234/56789+++");
    s->duplicateDocs[Seed::duplicateThird] = duplicateDoc(rows[5], "2025-12-05T08:00:00Z", "import", false, "");
    s->duplicateDocs[Seed::duplicateOther]["file_url"] = "/media/review/1-ACH-2026-0051.pdf";
    s->candidates[Seed::duplicateSelf] = {
        {Seed::duplicateOther,
         Json{{"score", 92}, {"level", "probable"},
              {"reasons", Json::array({"same_counterparty", "same_amount", "same_date", "same_structured_communication"})}}},
        {Seed::duplicateThird,
         Json{{"score", 48}, {"level", "possible"}, {"reasons", Json::array({"same_counterparty", "recurring_period"})}}}};
    s->candidates[Seed::duplicateOther] = {
        {Seed::duplicateSelf, Json{{"score", 92}, {"level", "probable"},
                                   {"reasons", Json::array({"same_counterparty", "same_amount", "same_date"})}}}};

    // Edit and review answers: the editor's when its routes are there.
    const auto reviewOf = [s, srv](qint64 id) {
        Json answer{{"success", true}, {"document_number", s->numbers[id].toStdString()}, {"source", "Import e-mail"},
                    {"needs_review", !s->reviewed.count(id)}, {"party_kind", "supplier"}};
        if (const auto file = s->files.find(id); file != s->files.end())
            answer["file"] = withAbsoluteUrl(*srv, file->second);
        return answer;
    };
    if (form) {
        for (const Json &row : rows)
            form->editAnswers[row["id"].get<qint64>()] = editAnswerOf(row);
        for (qint64 id : s->queue)
            form->reviewAnswers[id] = reviewOf(id);
    } else {
        auto edits = std::make_shared<std::map<qint64, Json>>();
        for (const Json &row : rows)
            (*edits)[row["id"].get<qint64>()] = editAnswerOf(row);
        server.addRoute("GET", QStringLiteral("/documents/{id}/edit"), [edits, srv](const StandinRequest &request) {
            const qint64 id = idParam(request);
            const Json *row = srv->collection(QStringLiteral("documents")).find(id);
            const auto it = edits->find(id);
            if (it == edits->end() || !row)
                return notFound();
            Json answer = it->second;
            for (const char *key : {"date", "due_date", "document_number", "supplier_id"})
                if (row->contains(key))
                    answer["data"]["document"][key] = (*row)[key];
            return StandinResponse::json(200, answer);
        });
        server.addRoute("GET", QStringLiteral("/documents/{id}/review"), [s, reviewOf](const StandinRequest &request) {
            const qint64 id = idParam(request);
            if (!s->numbers.count(id))
                return ok();
            return StandinResponse::json(200, reviewOf(id));
        });
    }
    std::weak_ptr<StandinDocumentForm> weakForm = form;

    server.addRoute("GET", QStringLiteral("/documents/{id}/review-queue"), [s](const StandinRequest &request) {
        return StandinResponse::json(200, s->queueAnswer(idParam(request)));
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/review-done"), [s, srv, weakForm](const StandinRequest &request) {
        const qint64 id = idParam(request);
        if (!s->numbers.count(id))
            return notFound();
        s->reviewed.insert(id);
        srv->collection(QStringLiteral("documents")).update(id, Json{{"needs_review", false}});
        if (auto f = weakForm.lock(); f && f->reviewAnswers.count(id))
            f->reviewAnswers[id]["needs_review"] = false;
        return ok("Document validé.");
    });
    server.addRoute("POST", QStringLiteral("/documents/{id}/rotate"), [s, srv, weakForm](const StandinRequest &request) {
        const qint64 id = idParam(request);
        const Json body = request.jsonObject();
        s->rotations.emplace_back(id, body);
        if (s->rotateRefused) {
            Json refusal{{"success", false}};
            if (!s->rotateMessage.isEmpty())
                refusal["message"] = s->rotateMessage.toStdString();
            return StandinResponse::json(200, refusal);
        }
        const auto file = s->files.find(id);
        if (file == s->files.end())
            return notFound();
        ++s->fileRevision;
        QString url = QString::fromStdString(file->second.value("url", std::string())).section(QLatin1Char('?'), 0, 0);
        url += QStringLiteral("?v=%1").arg(s->fileRevision);
        file->second["url"] = url.toStdString();
        if (auto f = weakForm.lock(); f && f->reviewAnswers.count(id))
            f->reviewAnswers[id]["file"] = withAbsoluteUrl(*srv, file->second);
        Json answer{{"success", true}, {"url", withAbsoluteUrl(*srv, file->second)["url"]}};
        if (body.value("ocr", false)) {
            answer["ocr"] = s->rotateOcr.value_or(Json{{"document_number", s->numbers[id].toStdString()}});
            if (!s->rotateOcrError.isEmpty())
                answer["ocr_error"] = s->rotateOcrError.toStdString();
        }
        return StandinResponse::json(200, answer);
    });

    server.addRoute("GET", QStringLiteral("/documents/{id}/duplicate-analysis"), [s, srv](const StandinRequest &request) {
        const qint64 id = idParam(request);
        if (!s->duplicateDocs.count(id) || s->trashed.count(id))
            return notFound();
        Json answer = s->analysis(id);
        for (Json &candidate : answer["candidates"])
            if (candidate["file_url"].is_string())
                candidate["file_url"] = withAbsoluteUrl(*srv, Json{{"url", candidate["file_url"]}})["url"];
        return StandinResponse::json(200, answer);
    });
    // Merging keeps one of the two and sends the other to the trash.
    server.addRoute("POST", QStringLiteral("/documents/{id}/duplicates/{other}/merge"),
                    [s, srv](const StandinRequest &request) {
        const qint64 id = idParam(request);
        const qint64 other = idParam(request, "other");
        const std::string keep = request.jsonObject().value("keep", std::string());
        if (!s->duplicateDocs.count(id) || !s->duplicateDocs.count(other) || (keep != "self" && keep != "other"))
            return StandinResponse::json(422, Json{{"success", false}, {"message", "Fusion impossible."}});
        const qint64 gone = keep == "self" ? other : id;
        s->merges.push_back(Json{{"id", id}, {"other", other}, {"keep", keep}});
        s->trashed.insert(gone);
        srv->collection(QStringLiteral("documents")).remove(gone);
        const qint64 kept = gone == id ? other : id;
        srv->collection(QStringLiteral("documents")).update(kept, Json{{"is_pending_duplicate_review", false}});
        return ok("Documents fusionnés.");
    });
    const auto dismissRoute = [s](bool dismiss) {
        return [s, dismiss](const StandinRequest &request) {
            const qint64 id = idParam(request);
            const qint64 other = idParam(request, "other");
            if (!s->duplicateDocs.count(id) || !s->duplicateDocs.count(other))
                return notFound();
            const std::pair<qint64, qint64> pair{std::min(id, other), std::max(id, other)};
            if (dismiss)
                s->dismissed.insert(pair);
            else
                s->dismissed.erase(pair);
            return ok();
        };
    };
    server.addRoute("POST", QStringLiteral("/documents/{id}/duplicates/{other}/dismiss"), dismissRoute(true));
    server.addRoute("DELETE", QStringLiteral("/documents/{id}/duplicates/{other}/dismiss"), dismissRoute(false));

    // The source files: "{pages}-{title}.pdf" or a picture; public like stored media.
    server.addRoute(
        "GET", QStringLiteral("/media/review/{name}"),
        [s](const StandinRequest &request) {
            const QString name = request.param(QStringLiteral("name"));
            if (name.endsWith(QLatin1String(".png")))
                return StandinResponse::bytes(200, "image/png", receiptPng(s->fileRevision));
            const int pages = std::clamp(name.section(QLatin1Char('-'), 0, 0).toInt(), 1, 20);
            QString title = name.section(QLatin1Char('-'), 1);
            title.chop(title.endsWith(QLatin1String(".pdf")) ? 4 : 0);
            return StandinResponse::bytes(200, "application/pdf", standinGeneratedPdf(pages, title.toLatin1()));
        },
        StandinAccess::Public);
    return s;
}

} // namespace pv
