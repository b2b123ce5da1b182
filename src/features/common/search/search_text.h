#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

// Lower case with the accents of French, Dutch and German letters folded
// (à→a, ç→c, ñ→n…); other characters pass unchanged.
QString searchFold(const QString &text);
// The folded words of a query; one "#" in first place is dropped.
QStringList searchTokens(const QString &query);

// One run of a title: its text and whether a search word marks it.
struct SearchSpan
{
    QString text;
    bool marked = false;
    bool operator==(const SearchSpan &) const = default;
};
// The runs of `text` with the words marked; joined they give `text` back.
QList<SearchSpan> highlightSpans(const QString &text, const QStringList &words);

// The colour of a colour name of the server; grey for unknown names.
QRgb searchColor(const QString &name);
// The glyph of the server's icon names (icon-set names, "ri-" optional, or
// class strings); `fallback` when none is known.
PvIconData searchIcon(const QString &names, std::optional<PvIconData> fallback = std::nullopt);
inline constexpr PvIconData kSearchIconFallback{0xF192, PvIconData::Font::faRegular};
// The translated label of a type key, else the server's label, else the key.
QString searchTypeLabel(const QString &type, const QString &serverLabel);

} // namespace pv
