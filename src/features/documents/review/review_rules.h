#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace pv::documents {

// The file an imported document was read from, as the review data gives it.
bool reviewFileRotatable(const std::optional<Json> &sourceFile);
bool reviewFileIsImage(const std::optional<Json> &sourceFile);

// Title bar texts of the review drawer (translated).
QString reviewDrawerTitle(bool quickEdit, const QString &number);
QString reviewDrawerSubtitle(bool quickEdit, bool customer, const std::optional<QString> &source);
QString reviewBadgeText(bool awaitingReview, qint64 remaining);
// "{k} / {n} à revoir" or "{n} à revoir"; empty when nothing remains.
QString reviewQueueLabel(std::optional<qint64> position, qint64 remaining);
QString reviewNextToast(qint64 remaining);
QString reviewEndToast(int validatedCount);

// The review queue's neighbour in `direction` (-1 previous, +1 next), when it
// exists and is not the document shown.
std::optional<qint64> reviewNeighbor(const Json &queue, int direction, qint64 currentId);

// The editor's width beside the preview in a drawer `drawerWidth` wide; the
// preview sits beside it from 980 pixels, above it below that.
int reviewEditorWidth(int drawerWidth);
constexpr int kReviewSideBySideMin = 980;
// Narrower windows, or phones, show the drawer as a full page.
constexpr int kReviewDrawerMinWidth = 700;

} // namespace pv::documents
