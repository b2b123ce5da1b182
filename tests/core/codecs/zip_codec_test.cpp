#include "core/codecs/codec_test_support.h"
#include "core/codecs/format_error.h"
#include "core/codecs/zip_codec.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace pv::codecs;
using namespace pv::codecs::test;

namespace zip_codec_test {

std::uint32_t le32(const QByteArray &b, qsizetype at)
{
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint32_t le16(const QByteArray &b, qsizetype at)
{
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8;
}

QString formatErrorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const FormatError &e) {
        return e.message();
    }
    return QStringLiteral("<no format error>");
}

} // namespace zip_codec_test

using namespace zip_codec_test;

TEST(ZipCodec, WriterLaysOutHeadersAsAPlainStoredArchive)
{
    EXPECT_EQ(crc32(QByteArray("123456789")), 0xCBF43926u);

    const QByteArray empty = ZipWriter().build();
    ASSERT_EQ(empty.size(), 22);
    EXPECT_EQ(le32(empty, 0), 0x06054b50u);
    EXPECT_EQ(le16(empty, 8), 0u);
    EXPECT_EQ(le32(empty, 12), 0u);
    EXPECT_EQ(le32(empty, 16), 0u);

    ZipWriter w;
    w.add(QStringLiteral("vide.txt"), {});
    w.addText(QStringLiteral("Été/ça.xml"), QStringLiteral("é"));
    const QByteArray zip = w.build();
    // First entry: empty data has CRC 0 and sizes 0.
    EXPECT_EQ(le32(zip, 14), 0u);
    EXPECT_EQ(le32(zip, 18), 0u);
    // Second entry: name length in UTF-8 bytes, bit 11 in both headers.
    const qsizetype second = 30 + 8;
    EXPECT_EQ(le32(zip, second), 0x04034b50u);
    EXPECT_EQ(le16(zip, second + 6), 0x0800u);
    EXPECT_EQ(le16(zip, second + 26), std::uint32_t(QStringLiteral("Été/ça.xml").toUtf8().size()));
    EXPECT_EQ(le32(zip, second + 18), 2u);
    const qsizetype cd = le32(zip, zip.size() - 6);
    EXPECT_EQ(le32(zip, cd), 0x02014b50u);
    EXPECT_EQ(le16(zip, cd + 8), 0x0800u);
    const qsizetype cd2 = cd + 46 + 8;
    EXPECT_EQ(le16(zip, cd2 + 8), 0x0800u);
    EXPECT_EQ(le32(zip, cd2 + 42), std::uint32_t(second));
    EXPECT_EQ(le16(zip, zip.size() - 12), 2u);
}

TEST(ZipCodec, WrittenArchivesPassUnzipAndPythonWithNamesInOrder)
{
    ZipWriter w;
    const QStringList names = {QStringLiteral("[Content_Types].xml"), QStringLiteral("dossier/Éléonore ß.pdf"),
                               QStringLiteral("vide.txt"), QStringLiteral("z/a.bin")};
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7 % 251));
    w.addText(names[0], QStringLiteral("<Types/>"));
    w.add(names[1], binary);
    w.add(names[2], {});
    w.add(names[3], QByteArray(3, '\0'));
    const QByteArray zip = w.build();
    // Built twice, same bytes.
    EXPECT_EQ(w.build(), zip);
    const QString path = tempPath(QStringLiteral("written.zip"));
    writeFile(path, zip);

    const auto unzip = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
    EXPECT_EQ(unzip.exitCode, 0) << unzip.out.toStdString() << unzip.err.toStdString();
    const auto pyTest = runTool(python(), {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), path});
    EXPECT_EQ(pyTest.exitCode, 0) << pyTest.err.toStdString();
    const auto pyNames = runTool(python(), {QStringLiteral("-c"),
        QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
                       "sys.stdout.buffer.write('\\n'.join(i.filename+'|'+str(i.file_size) for i in z.infolist()).encode())"),
        path});
    ASSERT_EQ(pyNames.exitCode, 0) << pyNames.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(pyNames.out),
              names[0] + QStringLiteral("|8\n") + names[1] + QStringLiteral("|70000\n") + names[2] +
                  QStringLiteral("|0\n") + names[3] + QStringLiteral("|3"));

    const ZipEntries back = readZip(zip);
    ASSERT_EQ(back.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(back.list()[i].name, names[qsizetype(i)]);
    EXPECT_EQ(*back.find(names[1]), binary);
}

