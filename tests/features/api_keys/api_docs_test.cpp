#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "features/api_keys/api_column_grid.h"
#include "features/api_keys/api_docs_content.h"
#include "features/api_keys/api_docs_section.h"
#include "features/api_keys/api_reference.h"
#include "features/api_keys/api_reference_views.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"
#include "ui/views/api_docs/api_docs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pv::api_keys {
namespace {

// The public API host for one test, restored afterwards.
struct HostScope
{
    explicit HostScope(const QString &host) : _saved(WebAddresses::publicApiHost())
    {
        WebAddresses::setPublicApiHost(QUrl(host));
    }
    ~HostScope() { WebAddresses::setPublicApiHost(_saved); }
    QUrl _saved;
};

// Every text shown by a widget tree, labels and code blocks alike.
QStringList textsOf(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    for (const ApiCode *code : root->findChildren<ApiCode *>())
        texts << code->text();
    return texts;
}

bool anyContains(const QStringList &texts, const QString &needle)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(needle); });
}

class ApiDocsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PvMotion::setReduced(true);
        PvThemeHost::instance().apply(false);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        PvThemeHost::instance().apply(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The card shown in a window of `width`, every section open.
    std::unique_ptr<QWidget> shown(std::optional<QString> key, int width, ApiDocsSection **card)
    {
        auto window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        *card = new ApiDocsSection(std::move(key));
        column->addWidget(*card);
        column->addStretch();
        window->resize(width, 4000);
        window->show();
        for (ApiDocSection *s : (*card)->sections())
            if (!s->isOpen())
                s->toggle();
        QApplication::processEvents();
        return window;
    }
};

} // namespace

