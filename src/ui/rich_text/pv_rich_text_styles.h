#pragma once

#include "theme/pv_text.h"

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

// A "not given / clear / set" argument of the copyWith operations: an empty
// outer optional keeps the field, an empty inner one clears it.
template <typename T>
using PvChange = std::optional<std::optional<T>>;

// The change of a run style: each field given replaces the current one.
struct PvRunStyleChange
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    PvChange<QString> color;
    PvChange<QString> fontFamily;
    PvChange<int> fontSize;
    PvChange<QString> link;
};

// The character style of one UTF-16 code unit of a rich text.
struct PvRunStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<QString> color;      // "#rrggbb", lower case
    std::optional<QString> fontFamily;
    std::optional<int> fontSize;       // size level 1..6
    std::optional<QString> link;

    PvRunStyle copyWith(const PvRunStyleChange &change) const;
    bool isPlain() const { return *this == PvRunStyle(); }
    bool operator==(const PvRunStyle &) const = default;
};

size_t qHash(const PvRunStyle &style, size_t seed = 0);

struct PvParagraphStyleChange
{
    PvChange<QString> align;
    PvChange<QString> list;
};

// The style of one line: alignment ("center", "right", "justify", ...; none
// is left) and list kind ("ul", "ol" or none).
struct PvParagraphStyle
{
    std::optional<QString> align;
    std::optional<QString> list;

    PvParagraphStyle copyWith(const PvParagraphStyleChange &change) const;
    bool operator==(const PvParagraphStyle &) const = default;
};

size_t qHash(const PvParagraphStyle &style, size_t seed = 0);

enum class PvRichAttr { bold, italic, underline, strike };

// A rich text read from HTML: the text, one run style per code unit and one
// paragraph style per line.
struct PvParsedRichText
{
    QString text;
    QList<PvRunStyle> runs;
    QList<PvParagraphStyle> paragraphs;
};

// Size levels 1..6 in logical pixels; none outside the table.
std::optional<qreal> pvRichSizePx(std::optional<int> level);
const QList<std::pair<int, qreal>> &pvRichSizeLevels();

// List markers carried at the start of list paragraphs.
inline constexpr char16_t kPvBullet = u'\u2022';
QString pvBulletMarker();                    // "• "
QString pvNumberMarker(int number);          // "3. "
// The marker present at the start of `line` for that list kind ("ul": only
// the bullet, any other: only the numbered form), or empty.
QString pvMarkerOfKind(const QString &line, const QString &kind);
// Either marker form at the start of `line` ("^(\u2022 |\d+\. )"), or empty.
QString pvAnyMarker(const QString &line);

// The colour a run colour text paints: "#rgb", "rgb", "#rrggbb" or "rrggbb";
// any other form (alpha included) gives none.
std::optional<QColor> pvRichHexColor(const std::optional<QString> &text);
// The family (with its fallbacks), colour and size of the editor's font table.
PvTextStyle pvRichFontStyle(const QString &name, const QColor &color, std::optional<qreal> size);

} // namespace pv