TEST(ZipCodec, ReadsArchivesOfOtherWriters)
{
    const QByteArray text = fixture(QStringLiteral("payload_text.txt"));
    const QByteArray binary = fixture(QStringLiteral("payload_binary.bin"));
    struct Row
    {
        QString file;
        QString binaryName;
        bool hasEmpty;
    };
    std::vector<Row> rows;
    for (int level = 0; level <= 9; ++level)
        rows.push_back({QStringLiteral("py_level%1.zip").arg(level), QStringLiteral("dossier/données.bin"), true});
    rows.push_back({QStringLiteral("py_stored.zip"), QStringLiteral("dossier/données.bin"), true});
    rows.push_back({QStringLiteral("py_descriptors.zip"), QStringLiteral("dossier/données.bin"), false});
    rows.push_back({QStringLiteral("zip_9.zip"), QStringLiteral("données.bin"), false});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        const ZipEntries zip = readZip(fixture(row.file));
        ASSERT_TRUE(zip.find(QStringLiteral("texte.txt")));
        EXPECT_EQ(*zip.find(QStringLiteral("texte.txt")), text);
        ASSERT_TRUE(zip.find(row.binaryName));
        EXPECT_EQ(*zip.find(row.binaryName), binary);
        EXPECT_EQ(zip.contains(QStringLiteral("vide.txt")), row.hasEmpty);
        EXPECT_EQ(zip.list().front().name, QStringLiteral("texte.txt"));
    }
}

TEST(ZipCodec, RefusesWhatItCannotOrMustNotRead)
{
    struct Row
    {
        QString file;
        QString message;
    };
    const Row rows[] = {
        {QStringLiteral("zip_fz.zip"), QStringLiteral("Archive ZIP invalide")},
        {QStringLiteral("py_bzip2.zip"), QStringLiteral("Compression ZIP non prise en charge (12)")},
        {QStringLiteral("py_lzma.zip"), QStringLiteral("Compression ZIP non prise en charge (14)")},
        // Forty records over one stream: refused before anything is inflated.
        {QStringLiteral("bomb.zip"), QStringLiteral("Archive ZIP invalide")},
        // One stream of 96 MiB announced as 1 KiB: stopped by the inflation bound.
        {QStringLiteral("bomb_single.zip"), QStringLiteral("Archive ZIP trop volumineuse")},
    };
    CodecLimits narrow;
    narrow.maxEntryBytes = 8 * 1024 * 1024;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        const QByteArray bytes = fixture(row.file);
        EXPECT_EQ(formatErrorOf([&] { readZip(bytes, narrow); }), row.message);
    }

    // A method 12 entry written by hand, and broken records.
    ZipWriter w;
    w.add(QStringLiteral("a.txt"), QByteArray("abc"));
    const QByteArray good = w.build();
    QByteArray method12 = good;
    method12[8] = 12;
    const qsizetype cd = le32(good, good.size() - 6);
    method12[cd + 10] = 12;
    QByteArray badCentral = good;
    badCentral[cd] = 'X';
    QByteArray farLocal = good;
    farLocal[cd + 42] = char(0x70);
    QByteArray longName = good;
    longName[cd + 28] = char(0xFF);
    QByteArray manyEntries = good;
    manyEntries[good.size() - 12] = char(0xFF);
    manyEntries[good.size() - 11] = char(0xFF);
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString message;
    } broken[] = {
        {"method 12", method12, QStringLiteral("Compression ZIP non prise en charge (12)")},
        {"central signature", badCentral, QStringLiteral("Archive ZIP invalide")},
        {"local header outside", farLocal, QStringLiteral("Archive ZIP invalide")},
        {"name past the end", longName, QStringLiteral("Archive ZIP invalide")},
        {"ZIP64 entry count", manyEntries, QStringLiteral("Archive ZIP invalide")},
        {"no end record", QByteArray("PK\x03\x04 not an archive at all, just text"), QStringLiteral("Archive ZIP invalide")},
    };
    for (const auto &row : broken) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(formatErrorOf([&] { readZip(row.bytes); }), row.message);
    }
}

