#include "core/i18n/tr_key_scanner.h"
#include "core/json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

QString sourceRoot()
{
    const QString fromEnv = qEnvironmentVariable("PV_SOURCE_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // Run by hand: this file lives in tests/core/i18n of the source tree.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral("../../.."));
}

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

pv::Json table(const QString &code)
{
    const QString text = readAll(sourceRoot() + QStringLiteral("/assets/i18n/") + code + QStringLiteral(".json"));
    return pv::Json::parse(text.toStdString(), nullptr, false);
}

QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QSet<QString> names;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

const char *const kCodes[] = {"nl", "en", "de"};

} // namespace

TEST(TranslationTables, AreObjectsOfTextsWithTheKeysPlaceholders)
{
    for (const char *code : kCodes) {
        SCOPED_TRACE(code);
        const pv::Json t = table(QString::fromLatin1(code));
        ASSERT_TRUE(t.is_object()) << code << ".json is not a JSON object";
        for (const auto &[key, value] : t.items()) {
            EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty())
                << code << ": empty or non-text translation of \"" << key << "\"";
            if (!value.is_string())
                continue;
            EXPECT_EQ(placeholders(QString::fromStdString(key)),
                      placeholders(QString::fromStdString(value.get<std::string>())))
                << code << ": placeholders differ for \"" << key << "\"";
        }
    }
}

// Every French text passed to pv::tr / pv::trN / PV_TR_NOOP anywhere in src/
// has a Dutch, English and German translation.
TEST(TranslationTables, CoverEveryTextOfTheSources)
{
    std::map<QString, pv::Json> tables;
    for (const char *code : kCodes)
        tables[QString::fromLatin1(code)] = table(QString::fromLatin1(code));

    QStringList missing;
    QStringList unqualified;
    QStringList problems;
    const QString src = sourceRoot() + QStringLiteral("/src");
    ASSERT_TRUE(QFileInfo(src).isDir()) << src.toStdString();
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(sourceRoot()).relativeFilePath(path);
        const auto scan = pv::test::scanTrKeys(readAll(path));
        for (const auto &key : scan.keys) {
            QStringList lacking;
            for (const auto &[code, t] : tables) {
                const std::string k = key.text.toStdString();
                const pv::Json &value = t.is_object() && t.contains(k) ? t[k] : pv::Json();
                if (!value.is_string() || value.get<std::string>().empty())
                    lacking << code;
            }
            if (!lacking.isEmpty())
                missing << QStringLiteral("%1:%2 \"%3\" (%4)")
                               .arg(relative)
                               .arg(key.line)
                               .arg(key.text, lacking.join(QLatin1Char(' ')));
        }
        for (const auto &call : scan.unqualified)
            unqualified << QStringLiteral("%1:%2").arg(relative).arg(call.line);
        for (const auto &problem : scan.problems)
            problems << relative + QStringLiteral(" ") + problem;
    }
    EXPECT_TRUE(missing.isEmpty()) << "Missing translations (add them to assets/i18n/*.json):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unqualified.isEmpty())
        << "Write pv::tr / pv::trN (an unqualified tr inside a QObject is QObject::tr):\n"
        << unqualified.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}
