#pragma once

#include "ui/components/icon.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv::customer_groups {

// One icon a user can give a group: its bare name and its glyph in the
// bundled icon font (solid, or regular where the table says so).
struct CustomerGroupIconEntry
{
    QString name;
    PvIconData glyph;
};

// The icon table in picker order, built once from the font's generated name
// table. A stored value always says "fa-solid", whatever the glyph's style.
const QList<CustomerGroupIconEntry> &customerGroupIconTable();
// The glyph of a bare name, or none when the table lacks it.
std::optional<PvIconData> customerGroupIconGlyph(const QString &name);

// The bare name of a stored icon text ("fa-solid fa-users", "fas fa-users",
// "users"...); "users" when nothing names an icon.
QString customerGroupIconName(const std::optional<QString> &stored);
// The glyph of a stored icon text; the "users" glyph for an unknown name.
PvIconData customerGroupIcon(const std::optional<QString> &stored);
// "fa-solid fa-" followed by the bare name.
QString customerGroupIconClass(const QString &name);
// The entries whose name contains the search (trimmed, lower-cased), in table order.
QList<CustomerGroupIconEntry> customerGroupIconsMatching(const QString &search);

// A glyph of the icon font by bare name, for the screens' own chrome.
PvIconData groupGlyph(const char *name, const char *style = "solid");

inline constexpr const char *kDefaultGroupIcon = "fa-solid fa-users";

} // namespace pv::customer_groups
