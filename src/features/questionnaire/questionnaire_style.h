#pragma once

#include "theme/auth_tone.h"
#include "theme/pv_fixed_colors.h"

#include <QColor>
#include <QString>

namespace pv::questionnaire {

// The questionnaire is drawn on the violet authentication backdrop in both
// themes: its colours are fixed, whites come from AuthTone.
struct QuizStyle
{
    static QColor violet() { return QColor::fromRgba(PvFixed::violet600); }
    static QColor lightViolet() { return QColor::fromRgba(PvFixed::violet500).lighter(125); }
    static QColor indigo() { return QColor::fromRgba(PvFixed::indigo600); }
    static QColor error() { return QColor::fromRgba(PvFixed::red500); }
    static QColor errorInk() { return AuthTone::errorInk(); }
    static QColor success() { return QColor::fromRgba(PvFixed::green600); }
    static QColor warning() { return QColor::fromRgba(PvFixed::amber400); }
    static QColor page() { return AuthTone::base(); }
    // "rgba(r,g,b,a)" for style sheets.
    static QString css(const QColor &color)
    {
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.alpha());
    }
    static QColor withAlpha(QColor color, qreal opacity)
    {
        color.setAlphaF(opacity);
        return color;
    }
};

} // namespace pv::questionnaire
