#include "features/common/documents/doc_context.h"

#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/repositories.h"
#include "theme/pv_breakpoint.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/ops/ops_shared.h"

#include <QWidget>

#include <cmath>

namespace pv {

Repositories *reposOf(const QWidget *context) { return Repositories::of(context); }

AppSession *sessionOf(const QWidget *context) { return AppSession::of(context); }

void reportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback)
{
    pvReportError(context, std::move(error), fallback,
                  PV_TR_NOOP(QStringLiteral("Une erreur est survenue. Veuillez réessayer.")));
}

QMargins pagePaddingForWidth(qreal width, qreal shellTop24, qreal shellTop16, qreal safeAreaTop)
{
    const auto top = [](qreal v) { return static_cast<int>(std::lround(v)); };
    if (width >= PvBreakpoint::desktopMin)
        return QMargins(24, top(shellTop24), 24, 24);
    if (width >= PvBreakpoint::tabletMin)
        return QMargins(16, top(shellTop16), 16, 16);
    return QMargins(8, top(safeAreaTop + 4), 8, 8);
}

QMargins pagePadding(const QWidget *context)
{
    const qreal width = context ? context->window()->width() : 0;
    // A desktop window has no safe area above it.
    return pagePaddingForWidth(width, PvShellFrame::top(context, 24), PvShellFrame::top(context, 16), 0);
}

} // namespace pv