TEST_F(ApiDocsTest, ExamplesAndTipShowTheMaskedKeyOrThePlaceholder)
{
    HostScope host(QStringLiteral("https://api.example.test"));
    struct Row
    {
        const char *name;
        std::optional<QString> sample;
        QString shownKey;
        bool placeholderTip;
    };
    const Row rows[] = {
        {"no key", std::nullopt, QStringLiteral("pvk_votre_cle_api"), true},
        {"empty key", QString(), QStringLiteral("pvk_votre_cle_api"), true},
        {"masked key", QStringLiteral("pvk_3f9a••••••••c21e"), QStringLiteral("pvk_3f9a••••••••c21e"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(apiDocKey(row.sample), row.shownKey);
        const ApiCurlExamples curl = apiCurlExamples(apiDocKey(row.sample), apiBaseUrl());
        EXPECT_EQ(curl.get, QStringLiteral("curl -H \"Authorization: Bearer %1\" \\\n     https://api.example.test/api/v1/customers")
                                .arg(row.shownKey));
        EXPECT_EQ(curl.keyHeader,
                  QStringLiteral("curl -H \"X-API-Key: %1\" \\\n     https://api.example.test/api/v1/me").arg(row.shownKey));
        EXPECT_EQ(curl.post.split(QLatin1Char('\n')),
                  (QStringList{QStringLiteral("curl -X POST \\"),
                               QStringLiteral("   -H \"Authorization: Bearer %1\" \\").arg(row.shownKey),
                               QStringLiteral("   -H \"Content-Type: application/json\" \\"),
                               QStringLiteral("   -d '{\"name\":\"Nouveau produit\",\"sale_price\":29.99}' \\"),
                               QStringLiteral("   https://api.example.test/api/v1/products")}));

        ApiDocsSection *card = nullptr;
        auto window = shown(row.sample, 1200, &card);
        const auto blocks = card->codeBlocks();
        int withKey = 0;
        for (const ApiCodeBlock *block : blocks)
            withKey += block->code().contains(row.shownKey) ? 1 : 0;
        EXPECT_EQ(withKey, 3);
        const QString tip = card->findChild<QWidget *>(QStringLiteral("keyTip"))->findChild<QLabel *>()->text();
        EXPECT_TRUE(tip.startsWith(row.placeholderTip ? QStringLiteral("Remplacez ") + row.shownKey
                                                      : row.shownKey + QStringLiteral(" est la forme masquée")))
            << tip.toStdString();
    }
}

// The base URL setting reaches the examples, the base tile, the sample
// next page address and the tip about the old address together.
TEST_F(ApiDocsTest, BaseUrlSettingChangesEveryPlaceThatNamesIt)
{
    for (const QString &hostUrl : {QStringLiteral("https://api.one.test"), QStringLiteral("https://public.two.test:8443")}) {
        SCOPED_TRACE(hostUrl.toStdString());
        HostScope host(hostUrl);
        const QString base = hostUrl + QStringLiteral("/api/v1");
        ApiDocsSection *card = nullptr;
        auto window = shown(std::nullopt, 1200, &card);
        const QStringList texts = textsOf(card);
        EXPECT_TRUE(texts.contains(base)); // the "URL de base" tile
        int naming = 0;
        for (const ApiCodeBlock *block : card->codeBlocks())
            naming += block->code().contains(base + QLatin1Char('/')) ? 1 : 0;
        EXPECT_EQ(naming, 4); // three examples and the paged answer
        EXPECT_TRUE(anyContains(texts, base + QStringLiteral("/customers?page=2")));
        const QString tip = card->findChild<QWidget *>(QStringLiteral("baseTip"))->findChild<QLabel *>()->text();
        EXPECT_EQ(tip, QStringLiteral("Utilisez bien %1 : l'ancienne forme %2/v1/… redirige (302) et ne fonctionne pas.")
                           .arg(base, hostUrl));
    }
}

TEST_F(ApiDocsTest, GroupsCarryTheirEndpointsBadgesAndResourceChips)
{
    struct Row
    {
        QString title;
        int endpoints;
        QString badge;
        QString resource; // empty: no chip
        bool note;
    };
    const Row rows[] = {
        {QStringLiteral("Général"), 3, QStringLiteral("Toute clé valide"), {}, false},
        {QStringLiteral("Clients"), 4, QStringLiteral("Pas de DELETE"), QStringLiteral("customers"), false},
        {QStringLiteral("Fournisseurs"), 4, QStringLiteral("Pas de DELETE"), QStringLiteral("suppliers"), false},
        {QStringLiteral("Documents"), 4, QStringLiteral("Suppression non autorisée"), QStringLiteral("documents"), false},
        {QStringLiteral("Produits"), 4, QStringLiteral("Pas de DELETE"), QStringLiteral("products"), false},
        {QStringLiteral("Catégories"), 0, QStringLiteral("Lecture seule"), QStringLiteral("product_categories"), true},
        {QStringLiteral("Entreprises (multi-shops)"), 8, QStringLiteral("Lecture seule"), {}, false},
    };
    ApiDocsSection *card = nullptr;
    auto window = shown(std::nullopt, 1200, &card);
    QList<QWidget *> groups;
    for (QWidget *w : card->findChildren<QWidget *>(QStringLiteral("group")))
        groups << w;
    ASSERT_EQ(groups.size(), std::size(rows));
    for (int i = 0; i < groups.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.title.toStdString());
        QWidget *group = groups[i];
        EXPECT_EQ(group->accessibleName(), row.title);
        EXPECT_EQ(group->findChildren<QWidget *>(QStringLiteral("endpoint")).size(), row.endpoints);
        auto *badge = group->findChild<QWidget *>(QStringLiteral("badge"));
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->accessibleName(), row.badge);
        auto *resource = group->findChild<QWidget *>(QStringLiteral("resource"));
        EXPECT_EQ(resource != nullptr, !row.resource.isEmpty());
        if (resource) {
            EXPECT_EQ(resource->toolTip(), QStringLiteral("Permission vérifiée : ") + row.resource);
        }
        EXPECT_EQ(group->findChild<QWidget *>(QStringLiteral("emptyNote")) != nullptr, row.note);
    }
    const QList<ApiResourceGroup> data = apiDocGroups();
    for (int i = 0; i < data.size(); ++i) {
        SCOPED_TRACE(rows[i].title.toStdString());
        EXPECT_EQ(data[i].badge.value_or(data[i].resource ? QString() : apiAnyValidKeyBadge()), rows[i].badge);
    }
    // A few exact paths and descriptions.
    EXPECT_EQ(data[0].endpoints[2].path, QStringLiteral("/api/v1/iban/lookup?iban="));
    EXPECT_EQ(data[1].endpoints[0].description, QStringLiteral("Récupérer des données · ?search= ?per_page= ?page="));
    EXPECT_EQ(data[4].endpoints[1].description, QStringLiteral("Récupérer des données (détail)"));
    EXPECT_EQ(data[6].endpoints[7].path, QStringLiteral("/api/v1/companies/{shopId}/transactions"));
    EXPECT_EQ(data[6].endpoints[7].description, QStringLiteral("Transactions · ?from= ?to= ?limit="));
}

// Wide: four method tiles on one line, the six errors on two lines of three,
// endpoint descriptions shown. Phone: one item a line, no descriptions.
TEST_F(ApiDocsTest, GridsAndEndpointRowsFollowThePhoneBreakpoint)
{
    for (const int width : {1200, 420}) {
        SCOPED_TRACE(width);
        const bool phone = width < 768;
        ApiDocsSection *card = nullptr;
        auto window = shown(std::nullopt, width, &card);
        EXPECT_EQ(card->phoneLayout(), phone);
        const auto tiles = card->findChildren<ApiMethodTile *>();
        ASSERT_EQ(tiles.size(), 4);
        std::set<int> tileRows;
        for (auto *tile : tiles)
            tileRows.insert(tile->y());
        EXPECT_EQ(tileRows.size(), phone ? 4u : 1u);
        std::set<int> errorRows;
        for (auto *error : card->findChildren<QWidget *>(QStringLiteral("error")))
            errorRows.insert(error->y());
        EXPECT_EQ(errorRows.size(), phone ? 6u : 2u);
        for (auto *description : card->findChildren<QWidget *>(QStringLiteral("description")))
            EXPECT_EQ(description->isVisible(), !phone);
    }
}

