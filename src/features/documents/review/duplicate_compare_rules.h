#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace pv::documents {

// Labels of the duplicate analysis: reasons and levels, translated.
QString duplicateReasonLabel(const QString &key);
QString duplicateLevelLabel(const QString &level);
QColor duplicateLevelColor(const QString &level);

// How one compared document is shown: its origin and its status flags.
QString duplicateSourceLabel(const Json &doc);
QString duplicateStatusText(const Json &doc);

// The document to keep unless the user chooses: a locked one, else the older
// one, else this one. None when this document has no id.
std::optional<qint64> duplicateDefaultKeep(const Json &self, const Json *other);

// One row of a compared card: label, this document's value, and whether it
// matches the other document (none: not compared).
struct DuplicateCompareRow
{
    QString label; // French source text
    QString value;
    std::optional<bool> same;
};
std::vector<DuplicateCompareRow> duplicateCompareRows(const Json &doc, const Json &other);

} // namespace pv::documents
