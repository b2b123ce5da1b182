#pragma once

#include <QString>

namespace pv {

// The frame's layout for a window width: which frame, and how the sidebar
// slot sits in the desktop frame.
struct ShellLayout
{
    enum class Frame { desktop, phone };

    static constexpr int kTopStrip = 28;          // the window's title bar strip
    static constexpr int kSidebarExpanded = 266;
    static constexpr int kSidebarCollapsed = 90;  // also the overlay placeholder
    static constexpr int kOverlayBelow = 1024;
    static constexpr int kNarrowBelow = 1200;

    Frame frame = Frame::desktop;
    bool narrow = false;
    bool overlay = false;

    static ShellLayout forWidth(int width);
    // The pages drawn on their own, outside the frame (splash, lock, sign-in
    // family, onboarding, employee space, demo launcher).
    static bool isTopLevel(const QString &location);
    // The width the sidebar takes in the row: the placeholder in the overlay
    // layout, else the sidebar open or collapsed.
    int slotWidth(bool expanded) const;
};

} // namespace pv
