#include "core/files/safe_file_name.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pv;

TEST(SafeFileName, ReducesOutsideNamesToAPlainName)
{
    const std::pair<QString, QString> cases[] = {
        {"facture F-2024-001.pdf", "facture F-2024-001.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"/tmp/x.pdf", "x.pdf"},
        {"..", "document"},
        {"", "document"},
        {"   ", "document"},
        {".bashrc", "bashrc"},
        {"a:b*c?.pdf", "a_b_c_.pdf"},
        {QString::fromUtf16(u"invoice\u202Efdp.exe"), "invoice_fdp.exe"},
        {"line\nbreak.txt", "line_break.txt"},
        {"trailing. . ", "trailing"},
        {"**", "document"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(safeFileName(in), out);
    }
}

TEST(SafeFileName, KeepsTheExtensionWhenShortened)
{
    const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".pdf");
    const QString safe = safeFileName(longName);
    EXPECT_EQ(safe.size(), 120);
    EXPECT_TRUE(safe.endsWith(".pdf"));
}

TEST(SafeFileName, PathsStayInsideTheFolder)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/pv_exports");
    for (const char *name : {"../../x.pdf", "/etc/passwd", "a/../../b.csv", "..", "sub/dir/file.zip"}) {
        SCOPED_TRACE(name);
        const QFileInfo info(safeFilePath(folder, QString::fromUtf8(name)));
        EXPECT_EQ(info.absolutePath(), QDir(folder).absolutePath());
    }
}