TEST(ZipCodec, EndRecordIsSoughtOnlyInTheLast65557Bytes)
{
    ZipWriter w;
    w.addText(QStringLiteral("a.txt"), QStringLiteral("bonjour"));
    const QByteArray base = w.build();
    for (const int comment : {0, 1, 65535}) {
        SCOPED_TRACE(comment);
        QByteArray zip = base;
        zip[zip.size() - 2] = char(comment & 0xFF);
        zip[zip.size() - 1] = char(comment >> 8);
        zip.append(QByteArray(comment, 'c'));
        EXPECT_EQ(*readZip(zip).find(QStringLiteral("a.txt")), QByteArray("bonjour"));
    }
    QByteArray tooFar = base + QByteArray(65536, 'c');
    EXPECT_EQ(formatErrorOf([&] { readZip(tooFar); }), QStringLiteral("Archive ZIP invalide"));
}

TEST(ZipCodec, RepeatedNamesKeepTheirFirstPlaceAndTheLastBytes)
{
    ZipWriter w;
    w.addText(QStringLiteral("a"), QStringLiteral("1"));
    w.addText(QStringLiteral("b"), QStringLiteral("2"));
    w.addText(QStringLiteral("a"), QStringLiteral("3"));
    const ZipEntries back = readZip(w.build());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.list()[0].name, QStringLiteral("a"));
    EXPECT_EQ(back.list()[0].data, QByteArray("3"));
    EXPECT_EQ(back.list()[1].name, QStringLiteral("b"));
}

TEST(ZipCodec, WriterRefusesNamesThatLeaveTheFolder)
{
    const struct
    {
        QString name;
        bool refused;
    } rows[] = {
        {QStringLiteral("../evil.txt"), true},
        {QStringLiteral("a/../../evil.txt"), true},
        {QStringLiteral("/etc/passwd"), true},
        {QStringLiteral("a\\b.txt"), true},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), true},
        {QStringLiteral("factures/F..2024.pdf"), false},
        {QStringLiteral("xl/worksheets/sheet1.xml"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        ZipWriter w;
        const QString error = formatErrorOf([&] { w.add(row.name, QByteArray("x")); });
        if (row.refused)
            EXPECT_EQ(error, QStringLiteral("Nom de fichier invalide dans l'archive"));
        else
            EXPECT_EQ(w.entries().size(), 1u);
    }
}

TEST(ZipCodec, LooksLikeZipNeedsMoreThanTheSignature)
{
    EXPECT_FALSE(looksLikeZip(QByteArray("PK\x03\x04", 4)));
    EXPECT_TRUE(looksLikeZip(QByteArray("PK\x03\x04\x00", 5)));
    EXPECT_FALSE(looksLikeZip(QByteArray("PK\x05\x06\x00", 5)));
}

TEST(ZipCodec, CommandLineToolFailsFastOnTheBomb)
{
    const QString tool = qEnvironmentVariable("PV_CODEC_TOOL");
    if (tool.isEmpty() || !QFile::exists(QStringLiteral("/usr/bin/time")))
        GTEST_SKIP() << "pv-codec or /usr/bin/time not available";
    const QString root = qEnvironmentVariable("PV_SOURCE_DIR") + QStringLiteral("/tests/core/codecs/fixtures/");
    for (const char *file : {"bomb.zip", "bomb_single.zip"}) {
        SCOPED_TRACE(file);
        const auto run = runTool(QStringLiteral("/usr/bin/time"),
                                 {QStringLiteral("-v"), tool, QStringLiteral("list"), root + QLatin1String(file)});
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        const QString err = QString::fromUtf8(run.err);
        const auto at = err.indexOf(QStringLiteral("Maximum resident set size (kbytes): "));
        ASSERT_GE(at, 0);
        const qlonglong kb = err.mid(at + 36).section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
        EXPECT_GT(kb, 0);
        EXPECT_LT(kb, 300 * 1024);
    }
}
