#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// The small HTML subset that the rich text editor writes, read into
// paragraphs of styled runs; bad markup is absorbed, never reported.
namespace pv::localpdf {

struct RichSpan
{
    QString text;
    bool bold = false;
    bool underline = false;
    std::optional<QColor> color;
};

enum class RichAlign { left, center, right, justify };

struct RichParagraph
{
    std::vector<RichSpan> spans;
    double scale = 1;
    bool heading = false;
    QString prefix;
    int level = 0;
    RichAlign align = RichAlign::left;

    bool isEmpty() const;
};

std::vector<RichParagraph> parseRichText(const QString &text);
QString decodeEntities(const QString &text);
std::optional<QColor> cssColour(const QString &value);

} // namespace pv::localpdf
