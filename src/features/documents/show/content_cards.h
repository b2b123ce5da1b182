#pragma once

#include "features/documents/show/show_card.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {
struct DocumentDetail;
struct DocumentLine;
} // namespace pv

namespace pv::documents {

class DocumentTypeMeta;

// A quantity or a rate: "3", "1,5" (shortest text that reads back the same).
QString plainNumberText(double value);
// The net amount of a line: quantity rounded to cents first, the discount
// clamped to 0..100 %, each step rounded commercially.
double lineNet(const DocumentLine &line);

// One event of a document's activity.
struct ActivityEvent
{
    std::optional<QDateTime> at;
    PvIconData icon;
    QColor colour;
    QString title;  // translated
    QString detail; // shown as it stands
};
// Issue, e-mails, payments and Peppol, the most recent first (undated first),
// at most 8.
QList<ActivityEvent> activityEvents(const DocumentDetail &detail, const DocumentTypeMeta &type);
// How many reminders went out ("reminder_count", else "reminders_count").
int reminderCount(const DocumentDetail &detail);
// The internal note of the record, trimmed; none when empty.
std::optional<QString> internalNote(const DocumentDetail &detail);

QWidget *makeLinesCard(const DocumentDetail &detail, CardMemory memory = {});
QWidget *makeNotesCard(const DocumentDetail &detail, CardMemory memory = {});
QWidget *makeActivityCard(const DocumentDetail &detail, const DocumentTypeMeta &type, CardMemory memory = {});

} // namespace pv::documents
