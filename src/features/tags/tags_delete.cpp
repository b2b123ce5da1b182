#include "features/tags/tags_delete.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/tags_repository.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"

#include <QPointer>
#include <QWidget>

namespace pv::tags {

QString tagDeleteMessage(const QString &name)
{
    return pv::tr(QStringLiteral("Êtes-vous sûr de vouloir supprimer le tag \":name\" ?")).replace(QStringLiteral(":name"), name)
           + QLatin1Char('\n')
           + pv::tr(QStringLiteral("La suppression de ce tag le retirera de tous les éléments associés. Cette action est irréversible."));
}

QCoro::Task<bool> confirmAndDeleteTags(QWidget *context, TagsRepository &repository, QString message,
                                       QList<qint64> ids, bool bulk)
{
    QPointer<QWidget> self(context);
    PvConfirmOptions confirm;
    confirm.message = message;
    confirm.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    confirm.danger = true;
    confirm.type = PvConfirmType::danger;
    auto asking = showPvConfirm(context, PV_TR_NOOP(QStringLiteral("Confirmer la suppression")), confirm);
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return false;
    std::exception_ptr failure;
    ApiAck ack;
    try {
        if (!bulk && ids.size() == 1) {
            auto pending = repository.remove(ids.first());
            ack = co_await std::move(pending);
        } else {
            auto pending = repository.bulkDelete(ids);
            ack = co_await std::move(pending);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        opsReportError(self, failure);
        co_return false;
    }
    // An answer that says it failed is a failure, whatever its status.
    if (!ack.success) {
        pvErrorToast(self, ack.message.isEmpty() ? pv::tr(QStringLiteral("Une erreur est survenue. Réessayez.")) : ack.message);
        co_return false;
    }
    co_return true;
}

} // namespace pv::tags
