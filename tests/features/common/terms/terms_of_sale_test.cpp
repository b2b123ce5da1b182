#include "features/common/terms/terms_of_sale.h"

#include "core/links/web_addresses.h"
#include "standin_server.h"
#include "support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pv::terms {
namespace {

TEST(TermsOfSale, PlainTextFromHtml)
{
    const struct
    {
        const char *html;
        const char *text;
    } cases[] = {
        {"<p>A</p><p>B</p>", "A\n\nB"},
        {"<ul><li>one</li><li>two</li></ul>", "• one\n\n• two"},
        {"a<BR>b</P>c", "a\nb\n\nc"},
        {"x &amp;lt; y", "x &lt; y"},
        {"&eacute;t&eacute; &rsquo;&#39;&quot;&gt;&nbsp;&euro;&#233;", "été ’'\"> &euro;&#233;"},
        {"<div>\n\n\n\nz</div>", "z"},
        {"<p></p><b></b>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(htmlToPlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text));
    }
}

TEST(TermsOfSale, FetchAnswersAndFailures)
{
    StandinServer server;
    ASSERT_TRUE(server.listen());
    const QUrl root(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    ASSERT_TRUE(WebAddresses::setWebBase(root));
    const auto answer = [&server](int status, QByteArray body, QByteArray type = "application/json") {
        server.addWebRoute("GET", QStringLiteral("/api/legal/terms_of_sale"), [status, body, type](const StandinRequest &) {
            StandinResponse r = StandinResponse::bytes(status, type, body);
            if (status == 302)
                r.withHeader("Location", "https://elsewhere.example/terms");
            return r;
        });
    };
    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        std::optional<QString> text; // none: the fetch fails
    };
    const std::vector<Row> rows = {
        {"legal object", 200, R"({"legal":{"content":"<p>A</p><p>B</p>"}})", QStringLiteral("A\n\nB")},
        {"top-level content", 200, R"({"content":"<p>A</p><p>B</p>"})", QStringLiteral("A\n\nB")},
        {"empty content", 200, R"({"legal":{"content":"<p></p>"}})", QString()},
        {"not json", 200, "<html>", std::nullopt},
        {"not found", 404, R"({"message":"x"})", std::nullopt},
        {"redirect", 302, "", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        answer(row.status, row.body);
        std::optional<QString> text;
        QString failure;
        test::runTask([](std::optional<QString> *text, QString *failure) -> QCoro::Task<void> {
            try {
                *text = co_await fetchTermsOfSale();
            } catch (const std::exception &error) {
                *failure = QString::fromUtf8(error.what());
            }
        }(&text, &failure));
        EXPECT_EQ(text, row.text);
        if (row.status == 404) {
            EXPECT_EQ(failure, QStringLiteral("HTTP 404"));
        }
    }
    // Always in French, whatever the interface language.
    EXPECT_EQ(termsOfSaleEndpoint().query(), QStringLiteral("locale=fr"));
}

} // namespace
} // namespace pv::terms

#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QDir>

namespace pv::terms {
namespace {

// The dialog with the stand-in's terms, light and dark, wide and narrow
// (gallery_auth/terms_of_sale_*.png); a click outside gives false.
TEST(TermsOfSale, DialogGallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    StandinServer server;
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()))));
    server.addWebRoute("GET", QStringLiteral("/api/legal/terms_of_sale"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"legal", {{"content", "<h2>1. Objet</h2><p>Les présentes conditions régissent la vente des "
                                                                        "abonnements Pelvaro.</p><ul><li>Mensuel</li><li>Annuel</li></ul>"
                                                                        "<h2>2. Prix</h2><p>Les prix s&rsquo;entendent hors TVA.</p>"}}}});
    });
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_auth");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{QStringLiteral("wide"), QSize(1280, 800)}, std::pair{QStringLiteral("narrow"), QSize(390, 844)}}) {
            QWidget window;
            window.resize(size);
            window.show();
            auto result = std::make_shared<std::optional<bool>>();
            [](QWidget *w, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
                *out = co_await showCgvModal(w);
            }(&window, result);
            QTest::qWait(300);
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("terms_of_sale_") + name
                                                                 + (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png")))));
            QWidget *under = window.childAt(3, 3);
            ASSERT_TRUE(under);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, QPoint(3, 3)));
            EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 3000));
            EXPECT_EQ(*result, std::optional<bool>(false));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::terms
