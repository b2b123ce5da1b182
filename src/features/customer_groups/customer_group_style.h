#pragma once

#include "theme/pv_fixed_colors.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace pv {
struct CustomerGroupMember;
}

namespace pv::customer_groups {

// A stored group colour ("#6366f1", "6366f1", "#abc", "80ff0000") as a colour:
// eight digits read as AARRGGBB; anything unreadable is indigo 0xFF6366F1.
QColor customerGroupColor(const std::optional<QString> &stored);
// The twelve palette colours (stored value, translated label), built anew on
// every call so that the labels follow the language.
QList<std::pair<QString, QString>> customerGroupColors();
// A member's secondary line: company, e-mail and (withCode) customer code,
// those not blank, joined by " · ".
QString customerGroupMemberMeta(const CustomerGroupMember &member, bool withCode = true);

inline constexpr const char *kDefaultGroupColor = "#6366f1";

// The fixed colours of the customer-group screens.
struct GroupStyle
{
    static QColor of(QRgb rgb) { return QColor::fromRgba(rgb); }
    static QColor indigo() { return of(PvFixed::indigo500); }
    static QColor indigoDeep() { return of(PvFixed::indigo600); }
    static QColor indigoRing() { return of(PvFixed::indigo400); }
    static QColor indigoPale() { return of(PvFixed::indigo100); }
    static QColor indigoNight() { return of(PvFixed::indigo900); }
    static QColor violet() { return of(PvFixed::violet600); }
    static QColor amber() { return of(PvFixed::amber500); }
    static QColor green() { return of(PvFixed::emerald500); }
    static QColor red() { return of(PvFixed::red500); }
    static QColor gray() { return of(PvFixed::gray500); }
    static QColor slate() { return of(PvFixed::slate800); }
    static QColor white() { return of(PvFixed::white); }
    static QColor greenDeep() { return of(PvFixed::emerald600); }
    static QColor redDeep() { return of(PvFixed::red600); }
};

} // namespace pv::customer_groups
