#pragma once

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"

#include <QColor>
#include <QEasingCurve>
#include <QWidget>

namespace pv::documents::review {

// Material glyphs of the review drawer and the duplicate comparison.
constexpr char32_t kIconCheckCircle = 0xE86C;
constexpr char32_t kIconCheck = 0xE5CA;
constexpr char32_t kIconCopy = 0xE14D;
constexpr char32_t kIconRepeat = 0xE040;
constexpr char32_t kIconReceipt = 0xE8B0;
constexpr char32_t kIconFile = 0xE873;
constexpr char32_t kIconVisibility = 0xE8F4;
constexpr char32_t kIconOpen = 0xE89E;
constexpr char32_t kIconUndo = 0xE166;
constexpr char32_t kIconDoneAll = 0xE877;
constexpr char32_t kIconMerge = 0xE0B3;
constexpr char32_t kIconRotateLeft = 0xE419;
constexpr char32_t kIconRotateRight = 0xE41A;
constexpr char32_t kIconZoomIn = 0xE8FF;
constexpr char32_t kIconZoomOut = 0xE900;
constexpr char32_t kIconFitWidth = 0xE8D4;
constexpr char32_t kIconFitPage = 0xE5D0;
constexpr char32_t kIconClose = 0xE5CD;
constexpr char32_t kIconPrev = 0xE5CB;
constexpr char32_t kIconNext = 0xE5CC;
constexpr char32_t kIconWarning = 0xE002;
constexpr char32_t kIconEdit = 0xE3C9;
constexpr char32_t kIconList = 0xE896;
constexpr char32_t kIconPdf = 0xE415;
constexpr char32_t kIconEditNote = 0xE745;
constexpr char32_t kIconTurn = 0xE863;

// Sizes.
constexpr int kScoreRing = 64;
constexpr int kSideBySideMin = 640;
constexpr qreal kKeepPillHalf = 9;
constexpr int kTitleTile = 38;
constexpr int kMiniPreviewHeight = 230;
constexpr int kBankHeight = 180;
constexpr int kPhoneBankHeight = 150;
constexpr int kToolSize = 30;
constexpr int kTurnMs = 200;
constexpr int kEnterMs = 340;
constexpr int kLeaveMs = 260;
constexpr int kPhoneToolSize = 28;

// The curve of the picture's turn and of the rotation bar: Cubic(0.22, 1, 0.36, 1).
inline const QEasingCurve &settleCurve()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.22, 1.0), QPointF(0.36, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

// The fixed colours the comparison and the drawer give their marks.
inline QColor keepColor() { return QColor::fromRgba(PvFixed::teal600); }
inline QColor onTeal() { return QColor::fromRgba(PvFixed::white); }
inline QColor differentColor() { return QColor::fromRgba(PvFixed::amber700); }
inline QColor natureTile() { return QColor::fromRgba(PvFixed::amber600); }
inline QColor fileTile() { return QColor::fromRgba(PvFixed::indigo500); }
inline QColor turnedFrame() { return QColor::fromRgba(PvFixed::amber500); }
inline QColor positiveColor(const QWidget *w)
{
    return pvBadgeTone(PvBadgeVariant::success, PvTheme::of(w).isDark).strong;
}

} // namespace pv::documents::review
