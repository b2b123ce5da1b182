#include "core/codecs/codec_test_support.h"
#include "core/codecs/csv_codec.h"
#include "core/codecs/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pv::codecs;

TEST(CsvCodec, EncodesCellsAndQuotesOnlyWhatNeedsIt)
{
    const std::vector<CellRow> rows = {
        {QStringLiteral("a;b"), QStringLiteral("dit \"oui\""), QStringLiteral("1,5"), QStringLiteral("tab\there")},
        {std::monostate{}, qint64(-42), 12.0, 0.1, 1e21, 1e-7, true},
        {QStringLiteral("ligne\nsuivante"), QStringLiteral("cr\rseul")},
    };
    const QString expected = QString(QChar(0xFEFF)) +
                             QStringLiteral("\"a;b\";\"dit \"\"oui\"\"\";1,5;tab\there\r\n"
                                            ";-42;12.0;0.1;1e+21;1e-7;true\r\n"
                                            "\"ligne\nsuivante\";\"cr\rseul\"\r\n");
    EXPECT_EQ(encodeCsv(rows), expected);
    EXPECT_EQ(encodeCsv({}), QString(QChar(0xFEFF)));
    EXPECT_EQ(encodeCsv({{QStringLiteral("x")}}, QStringLiteral("\n")), QString(QChar(0xFEFF)) + QStringLiteral("x\n"));
}

TEST(CsvCodec, NumberTextIsShortestRoundTrip)
{
    const struct
    {
        double value;
        const char *text;
    } rows[] = {
        {12.0, "12.0"}, {12.5, "12.5"}, {0.1, "0.1"}, {-7.5, "-7.5"}, {1e21, "1e+21"}, {1.5e22, "1.5e+22"},
        {1e-7, "1e-7"}, {1e-6, "0.000001"}, {123456789012345680000.0, "123456789012345680000.0"},
        {0.30000000000000004, "0.30000000000000004"}, {0.0, "0.0"}, {-1234.565, "-1234.565"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shortestNumberText(row.value), QLatin1String(row.text));
    }
}

TEST(CsvCodec, PythonReadsWhatWeWrite)
{
    const std::vector<CellRow> rows = {
        {QStringLiteral("Nom"), QStringLiteral("Note")},
        {QStringLiteral("Dupont; Fils"), QStringLiteral("dit \"oui\"\nensuite")},
        {QStringLiteral("Éléonore"), qint64(7)},
    };
    const QString path = test::tempPath(QStringLiteral("written.csv"));
    test::writeFile(path, encodeCsv(rows).toUtf8());
    const auto run = test::runTool(test::python(), {QStringLiteral("-c"),
        QStringLiteral("import csv,sys,json\n"
                       "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
                       "sys.stdout.write(json.dumps(rows,ensure_ascii=True))"),
        path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("[[\"Nom\", \"Note\"], [\"Dupont; Fils\", \"dit \\\"oui\\\"\\nensuite\"], "
                             "[\"\\u00c9l\\u00e9onore\", \"7\"]]"));
}

TEST(CsvCodec, ParsesWithTheFirstLineSeparator)
{
    const struct
    {
        const char *what;
        QString text;
        TextTable table;
    } rows[] = {
        {"semicolons, CR LF", QStringLiteral("a;b\r\nc;d\r\n"), {{"a", "b"}, {"c", "d"}}},
        {"LF gives the same table", QStringLiteral("a;b\nc;d\n"), {{"a", "b"}, {"c", "d"}}},
        {"no final line end", QStringLiteral("a;b\nc;d"), {{"a", "b"}, {"c", "d"}}},
        {"tie goes to semicolon", QStringLiteral("a,b;c\n1,2;3"), {{"a,b", "c"}, {"1,2", "3"}}},
        {"first line decides", QStringLiteral("a,b,c\n1;2;3,4"), {{"a", "b", "c"}, {"1;2;3", "4"}}},
        {"tabs", QStringLiteral("a\tb\tc\n1\t2\t3"), {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"quoted separators and line breaks", QStringLiteral("\"x;y\";\"l1\nl2\"\n"), {{"x;y", "l1\nl2"}}},
        {"doubled quotes", QStringLiteral("\"dit \"\"oui\"\"\";b"), {{"dit \"oui\"", "b"}}},
        {"text after a closing quote joins", QStringLiteral("\"ab\"cd;e"), {{"abcd", "e"}}},
        {"quote inside a field is ordinary", QStringLiteral("ab\"c;d"), {{"ab\"c", "d"}}},
        {"blank rows disappear", QStringLiteral("a;b\n ; \n;\n\nc;\n"), {{"a", "b"}, {"c", ""}}},
        {"byte-order mark dropped", QString(QChar(0xFEFF)) + QStringLiteral("a;b"), {{"a", "b"}}},
        {"unterminated quote runs to the end", QStringLiteral("\"a;b\nc"), {{"a;b\nc"}}},
        {"fields are not trimmed", QStringLiteral(" a ;b"), {{" a ", "b"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(parseCsv(row.text), row.table);
    }
}

TEST(CsvCodec, DecodesUtf8OrFallsBackToLatin1)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString text;
    } rows[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9"), QStringLiteral("été")},
        {"UTF-8 without mark", QByteArray("\xC3\xA9t\xC3\xA9"), QStringLiteral("été")},
        {"a second mark stays", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), QString(QChar(0xFEFF)) + QStringLiteral("a")},
        {"Windows-1252", QByteArray("caf\xE9 \x80"), QStringLiteral("café ") + QChar(0x80)},
        {"cut sequence at the end", QByteArray("ab\xC3"), QStringLiteral("ab") + QChar(0xC3)},
        {"two bytes only", QByteArray("\xEF\xBB"), QString(QChar(0xEF)) + QChar(0xBB)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(decodeTextBytes(row.bytes), row.text);
    }
    // A mark left in the text is dropped by the parser.
    EXPECT_EQ(parseCsv(decodeTextBytes(rows[2].bytes)), (TextTable{{"a"}}));
}