TEST(ApiDocsColumnGrid, GivesEqualWidthsNeverBelowZero)
{
    const std::tuple<qreal, int, int, qreal> rows[] = {
        {400, 4, 8, 94}, {400, 1, 8, 400}, {20, 4, 8, 0}, {300, 3, 6, 96}, {300, 0, 6, 300}};
    for (const auto &[available, columns, gap, expected] : rows) {
        SCOPED_TRACE(testing::Message() << available << " / " << columns);
        EXPECT_DOUBLE_EQ(ApiColumnGrid::cellWidth(available, columns, gap), expected);
    }
}

TEST(ApiDocsReference, VocabularyShowsUnknownKeysAndMethodsAsThemselves)
{
    struct Resource
    {
        const char *key;
        QString label;
        char32_t glyph;
    };
    const Resource resources[] = {{"customers", QStringLiteral("Clients"), 0xF007},
                                  {"suppliers", QStringLiteral("Fournisseurs"), 0xF0D1},
                                  {"documents", QStringLiteral("Documents"), 0xF15C},
                                  {"products", QStringLiteral("Produits"), 0xF290},
                                  {"product_categories", QStringLiteral("Catégories"), 0xF07B},
                                  {"invoices_v2", QStringLiteral("invoices_v2"), 0xF1B2}};
    for (const Resource &r : resources) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(apiResourceLabel(QString::fromLatin1(r.key)), r.label);
        EXPECT_EQ(apiResourceIcon(QString::fromLatin1(r.key)).codePoint, r.glyph);
    }
    const std::pair<const char *, QString> methods[] = {{"GET", QStringLiteral("Récupérer des données")},
                                                        {"POST", QStringLiteral("Créer une ressource")},
                                                        {"PUT", QStringLiteral("Mettre à jour une ressource")},
                                                        {"DELETE", QStringLiteral("Supprimer une ressource")},
                                                        {"get", QStringLiteral("get")},
                                                        {"PATCH", QStringLiteral("PATCH")}};
    for (const auto &[method, label] : methods) {
        SCOPED_TRACE(method);
        EXPECT_EQ(apiMethodLabel(QString::fromLatin1(method)), label);
    }
}

// Each method keeps its own hue in both themes, only the shade moves; an
// unknown method reads in the theme's muted grey.
TEST(ApiDocsReference, MethodColoursKeepTheirHueAcrossThemes)
{
    PvMotion::setReduced(true);
    std::map<bool, std::vector<std::pair<QColor, QColor>>> byTheme;
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const char *method : {"GET", "POST", "PUT", "DELETE"})
            byTheme[dark].push_back(apiMethodColors(nullptr, QString::fromLatin1(method)));
        const auto [ink, tint] = apiMethodColors(nullptr, QStringLiteral("PATCH"));
        EXPECT_EQ(ink, PvTheme::forDark(dark).textMuted);
        EXPECT_NEAR(tint.alphaF(), dark ? 0.18 : 0.10, 0.01);
    }
    PvThemeHost::instance().apply(false);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto &light = byTheme[false][i];
        const auto &dark = byTheme[true][i];
        EXPECT_NE(light.first, dark.first);
        EXPECT_NEAR(light.first.hslHueF(), dark.first.hslHueF(), 0.05);
        EXPECT_EQ(light.second.rgb(), dark.second.rgb()); // the same base colour ...
        EXPECT_LT(light.second.alphaF(), dark.second.alphaF()); // ... a little stronger in the dark
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(std::abs(light.first.hslHueF() - byTheme[false][j].first.hslHueF()), 0.04);
    }
}

