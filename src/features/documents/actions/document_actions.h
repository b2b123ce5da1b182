#pragma once

#include "ui/components/popover.h"

#include <QString>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;
struct DocumentMenuRow;
struct ConversionOption;

// Entry points of screens that are not part of this feature yet. Each has an
// inert default: nothing opens and the action answers false.
struct DocumentActionHooks
{
    // The payment dialog: true when a payment was recorded.
    static std::function<QCoro::Task<bool>(QWidget *, const DocumentActionTarget &, std::optional<QString> preselect)>
        paymentDialog;
    // Quick payment of the balance today (refreshes through `onChanged` itself).
    static std::function<void(QWidget *, const DocumentActionTarget &, std::function<void()> onChanged)> quickMarkPaid;
    // Delivery flows ("deliver", "invoice-notes", "invoice-note", "cancel-note"): true on a change.
    static std::function<QCoro::Task<bool>(QWidget *, const DocumentActionTarget &, QString flow)> delivery;
    // Router: goes to a path of the application.
    static std::function<void(QWidget *, QString path)> navigate;
    // After-sales ticket creation.
    static std::function<void(QWidget *, const DocumentActionTarget &)> afterSales;
    // Whether the after-sales service is on for the company.
    static std::function<bool()> afterSalesEnabled;
};

// The operations behind a document's action menu. Each answers whether
// something changed (the caller reloads on true) and reports its outcome with
// one toast.
class DocumentActions
{
public:
    DocumentActions() = delete;

    // Why the server-bound actions are unavailable (French source text), or none.
    static std::optional<QString> networkLockReason(const DocumentActionTarget &target);
    // Shows the lock as an info toast; false when there is one.
    static bool networkOk(QWidget *context, const DocumentActionTarget &target);

    static PvMenuEntries menuEntries(QWidget *context, const DocumentActionTarget &target,
                                     std::function<void()> onChanged, bool includeView = true);
    // Runs the entry's action (menu and actions sheet alike).
    static QCoro::Task<bool> runRow(QWidget *context, DocumentActionTarget target, DocumentMenuRow row);

    static QCoro::Task<bool> toggleSubmitted(QWidget *context, DocumentActionTarget target);
    static QCoro::Task<bool> remove(QWidget *context, DocumentActionTarget target);
    static QCoro::Task<bool> restore(QWidget *context, DocumentActionTarget target);
    // "approve", "merge" or "reject".
    static QCoro::Task<bool> duplicateDecision(QWidget *context, DocumentActionTarget target, QString decision);
    // "mark-sent", "cancel", "credit-note".
    static QCoro::Task<bool> listAction(QWidget *context, DocumentActionTarget target, QString action);
    static QCoro::Task<bool> convert(QWidget *context, DocumentActionTarget target, ConversionOption option);
    static QCoro::Task<bool> markAsPaid(QWidget *context, DocumentActionTarget target);
    static QCoro::Task<bool> addPayment(QWidget *context, DocumentActionTarget target,
                                        std::optional<QString> preselectSlug = std::nullopt);
    static void duplicate(QWidget *context, const DocumentActionTarget &target);
    static QCoro::Task<void> downloadPdf(QWidget *context, DocumentActionTarget target);
    static QCoro::Task<bool> sendPeppol(QWidget *context, DocumentActionTarget target);
    static QCoro::Task<bool> sendEmail(QWidget *context, DocumentActionTarget target);
};

} // namespace pv::documents
