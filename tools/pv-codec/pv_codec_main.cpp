// pv-codec: the application's ZIP, CSV and XLSX codecs from the shell.
//
//   pv-codec list ARCHIVE            entry names and sizes, in directory order
//   pv-codec cat ARCHIVE ENTRY       one entry's bytes to stdout
//   pv-codec inflate                 raw DEFLATE on stdin to stdout
//   pv-codec sheet FILE              an XLSX or CSV file as semicolon CSV
//   pv-codec xlsx CSV OUT.xlsx       a CSV file written as a workbook
//   pv-codec zip OUT.zip FILE...     files stored in a new archive
//
// Exit status 0 on success, 2 on a format error, 1 on anything else.

#include "core/codecs/csv_codec.h"
#include "core/codecs/format_error.h"
#include "core/codecs/inflate.h"
#include "core/codecs/xlsx_reader.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <iostream>

namespace pv_codec_main {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    // Bounded before the read: the readers refuse anything larger anyway.
    if (f.size() > pv::codecs::defaultCodecLimits().maxInputBytes)
        throw pv::codecs::FormatError(QStringLiteral("Fichier trop volumineux"));
    return f.readAll();
}

QByteArray readStdin()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw std::runtime_error("cannot read stdin");
    return in.readAll();
}

void writeStdout(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

int usage()
{
    std::cerr << "usage: pv-codec list ARCHIVE | cat ARCHIVE ENTRY | inflate | sheet FILE | xlsx CSV OUT | zip OUT FILE...\n";
    return 1;
}

int run(const QStringList &args)
{
    using namespace pv::codecs;
    if (args.isEmpty())
        return usage();
    const QString cmd = args[0];
    if (cmd == QLatin1String("list") && args.size() == 2) {
        const auto zip = readZip(readAll(args[1]));
        for (const auto &e : zip.list())
            std::cout << e.data.size() << '\t' << e.name.toStdString() << '\n';
    } else if (cmd == QLatin1String("cat") && args.size() == 3) {
        const auto zip = readZip(readAll(args[1]));
        const auto *data = zip.find(args[2]);
        if (!data)
            throw std::runtime_error("no entry " + args[2].toStdString());
        writeStdout(*data);
    } else if (cmd == QLatin1String("inflate") && args.size() == 1) {
        writeStdout(inflate(readStdin()));
    } else if (cmd == QLatin1String("sheet") && args.size() == 2) {
        std::vector<CellRow> rows;
        for (const auto &row : parseSpreadsheet(QFileInfo(args[1]).fileName(), readAll(args[1]))) {
            CellRow out;
            for (const auto &cell : row)
                out.emplace_back(cell);
            rows.push_back(std::move(out));
        }
        writeStdout(encodeCsv(rows, QStringLiteral("\n")).toUtf8());
    } else if (cmd == QLatin1String("xlsx") && args.size() == 3) {
        const auto table = parseCsv(decodeTextBytes(readAll(args[1])));
        XlsxSheet sheet;
        sheet.name = QFileInfo(args[1]).completeBaseName();
        sheet.freezeHeader = sheet.autoFilter = sheet.zebra = true;
        for (std::size_t r = 0; r < table.size(); ++r) {
            if (r == 0) {
                for (const auto &h : table[0])
                    sheet.headers.emplace_back(h);
                continue;
            }
            std::vector<XlsxCell> row;
            for (const auto &cell : table[r])
                row.emplace_back(cell);
            sheet.rows.push_back(std::move(row));
        }
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(buildXlsx(sheet)) < 0)
            throw std::runtime_error("cannot write " + args[2].toStdString());
    } else if (cmd == QLatin1String("zip") && args.size() >= 2) {
        ZipWriter zip;
        for (qsizetype i = 2; i < args.size(); ++i)
            zip.add(QFileInfo(args[i]).fileName(), readAll(args[i]));
        QFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly) || out.write(zip.build()) < 0)
            throw std::runtime_error("cannot write " + args[1].toStdString());
    } else {
        return usage();
    }
    return 0;
}

} // namespace pv_codec_main

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    try {
        return pv_codec_main::run(args);
    } catch (const pv::codecs::FormatError &e) {
        std::cerr << "pv-codec: " << e.message().toStdString() << '\n';
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "pv-codec: " << e.what() << '\n';
        return 1;
    }
}
