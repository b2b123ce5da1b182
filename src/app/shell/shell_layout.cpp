#include "app/shell/shell_layout.h"

#include "theme/pv_breakpoint.h"

#include <QStringList>

namespace pv {

ShellLayout ShellLayout::forWidth(int width)
{
    ShellLayout layout;
    if (PvBreakpoint::forWidth(width) == PvBreakpoint::mobile) {
        layout.frame = Frame::phone;
        return layout;
    }
    layout.overlay = width < kOverlayBelow;
    layout.narrow = width < kNarrowBelow;
    return layout;
}

bool ShellLayout::isTopLevel(const QString &location)
{
    static const QStringList exact{QStringLiteral("/splash"),         QStringLiteral("/locked"),
                                   QStringLiteral("/welcome"),        QStringLiteral("/pin-setup"),
                                   QStringLiteral("/login"),          QStringLiteral("/register"),
                                   QStringLiteral("/forgot-password"), QStringLiteral("/registration/quiz"),
                                   QStringLiteral("/two-factor-challenge"), QStringLiteral("/email/verify"),
                                   QStringLiteral("/my-space"),       QStringLiteral("/onboarding"),
                                   QStringLiteral("/authorize"),      QStringLiteral("/demo"),
                                   QStringLiteral("/")};
    const QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    return exact.contains(path) || path.startsWith(QLatin1String("/reset-password/"))
           || path.startsWith(QLatin1String("/onboarding/legal/"));
}

int ShellLayout::slotWidth(bool expanded) const
{
    if (frame == Frame::phone)
        return 0;
    if (overlay)
        return kSidebarCollapsed;
    return expanded ? kSidebarExpanded : kSidebarCollapsed;
}

} // namespace pv
