#include "standin_print_merge_routes.h"

#include "standin_document_action_routes.h"
#include "standin_server.h"

namespace pv {
namespace {

StandinResponse refusal(int status, const char *message)
{
    return StandinResponse::json(status, Json{{"success", false}, {"message", message}});
}

} // namespace

std::shared_ptr<StandinPrintMerge> standinInstallPrintMergeRoutes(StandinServer &server)
{
    auto state = std::make_shared<StandinPrintMerge>();
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge"), [state](const StandinRequest &) {
        if (state->routeStatus != 0)
            return refusal(state->routeStatus, "Route inconnue.");
        const QString job = QStringLiteral("pm-%1").arg(state->nextJob++);
        state->jobs[job];
        return StandinResponse::json(200, Json{{"data", Json{{"job", job.toStdString()}}}});
    });
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge/{job}/part"),
                    [state](const StandinRequest &request) {
                        const QString job = request.param(QStringLiteral("job"));
                        const auto found = state->jobs.find(job);
                        if (found == state->jobs.end())
                            return refusal(404, "Travail introuvable.");
                        if (state->partStatus != 200)
                            return refusal(state->partStatus, "Partie refusée.");
                        bool ok = false;
                        qint64 index = -1;
                        QByteArray file;
                        for (const StandinPart &part : request.parts) {
                            if (part.name == u"index" && !part.hasFileName)
                                index = QString::fromUtf8(part.body).toLongLong(&ok);
                            if (part.name == u"file" && part.hasFileName)
                                file = part.body;
                        }
                        if (!ok || index < 0 || !file.startsWith("%PDF-"))
                            return refusal(422, "Partie invalide.");
                        found->second[index] = file;
                        return StandinResponse::json(200, Json{{"success", true}});
                    });
    server.addRoute("POST", QStringLiteral("/document-actions/print-merge/{job}/finish"),
                    [state](const StandinRequest &request) {
                        const QString job = request.param(QStringLiteral("job"));
                        const auto found = state->jobs.find(job);
                        if (found == state->jobs.end() || found->second.empty())
                            return refusal(404, "Travail introuvable.");
                        std::vector<qint64> order;
                        for (const auto &entry : found->second)
                            order.push_back(entry.first);
                        state->merged[job] = order;
                        return StandinResponse::bytes(200, "application/pdf",
                                                      standinGeneratedPdf(int(order.size()), "Fusion"));
                    });
    server.addRoute("DELETE", QStringLiteral("/document-actions/print-merge/{job}"),
                    [state](const StandinRequest &request) {
                        const QString job = request.param(QStringLiteral("job"));
                        state->jobs.erase(job);
                        state->deleted.insert(job);
                        return StandinResponse::json(200, Json{{"success", true}});
                    });
    return state;
}

} // namespace pv
