#include "features/common/search/search_target.h"
#include "features/common/search/search_text.h"
#include "ui/components/fa_icons.h"

#include <QSet>
#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(SearchText, TokensAndFolding)
{
    struct Row
    {
        QString query;
        QStringList words;
    };
    const Row rows[] = {
        {QStringLiteral("#Éléphant   ROSE"), {QStringLiteral("elephant"), QStringLiteral("rose")}},
        {QStringLiteral(" #Éléphant ROSE"), {QStringLiteral("#elephant"), QStringLiteral("rose")}},
        {QStringLiteral("#"), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("Ça  va"), {QStringLiteral("ca"), QStringLiteral("va")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.query.toStdString());
        EXPECT_EQ(searchTokens(row.query), row.words);
    }
    EXPECT_EQ(searchFold(QStringLiteral("Œuvre")), QStringLiteral("œuvre"));
    EXPECT_EQ(searchFold(QStringLiteral("Ÿ")), QStringLiteral("y"));
    EXPECT_EQ(searchFold(QStringLiteral("Straße 12!")), QStringLiteral("straße 12!"));
}

TEST(SearchText, HighlightRuns)
{
    using S = SearchSpan;
    struct Row
    {
        const char *name;
        QString text;
        QStringList words;
        QList<SearchSpan> spans;
    };
    const Row rows[] = {
        {"accent-free match in the second word", QStringLiteral("Facture Févr"), {QStringLiteral("fe")},
         {S{QStringLiteral("Facture "), false}, S{QStringLiteral("Fé"), true}, S{QStringLiteral("vr"), false}}},
        {"marks of two words merge", QStringLiteral("Facture Févr"), {QStringLiteral("fac"), QStringLiteral("actu")},
         {S{QStringLiteral("Factu"), true}, S{QStringLiteral("re Févr"), false}}},
        {"every occurrence", QStringLiteral("abab"), {QStringLiteral("ab")}, {S{QStringLiteral("abab"), true}}},
        {"empty text", QString(), {QStringLiteral("a")}, {}},
        {"no words", QStringLiteral("Devis"), {}, {S{QStringLiteral("Devis"), false}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(highlightSpans(row.text, row.words), row.spans);
    }
}

TEST(SearchText, ColoursLabelsAndIcons)
{
    EXPECT_EQ(searchColor(QStringLiteral("purple")), 0xFFA855F7u);
    EXPECT_EQ(searchColor(QStringLiteral("Purple")), 0xFF6B7280u);
    EXPECT_EQ(searchColor(QString()), 0xFF6B7280u);
    EXPECT_EQ(searchTypeLabel(QStringLiteral("customers"), QStringLiteral("x")), QStringLiteral("Clients"));
    EXPECT_EQ(searchTypeLabel(QStringLiteral("custom"), QString()), QStringLiteral("custom"));
    EXPECT_EQ(searchTypeLabel(QStringLiteral("custom"), QStringLiteral("Mes fiches")), QStringLiteral("Mes fiches"));
    const PvIconData fallback{0xF002, PvIconData::Font::faSolid};
    struct Row
    {
        const char *names;
        PvIconData glyph;
    };
    const Row rows[] = {
        {"fa-solid fa-user ri-truck-line", {0xF0D1, PvIconData::Font::faRegular}},
        {"  ", fallback},
        {"ri-nothing-like-this", fallback},
        {"fa-solid fa-globe", {0xF0AC, PvIconData::Font::faSolid}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.names);
        EXPECT_EQ(searchIcon(QString::fromLatin1(row.names), fallback), row.glyph);
    }
}

// The page table as the application hands it to the search.
SearchRouting routingOf(QStringList *went = nullptr)
{
    SearchRouting routing;
    routing.isImplemented = [](const QString &path) {
        static const QStringList patterns{QStringLiteral("/customers/:id"), QStringLiteral("/documents/:type/:id"),
                                          QStringLiteral("/products/:id/edit"), QStringLiteral("/dashboard"),
                                          QStringLiteral("/settings/shop/edit"), QStringLiteral("/messenger/:id")};
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &pattern : patterns) {
            const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (want.size() != parts.size())
                continue;
            bool same = true;
            for (qsizetype i = 0; i < want.size(); ++i)
                same = same && (want[i].startsWith(QLatin1Char(':')) || want[i] == parts[i]);
            if (same)
                return true;
        }
        return false;
    };
    routing.pathFor = [](const QString &path) -> std::optional<QString> {
        if (path.isEmpty())
            return std::nullopt;
        return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    };
    routing.go = [went](const QString &location) {
        if (went)
            went->append(location);
    };
    return routing;
}

SearchItem hitOf(const char *id, const char *url, const char *deepLink, Json meta = Json::object())
{
    Json j = Json::object();
    j["id"] = id;
    j["url"] = url;
    j["deep_link"] = deepLink ? Json(deepLink) : Json();
    j["meta"] = std::move(meta);
    return SearchItem::fromJson(j);
}

TEST(SearchTarget, ResolvesHitsToPathsOrAddresses)
{
    const SearchRouting routing = routingOf();
    struct Row
    {
        const char *name;
        SearchItem hit;
        SearchTarget target;
    };
    const auto route = [](const char *path) { return SearchTarget{QString::fromUtf8(path), std::nullopt}; };
    const auto url = [](const char *address) { return SearchTarget{std::nullopt, QString::fromUtf8(address)}; };
    const Row rows[] = {
        {"customer deep link", hitOf("42", "", "pelvaro://customer/42"), route("/customers/42")},
        {"other scheme falls back on the URL path", hitOf("42", "https://web.test/customers/42", "other://customer/42"),
         route("/customers/42")},
        {"document slug from the URL path",
         hitOf("7", "https://web.test/documents/credit-notes/7", "pelvaro://document/7"),
         route("/documents/credit-notes/7")},
        {"document slug from meta", hitOf("7", "", "pelvaro://document/7", Json{{"type_slug", "estimates"}}),
         route("/documents/estimates/7")},
        {"document without slug", hitOf("7", "https://web.test/x", "pelvaro://document/7"),
         route("/documents/invoices/7")},
        {"unmatched deep link still taken", hitOf("1", "", "pelvaro://tag/1"), route("/tags")},
        {"settings section set as a query value", hitOf("s", "", "pelvaro://settings/a&b=c"),
         route("/settings/shop/edit?section=a%26b%3Dc")},
        {"documents segment kept as one segment", hitOf("x", "", "pelvaro://documents/a%2F..%2Fb"),
         route("/documents/a%2F..%2Fb")},
        {"conversation with a bad message number",
         hitOf("x", "", "pelvaro://shop/3/messenger/9?message=abc&readonly=1"), route("/messenger/9?readonly=1")},
        {"outside address", hitOf("x", "https://web.test/nowhere", nullptr), url("https://web.test/nowhere")},
        {"nothing at all", hitOf("x", "", nullptr), route("/dashboard")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resolveSearchTarget(row.hit, routing), row.target);
    }
}

} // namespace
} // namespace pv
