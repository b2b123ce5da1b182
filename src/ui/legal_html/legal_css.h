#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pv {

// Property (lower case) to value (trimmed, "!important" removed), in
// insertion order; a later declaration replaces the earlier value in place.
class CssDeclarations
{
public:
    std::optional<QString> get(QStringView property) const;
    std::optional<QString> get(QLatin1StringView property) const;
    std::optional<QString> get(const char *property) const { return get(QLatin1StringView(property)); }
    std::optional<QString> get(const QString &property) const { return get(QStringView(property)); }
    bool has(const char *property) const { return find(QLatin1StringView(property)) != nullptr; }
    bool has(const QString &property) const { return find(QStringView(property)) != nullptr; }
    void set(const QString &property, const QString &value);
    void merge(const CssDeclarations &other);
    const std::vector<std::pair<QString, QString>> &entries() const { return m_entries; }
    bool operator==(const CssDeclarations &) const = default;

private:
    template<typename Name>
    const QString *find(Name property) const
    {
        for (const auto &entry : m_entries)
            if (entry.first == property)
                return &entry.second;
        return nullptr;
    }
    std::vector<std::pair<QString, QString>> m_entries;
};

CssDeclarations parseCssDeclarations(const QString &text);

// A length in logical pixels; none for what cannot be read.
std::optional<qreal> cssLength(const std::optional<QString> &value, qreal emBase,
                               std::optional<qreal> percentBase = std::nullopt);
// A colour with alpha; none for what cannot be read.
std::optional<QColor> cssColor(const std::optional<QString> &value);

namespace legal_css {

struct EdgeInsets
{
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// A border side; width 0 is the side that draws nothing.
struct BorderSide
{
    QColor color;
    qreal width = 0;
    bool drawn() const { return width > 0; }
    bool operator==(const BorderSide &) const = default;
};

struct BoxShadow
{
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
    QColor color;
};

struct Gradient
{
    bool radial = false;
    qreal angle = 180; // degrees, linear only
    QList<QColor> colors;
    QList<qreal> stops; // empty: colours spread evenly
    // Start and end of a linear gradient in the box's own coordinates, where
    // (-1, -1) is the top left and (1, 1) the bottom right corner.
    QPointF begin() const;
    QPointF end() const;
};

QStringList splitTopLevel(const QString &text, QChar separator);
QStringList splitWords(const QString &text);
std::optional<QColor> colorInShorthand(const QString &value);
EdgeInsets edgeInsets(const CssDeclarations &css, const QString &property, qreal emBase,
                      QSet<QString> *autoSides = nullptr);
std::optional<BorderSide> borderSide(const std::optional<QString> &value, const QColor &defaultColor, qreal emBase);
std::optional<QList<BoxShadow>> boxShadows(const std::optional<QString> &value, qreal emBase);
std::optional<Gradient> cssGradient(const QString &value);
std::optional<QString> fontFamily(const QString &value);
QStringList fallbackFamilies(const QString &value);
int weight(const QString &value, int current);
std::optional<Qt::Alignment> align(const std::optional<QString> &value);

} // namespace legal_css
} // namespace pv