// Copies confirm with "Copié !" unless the caller names what was copied; a
// caller that has gone meanwhile shows nothing.
TEST_F(ApiDocsTest, CopyPutsTheTextOnTheClipboardAndConfirmsWhileTheCallerLives)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    auto *block = new ApiCodeBlock(QStringLiteral("Exemple"), QStringLiteral("curl -H x"), Qt::green, &window);
    block->show();
    QTest::mouseClick(block->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("curl -H x"));
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Copié !"));

    apiCopy(&window, QStringLiteral("pvk_••••1234"), QStringLiteral("Clé masquée copiée"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pvk_••••1234"));
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Clé masquée copiée"));

    PvToast::discardAll();
    QPointer<QWidget> gone(new QWidget);
    delete gone.data();
    apiCopy(gone, QStringLiteral("late"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("late"));
    EXPECT_TRUE(PvToast::list().empty());
}

TEST_F(ApiDocsTest, OnlyAuthenticationStartsOpenAndAHeaderClickToggles)
{
    ApiDocsSection card;
    card.resize(1000, 800);
    card.show();
    QApplication::processEvents();
    const auto sections = card.sections();
    ASSERT_EQ(sections.size(), 6);
    for (int i = 0; i < sections.size(); ++i)
        EXPECT_EQ(sections[i]->isOpen(), i == 0) << i;
    QTest::mouseClick(sections[3]->header(), Qt::LeftButton);
    EXPECT_TRUE(sections[3]->isOpen());
    QTest::mouseClick(sections[0]->header(), Qt::LeftButton);
    EXPECT_FALSE(sections[0]->isOpen());
}

TEST_F(ApiDocsTest, InfoCardStacksItsButtonAndShowsTwoExamplesAPerLineOnPhones)
{
    HostScope host(QStringLiteral("https://api.example.test"));
    for (const int width : {1100, 400}) {
        SCOPED_TRACE(width);
        const bool phone = width < 768;
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *card = new ApiInfoCard;
        column->addWidget(card);
        column->addStretch();
        window.resize(width, 600);
        window.show();
        QApplication::processEvents();
        QWidget *docs = card->docsButton();
        const auto texts = textsOf(card);
        EXPECT_TRUE(texts.contains(QStringLiteral("https://api.example.test/api/v1/")));
        QWidget *base = card->findChild<QWidget *>(QStringLiteral("baseUrl"));
        if (phone) {
            EXPECT_GT(docs->y(), base->geometry().bottom());
        } else {
            EXPECT_LT(docs->y(), base->y());
            EXPECT_GT(docs->x(), base->geometry().right());
        }
        std::map<int, int> perLine;
        for (const ApiCode *code : card->findChildren<ApiCode *>())
            if (code->text().startsWith(QStringLiteral("GET /")) || code->text().startsWith(QStringLiteral("POST /")))
                ++perLine[code->y()];
        ASSERT_EQ(perLine.size(), phone ? 2u : 1u);
        for (const auto &[y, count] : perLine)
            EXPECT_EQ(count, phone ? 2 : 4);
        // The documentation button opens the host's root address.
        QUrl opened;
        UrlLauncher::setBackend([&opened](const QUrl &url) {
            opened = url;
            return true;
        });
        QTest::mouseClick(docs, Qt::LeftButton);
        QApplication::processEvents();
        UrlLauncher::setBackend({});
        EXPECT_EQ(opened, QUrl(QStringLiteral("https://api.example.test/")));
        QClipboard *clip = QGuiApplication::clipboard();
        QTest::mouseClick(card->copyButton(), Qt::LeftButton);
        EXPECT_EQ(clip->text(), QStringLiteral("https://api.example.test/api/v1/"));
    }
}

// The card and the reference card in both themes at the desktop and the
// phone size, as PNG files next to the test executable (gallery_api_docs/).
TEST_F(ApiDocsTest, Gallery)
{
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_api_docs");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            SCOPED_TRACE(name);
            for (const bool full : {false, true}) {
                QScrollArea page;
                page.setWidgetResizable(true);
                page.resize(size);
                auto *content = new QWidget;
                content->setAutoFillBackground(true);
                QPalette pal = content->palette();
                pal.setColor(QPalette::Window, PvTheme::of().background);
                content->setPalette(pal);
                auto *column = new QVBoxLayout(content);
                column->setContentsMargins(20, 20, 20, 20);
                column->setSpacing(16);
                column->addWidget(new ApiInfoCard);
                auto *card = new ApiDocsSection(full ? std::optional<QString>(QStringLiteral("pvk_3f9a••••••••c21e"))
                                                     : std::nullopt);
                column->addWidget(card);
                column->addStretch();
                page.setWidget(content);
                page.show();
                if (full)
                    for (ApiDocSection *s : card->sections())
                        if (!s->isOpen())
                            s->toggle();
                QApplication::processEvents();
                QApplication::processEvents();
                const QString file = QDir(folder).filePath(
                    QStringLiteral("api-docs%1_%2_%3.png")
                        .arg(full ? QStringLiteral("-open") : QString(), QString::fromLatin1(name),
                             dark ? QStringLiteral("dark") : QStringLiteral("light")));
                // The open card is grabbed whole, the other as the window shows it.
                const QPixmap shot = full ? content->grab() : page.grab();
                EXPECT_TRUE(shot.save(file));
            }
        }
    }
}

} // namespace pv::api_keys
