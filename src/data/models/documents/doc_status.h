#pragma once

#include <QRgb>
#include <QString>
#include <optional>

namespace pv {

// The tone of a document status chip; the theme gives each its colour.
enum class DocStatusTone { paid, overdue, sent, created, partial, neutral };

// The display status of a document: translated label, chip tone and key
// ("paid", "overdue", "sent", "created", "partial_paid", "cancelled" or
// another server key). Built by the document status functions only.
struct DocStatus
{
    QString label;
    DocStatusTone tone = DocStatusTone::neutral;
    QString key;
    // The chip colour the server sent for a key without a tone of its own.
    std::optional<QRgb> serverColor;

    bool isOverdue() const { return key == QStringLiteral("overdue"); }
};

} // namespace pv
