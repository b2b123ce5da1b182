#pragma once

#include "features/documents/show/show_card.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace pv {
struct DocumentDetail;
}

namespace pv::documents {

struct DocumentActionTarget;

// What the payments card derives from a document on each build.
struct PaymentFigures
{
    bool overdue = false;
    bool settled = false;
    double progress = 0; // 0 .. 1
    bool payable = false;
    std::optional<QString> dueLabel; // translated
    std::optional<int> dueDays;      // days from today to the due day

    static PaymentFigures of(const DocumentDetail &detail, const DocumentActionTarget &target, QDate today);
};

// "Échéance et paiements": due date, paid share, the figures, the buttons that
// record a payment and the payments, each with its undo.
QWidget *makePaymentsCard(QWidget *context, const DocumentDetail &detail, const DocumentActionTarget &target,
                          std::function<void()> onChanged, CardMemory memory = {}, bool collapsible = true);

} // namespace pv::documents
