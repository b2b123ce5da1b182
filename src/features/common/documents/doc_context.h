#pragma once

#include <QMargins>
#include <QString>

#include <exception>
#include <optional>

class QWidget;

namespace pv {

class AppSession;
class Repositories;

// What the document screens read from the place they are shown in.

// The repositories provided above `context`; nullptr when none is alive.
Repositories *reposOf(const QWidget *context);
// The session provided above `context`; nullptr when there is none.
AppSession *sessionOf(const QWidget *context);

// The reaction of the document screens to a failed operation: a 401 ends the
// session without a toast; otherwise an error toast with the server's
// message, or `fallback`, or a generic message.
void reportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback = std::nullopt);

// Padding of a document page (left, top, right, bottom) for the window's width.
QMargins pagePaddingForWidth(qreal width, qreal shellTop24, qreal shellTop16, qreal safeAreaTop);
QMargins pagePadding(const QWidget *context);

} // namespace pv
