#include "features/common/documents/doc_context.h"

#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/documents_style.h"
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
    using namespace documents_style;
    const auto top = [](qreal v) { return static_cast<int>(std::lround(v)); };
    if (width >= PvBreakpoint::desktopMin)
        return QMargins(pagePaddingWide, top(shellTop24), pagePaddingWide, pagePaddingWide);
    if (width >= PvBreakpoint::tabletMin)
        return QMargins(pagePaddingTablet, top(shellTop16), pagePaddingTablet, pagePaddingTablet);
    return QMargins(pagePaddingPhone, top(safeAreaTop + pageTopNudgePhone), pagePaddingPhone, pagePaddingPhone);
}

QMargins pagePadding(const QWidget *context)
{
    const qreal width = context ? context->window()->width() : 0;
    // A desktop window has no safe area above it.
    return pagePaddingForWidth(width, PvShellFrame::top(context, documents_style::pagePaddingWide),
                               PvShellFrame::top(context, documents_style::pagePaddingTablet), 0);
}

} // namespace pv
