#include "features/documents/payments/payment_removal.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/payments/payment_rules.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QPointer>

namespace pv::documents {

namespace {

constexpr PvIconData kRemoveUnlink{0xF127, PvIconData::Font::faSolid};
constexpr PvIconData kRemoveTrash{0xF2ED, PvIconData::Font::faRegular};

} // namespace

QCoro::Task<std::optional<ApiAck>> confirmAndRemovePayment(QWidget *context, Transaction payment)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return std::nullopt;
    const bool linked = paymentIsBankLinked(payment);
    PvConfirmOptions o;
    o.type = PvConfirmType::danger;
    o.danger = true;
    o.message = linked ? PV_TR_NOOP(QStringLiteral("Délier ce virement de la facture ? Le mouvement bancaire retournera dans les "
                                        "transactions à rapprocher."))
                       : PV_TR_NOOP(QStringLiteral("Supprimer ce paiement ?"));
    o.confirmLabel = linked ? PV_TR_NOOP(QStringLiteral("Délier")) : PV_TR_NOOP(QStringLiteral("Supprimer"));
    o.icon = linked ? kRemoveUnlink : kRemoveTrash;
    auto asking = showPvConfirm(context, linked ? PV_TR_NOOP(QStringLiteral("Délier le virement")) : PV_TR_NOOP(QStringLiteral("Supprimer le paiement")), o);
    const std::optional<bool> yes = co_await std::move(asking);
    if (!yes || !*yes || !alive)
        co_return std::nullopt;
    try {
        auto deleting = repos->documents->deletePayment(payment.id);
        const ApiAck answer = co_await std::move(deleting);
        if (!alive)
            co_return std::nullopt;
        if (!answer.success) {
            PvToast::show(alive,
                          answer.message.isEmpty() ? pv::tr(QStringLiteral("Le paiement n'a pas pu être supprimé.")) : answer.message,
                          {.type = PvToastType::error});
            co_return std::nullopt;
        }
        PvToast::show(alive, linked ? pv::tr(QStringLiteral("Virement délié de la facture")) : pv::tr(QStringLiteral("Paiement supprimé")),
                      {.type = PvToastType::success});
        co_return answer;
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception());
    }
    co_return std::nullopt;
}

PaymentRemoveButton::PaymentRemoveButton(const Transaction &payment, bool busy, std::function<void()> onRemove,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentRemoveButton"));
    setFixedSize(44, 44);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    if (busy) {
        h->addWidget(new PvSpinner(18), 0, Qt::AlignCenter);
        return;
    }
    const bool linked = paymentIsBankLinked(payment);
    _removable = paymentCanRemove(payment);
    const QString tip = !_removable ? PV_TR_NOOP(QStringLiteral("Paiement verrouillé (déclaration TVA, Peppol, plan de paiement ou crédit)."))
                        : linked    ? PV_TR_NOOP(QStringLiteral("Délier ce virement"))
                                    : PV_TR_NOOP(QStringLiteral("Supprimer ce paiement"));
    _tooltip = pv::tr(tip);
    PvIconButtonOptions o;
    o.size = 44;
    o.iconSize = 15;
    o.tooltip = tip;
    if (_removable) {
        const PvTheme &t = PvTheme::of(this);
        o.color = payments_style::danger(t);
        o.hoverColor = payments_style::dangerHover(t);
    }
    auto *button = new PvIconButton(linked ? kRemoveUnlink : kRemoveTrash, _removable ? std::move(onRemove) : std::function<void()>(), o);
    button->setEnabled(_removable);
    h->addWidget(button);
}

} // namespace pv::documents
