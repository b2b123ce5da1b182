#include "features/documents/payments/payment_dialog.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/payments/payment_form_body.h"
#include "theme/pv_breakpoint.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"

#include <QPointer>
#include <memory>

namespace pv::documents {

namespace {

constexpr PvIconData kDialogBanknote{0xF53A, PvIconData::Font::faSolid};

QString payTitleFor(double remaining)
{
    return remaining > kPaymentCent ? pv::tr(QStringLiteral("Ajouter un paiement")) : pv::tr(QStringLiteral("Paiements"));
}

std::optional<bool> payAnswerOf(const std::optional<QVariant> &closed)
{
    if (!closed || !closed->isValid())
        return std::nullopt;
    return closed->toBool();
}

// Keeps the title of the dialog or sheet holding `body` in step with what
// remains due once a removal changed it. The title is found by its text in
// the nearest overlay panel around the body.
void followTitle(PaymentFormBody *body, QString shown, QString prefix)
{
    QPointer<PaymentFormBody> alive(body);
    auto current = std::make_shared<QString>(std::move(shown));
    body->onTotalsChanged = [alive, current, prefix] {
        if (!alive)
            return;
        const QString next = prefix + payTitleFor(alive->remaining());
        if (next == *current)
            return;
        for (QWidget *w = alive->parentWidget(); w; w = w->parentWidget()) {
            if (!qobject_cast<PvBottomSheet *>(w) && !qobject_cast<PvModalPanel *>(w))
                continue;
            for (PvLabel *label : w->findChildren<PvLabel *>()) {
                if (label->text() == *current) {
                    label->setText(next);
                    break;
                }
            }
            break;
        }
        *current = next;
    };
}

} // namespace

QCoro::Task<std::optional<bool>> showPaymentModal(QWidget *context, PaymentDocument doc)
{
    if (!context)
        co_return std::nullopt;
    if (PvBreakpoint::of(context) == PvBreakpoint::mobile) {
        auto sheet = showMobilePaymentSheet(context, std::move(doc));
        co_return co_await std::move(sheet);
    }
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return std::nullopt;
    PvModalOptions o;
    o.title = doc.number + QStringLiteral(" - ") + payTitleFor(doc.remaining);
    o.icon = kDialogBanknote;
    o.size = PvModalSize::xl;
    o.padding = QMargins(24, 16, 24, 24);
    const QString prefix = doc.number + QStringLiteral(" - ");
    auto *body = new PaymentFormBody(*repos, std::move(doc), false);
    followTitle(body, o.title, prefix);
    o.footer = body->footer();
    auto opening = showPvModal(context, body, o);
    co_return payAnswerOf(co_await std::move(opening));
}

QCoro::Task<std::optional<bool>> showMobilePaymentSheet(QWidget *context, PaymentDocument doc)
{
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return std::nullopt;
    PvBottomSheetOptions o;
    o.title = payTitleFor(doc.remaining);
    o.subtitle = doc.number;
    o.icon = kDialogBanknote;
    o.maxHeightFactor = 0.94;
    auto *body = new PaymentFormBody(*repos, std::move(doc), true);
    followTitle(body, o.title, QString());
    o.footer = body->footer();
    auto opening = showPvBottomSheet(context, body, o);
    co_return payAnswerOf(co_await std::move(opening));
}

PaymentDocument paymentDocumentOf(const DocumentActionTarget &target, std::optional<QString> preselectSlug)
{
    PaymentDocument doc;
    doc.documentId = target.id;
    doc.number = target.number;
    doc.isCreditNote = target.typeId() == 5;
    doc.isPurchase = target.typeId() == 7;
    doc.total = target.total;
    doc.remaining = target.remaining;
    doc.paid = target.total - target.remaining;
    if (target.date)
        doc.documentDate = target.date->toLocalTime().date();
    doc.preselectSlug = std::move(preselectSlug);
    return doc;
}

void installPaymentDialog()
{
    DocumentActionHooks::paymentDialog = [](QWidget *context, const DocumentActionTarget &target,
                                            std::optional<QString> preselect) -> QCoro::Task<bool> {
        return [](QWidget *at, PaymentDocument doc) -> QCoro::Task<bool> {
            auto opening = showPaymentModal(at, std::move(doc));
            const std::optional<bool> answer = co_await std::move(opening);
            co_return answer.value_or(false);
        }(context, paymentDocumentOf(target, std::move(preselect)));
    };
}

} // namespace pv::documents
