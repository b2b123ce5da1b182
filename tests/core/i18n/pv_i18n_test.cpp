#include "core/i18n/pv_i18n.h"
#include "core/i18n/pv_i18n_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/run_task.h"

namespace {

QStringList g_debugLines;

void captureDebug(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_debugLines << message;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A translation service reading tables and preferences from a temporary folder.
class TranslationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        QDir(_dir.path()).mkpath(QStringLiteral("assets/i18n"));
        writeFile(path("nl"), R"({"Bonjour": "Hallo", "Vide": "", "Nombre": 3,
                                  "Réf. {reference}": "Ref. {reference}"})");
        writeFile(path("en"), "{not json");
        writeFile(path("de"), R"(["Bonjour"])");
        _prefs = std::make_unique<QSettings>(_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        i18n.setAssetRoot(_dir.path() + QLatin1Char('/'));
        i18n.setPreferenceStore(_prefs.get());
    }

    void TearDown() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::Belgium)); }

    QString path(const char *code) const
    {
        return _dir.filePath(QStringLiteral("assets/i18n/%1.json").arg(QLatin1String(code)));
    }

    QTemporaryDir _dir;
    std::unique_ptr<QSettings> _prefs;
    pv::PvI18n i18n;
};

class LanguageChangeCounter : public QWidget
{
public:
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        QWidget::changeEvent(event);
    }
};

} // namespace

TEST(Translate, PlaceholdersInFrench)
{
    EXPECT_EQ(pv::tr("Réf. {reference}", {{"reference", "F-12"}}), "Réf. F-12");
    EXPECT_EQ(pv::tr("Réf. {reference}"), "Réf. {reference}");
    EXPECT_EQ(pv::tr("Total : {qty} / {n}", {{"n", 3}}), "Total : {qty} / 3");
    EXPECT_EQ(pv::tr("Avant{x}après", {{"x", QVariant()}}), "Avantaprès");
    EXPECT_EQ(pv::tr("{a}{a} {b_2} {2c}", {{"a", "x"}, {"b_2", 1.5}, {"2c", "no"}}), "xx 1.5 {2c}");
}

TEST(Translate, PluralChoice)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "1 pièce"}, {1, "1 pièce"}, {-1, "1 pièce"}, {2, "n pièces"}, {-2, "n pièces"}};
    for (const auto &[count, expected] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(pv::trN(count, "1 pièce", "n pièces"), QString::fromUtf8(expected));
    }
    EXPECT_EQ(pv::trN(5, "{n} ligne", "{n} lignes", {{"n", 5}}), "5 lignes");
}

TEST(Translate, LanguageCodesIdsAndLocales)
{
    EXPECT_EQ(pv::PvI18n::normalize(QStringLiteral("  NL-be ")), "nl");
    EXPECT_EQ(pv::PvI18n::normalize(QStringLiteral("es")), "fr");
    EXPECT_EQ(pv::PvI18n::normalize(std::nullopt), "fr");
    EXPECT_EQ(pv::PvI18n::normalize(QStringLiteral("de_DE")), "de");
    EXPECT_EQ(pv::PvI18n::codeForLanguageId(4), QString("nl"));
    EXPECT_EQ(pv::PvI18n::codeForLanguageId(1), QString("en"));
    EXPECT_EQ(pv::PvI18n::codeForLanguageId(2.0), QString("fr"));
    EXPECT_EQ(pv::PvI18n::codeForLanguageId(5), std::nullopt);
    EXPECT_EQ(pv::PvI18n::codeForLanguageId("3"), std::nullopt);
    EXPECT_EQ(pv::PvI18n::intlLocaleFor("nl"), "nl_BE");
    EXPECT_EQ(pv::PvI18n::intlLocaleFor("en"), "en_GB");
    EXPECT_EQ(pv::PvI18n::intlLocaleFor("de"), "de_DE");
    EXPECT_EQ(pv::PvI18n::intlLocaleFor("xx"), "fr_BE");
}

