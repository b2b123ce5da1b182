#include "features/documents/lists/document_list_actions.h"

#include "core/api/api_exception.h"
#include "features/documents/pdf/document_pdf.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/ledger/mark_paid.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QPointer>
#include <QStringList>

namespace pv::documents {

QString DocumentListActions::warningsText(const Json &answer)
{
    QStringList parts;
    const Json *list = nullptr;
    if (answer.is_object() && answer.contains("warnings"))
        list = &answer["warnings"];
    else if (answer.is_object() && answer.contains("data") && answer["data"].is_object() &&
             answer["data"].contains("warnings"))
        list = &answer["data"]["warnings"];
    if (!list || !list->is_array())
        return {};
    for (const Json &item : *list) {
        QString text;
        if (item.is_string())
            text = QString::fromStdString(item.get<std::string>());
        else if (item.is_object() && item.contains("message") && item["message"].is_string())
            text = QString::fromStdString(item["message"].get<std::string>());
        text = text.trimmed();
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(QString::fromUtf8(" · "));
}

void DocumentListActions::fail(QWidget *context, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 404 || e.statusCode() == 405) {
            PvToast::show(
                context,
                pv::tr(QString::fromUtf8("Action indisponible pour le moment : le serveur n'a pas encore reçu la "
                                         "mise à jour.")),
                {.type = PvToastType::error});
            return;
        }
    } catch (...) {
    }
    reportError(context, error);
}

QCoro::Task<bool> DocumentListActions::run(QWidget *context, const DocumentActionTarget &target, QString action,
                                           QString confirmLabel, QString message, QString title, RunOptions options)
{
    return runById(context, target.id, std::move(action), std::move(confirmLabel), std::move(message), std::move(title),
                   std::move(options));
}

QCoro::Task<bool> DocumentListActions::runById(QWidget *context, qint64 id, QString action, QString confirmLabel,
                                               QString message, QString title, RunOptions options)
{
    QPointer<QWidget> alive(context);
    PvConfirmOptions asked;
    asked.message = message;
    asked.confirmLabel = confirmLabel;
    asked.danger = options.danger;
    auto showPvConfirmTask = showPvConfirm(context, title, asked);
    const std::optional<bool> confirmed = co_await std::move(showPvConfirmTask);
    if (!alive || confirmed != std::optional<bool>(true))
        co_return false;
    Repositories *repos = reposOf(alive);
    if (!repos)
        co_return false;
    try {
        auto pending = repos->documents->listAction(id, action, options.payload);
        const ApiAck ack = co_await std::move(pending);
        if (!alive)
            co_return false;
        std::optional<QString> text;
        if (action == u"mark-paid") {
            double amount = 0;
            QString date;
            const Json &raw = ack.raw;
            const Json &data = raw.contains("data") && raw["data"].is_object() ? raw["data"] : raw;
            for (const Json *map : {&raw, &data}) {
                if (map->contains("settled") && (*map)["settled"].is_number())
                    amount = (*map)["settled"].get<double>();
                if (map->contains("settled_date") && (*map)["settled_date"].is_string())
                    date = QString::fromStdString((*map)["settled_date"].get<std::string>());
            }
            text = settledMessage(amount, date);
        }
        if (!text)
            text = !ack.message.isEmpty() ? ack.message
                   : ack.success          ? pv::tr(QString::fromUtf8("Action effectuée."))
                                          : pv::tr(QString::fromUtf8("L'action a échoué."));
        PvToast::show(alive, *text, {.type = ack.success ? PvToastType::success : PvToastType::error});
        if (action == u"convert" && ack.success) {
            const QString warnings = warningsText(ack.raw);
            if (!warnings.isEmpty())
                PvToast::show(alive, warnings, {.type = PvToastType::warning});
        }
        co_return ack.success;
    } catch (const ApiException &error) {
        if (!alive)
            co_return false;
        if (action == u"mark-paid" && error.statusCode() == 422)
            PvToast::show(alive, markPaidErrorMessage(std::current_exception()), {.type = PvToastType::error});
        else
            fail(alive, std::current_exception());
    } catch (...) {
        if (alive)
            fail(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentListActions::exportXml(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return false;
    const qint64 id = target.id;
    Fetch fetch = [repos, id]() { return repos->documents->exportXml(id); };
    const QString name = target.number.isEmpty() ? QString::fromUtf8("document-%1").arg(target.id) : target.number;
    auto saving = _save(context, std::move(fetch), safePdfFileName(name, QStringLiteral("document"), QStringLiteral(".xml")),
                        QStringLiteral("application/xml"), {});
    co_await std::move(saving);
    co_return false;
}

} // namespace pv::documents
