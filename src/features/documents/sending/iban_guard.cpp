#include "features/documents/sending/iban_guard.h"

#include "core/api/api_client.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/repositories/repositories.h"
#include "features/common/shell/shell_refresh.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "core/async/detach.h"
#include "ui/components/toast.h"

#include <QPointer>

namespace pv::documents {

IbanGuard::ManualForm IbanGuard::manualForm;

namespace {
const ProcessReset manualFormReset("IbanGuard::manualForm", [] { IbanGuard::manualForm = nullptr; });
const ProcessReset ibanGuardReset(
    "IbanGuard::blocked", [] { IbanGuard::instance().reset(); }, ProcessState::Lifetime::session);
} // namespace

IbanGuard &IbanGuard::instance()
{
    static IbanGuard *guard = new IbanGuard();
    return *guard;
}

void IbanGuard::setBlocked(bool blocked)
{
    if (blocked == _blocked)
        return;
    _blocked = blocked;
    emit changed();
}

QCoro::Task<void> IbanGuard::refresh(ApiClient &client)
{
    const quint64 generation = _generation;
    Json answer;
    try {
        auto pending = client.get(QString::fromUtf8("/shop/bank-accounts"));
        answer = co_await std::move(pending);
    } catch (...) {
        co_return;
    }
    // A reset since the request left means another user or company.
    if (generation != _generation)
        co_return;
    if (answer.is_object() && answer.contains("sales_send_blocked") && answer["sales_send_blocked"].is_boolean())
        setBlocked(answer["sales_send_blocked"].get<bool>());
}

void IbanGuard::followShell()
{
    if (_followsShell)
        return;
    _followsShell = true;
    connect(&ShellRefresh::instance(), &ShellRefresh::refreshing, this, [this] {
        Repositories *repositories = Repositories::of(nullptr);
        if (repositories)
            detach(refresh(repositories->api), QString::fromUtf8("IbanGuard::refresh"));
    });
}

void IbanGuard::reset()
{
    ++_generation;
    setBlocked(false);
}

bool IbanGuard::blocks(const DocumentActionTarget &target) const { return target.type && blocksType(*target.type); }

bool IbanGuard::blocksType(const DocumentTypeMeta &type) const { return _blocked && appliesToType(type); }

bool IbanGuard::appliesToType(const DocumentTypeMeta &type) { return type.id() == 2 || type.id() == 5; }

QString IbanGuard::tooltip()
{
    return pv::tr(QString::fromUtf8("Connectez votre banque pour pouvoir envoyer vos factures"));
}

QString IbanGuard::bannerText()
{
    return pv::tr(QString::fromUtf8("Compte bancaire manquant : connectez votre banque pour envoyer ce document"));
}

QCoro::Task<bool> IbanGuard::openAddModal(QWidget *context)
{
    QPointer<QWidget> alive(context);
    AppSession *session = sessionOf(context);
    QPointer<ApiClient> client = session ? &session->api() : nullptr;
    IbanGuard &guard = instance();
    if (manualForm) {
        auto manualFormTask = manualForm(context);
        const bool saved = co_await std::move(manualFormTask);
        if (!alive || !saved)
            co_return false;
        guard.setBlocked(false);
        if (client)
            detach(guard.refresh(*client), QString::fromUtf8("IbanGuard::refresh"));
        PvToast::show(alive,
                      pv::tr(QString::fromUtf8("Compte bancaire ajouté. L'envoi de vos factures est débloqué.")));
        co_return true;
    }
    // Nothing chosen: the flag is read again and decides.
    if (client) {
        auto refreshTask = guard.refresh(*client);
        co_await std::move(refreshTask);
    }
    co_return !guard.blocked();
}

} // namespace pv::documents