TEST_F(TranslationFixture, SwitchingLoadsTheTableAndNotifiesFrenchFirst)
{
    QSignalSpy changed(&i18n, &pv::PvI18n::changed);
    QStringList seen;
    QObject::connect(&i18n, &pv::PvI18n::changed, [&] { seen << i18n.translate("Bonjour"); });

    pv::test::runTask(i18n.setLanguage("NL-be"));
    EXPECT_EQ(seen, (QStringList{"Bonjour", "Hallo"}));
    EXPECT_EQ(i18n.language(), "nl");
    EXPECT_EQ(i18n.translate("Réf. {reference}", {{"reference", 7}}), "Ref. 7");
    // Empty and non-text entries fall back to French.
    EXPECT_EQ(i18n.translate("Vide"), "Vide");
    EXPECT_EQ(i18n.translate("Nombre"), "Nombre");
    EXPECT_EQ(_prefs->value("pv_language").toString(), "nl");
    EXPECT_EQ(QLocale().name(), "nl_BE");

    changed.clear();
    pv::test::runTask(i18n.setLanguage("nl"));
    EXPECT_EQ(changed.count(), 0);

    pv::test::runTask(i18n.setLanguage("fr"));
    EXPECT_EQ(i18n.translate("Bonjour"), "Bonjour");
    changed.clear();
    pv::test::runTask(i18n.setLanguage("fr"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TranslationFixture, UnreadableTablesShowFrenchAndAreLogged)
{
    g_debugLines.clear();
    const auto previous = qInstallMessageHandler(captureDebug);
    pv::test::runTask(i18n.setLanguage("en"));
    pv::test::runTask(i18n.setLanguage("de"));
    qInstallMessageHandler(previous);

    EXPECT_EQ(i18n.language(), "de");
    EXPECT_EQ(i18n.translate("Bonjour"), "Bonjour");
    ASSERT_EQ(g_debugLines.size(), 2);
    EXPECT_TRUE(g_debugLines[0].startsWith("i18n: cannot load en: ")) << g_debugLines[0].toStdString();
    EXPECT_TRUE(g_debugLines[1].startsWith("i18n: cannot load de: ")) << g_debugLines[1].toStdString();

    // A failed table is not tried again, even once the file is fixed.
    writeFile(path("en"), R"({"Bonjour": "Hello"})");
    pv::test::runTask(i18n.setLanguage("en"));
    EXPECT_EQ(i18n.translate("Bonjour"), "Bonjour");
}

TEST_F(TranslationFixture, InitRestoresTheStoredLanguageAndPreloadsTheOthers)
{
    _prefs->setValue("pv_language", "NL");
    pv::test::runTask(i18n.init());
    EXPECT_EQ(i18n.language(), "nl");
    EXPECT_EQ(i18n.translate("Bonjour"), "Hallo");
    EXPECT_FALSE(i18n.hasTable("en"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(i18n.hasTable("en"));
    EXPECT_TRUE(i18n.hasTable("de"));
    EXPECT_FALSE(i18n.hasTable("fr"));

    pv::PvI18n other;
    QSettings unsupported(_dir.filePath(QStringLiteral("other.ini")), QSettings::IniFormat);
    unsupported.setValue("pv_language", "es");
    other.setPreferenceStore(&unsupported);
    pv::test::runTask(other.init());
    EXPECT_EQ(other.language(), "fr");
}

TEST_F(TranslationFixture, EmbeddedTablesAreFound)
{
    pv::PvI18n embedded;
    embedded.setPreferenceStore(_prefs.get());
    pv::test::runTask(embedded.setLanguage("en"));
    EXPECT_EQ(embedded.translate("Authentification requise : action annulée."),
              "Authentication required: action cancelled.");
}

TEST(PvI18nScope, RetranslatesEveryWidgetAndReportsCodeChangesOnly)
{
    QTemporaryDir dir;
    QSettings prefs(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    auto &i18n = pv::PvI18n::instance();
    i18n.setPreferenceStore(&prefs);

    LanguageChangeCounter window;
    auto *child = new LanguageChangeCounter;
    child->setParent(&window);
    pv::PvI18nScope scope;
    QSignalSpy codes(&scope, &pv::PvI18nScope::codeChanged);

    pv::test::runTask(i18n.setLanguage("nl"));
    QCoreApplication::processEvents();
    EXPECT_EQ(scope.code(), "nl");
    EXPECT_EQ(codes.count(), 1);
    EXPECT_GE(window.count, 1);
    EXPECT_GE(child->count, 1);
    EXPECT_EQ(pv::tr("Confirmez le retrait du mandat."), "Bevestig de intrekking van het mandaat.");

    pv::test::runTask(i18n.setLanguage("fr"));
    QCoreApplication::processEvents();
    EXPECT_EQ(codes.count(), 2);
    EXPECT_EQ(scope.code(), "fr");
    i18n.setPreferenceStore(nullptr);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Belgium));
}
