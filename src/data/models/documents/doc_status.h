#pragma once

#include <QRgb>
#include <QString>

namespace pv {

// The display status of a document: translated label, chip colour and key
// ("paid", "overdue", "sent", "created", "partial_paid", "cancelled" or
// another server key). Built by the document status functions only.
struct DocStatus
{
    QString label;
    QRgb color = 0;
    QString key;

    bool isOverdue() const { return key == QStringLiteral("overdue"); }
};

} // namespace pv
