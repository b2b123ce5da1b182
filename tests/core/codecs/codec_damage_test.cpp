// Damaged input of every kind must end in a format error or a result, never in
// another exception or a bad memory access. This suite also runs in a build
// under AddressSanitizer and UndefinedBehaviorSanitizer.

#include "core/codecs/codec_test_support.h"
#include "core/codecs/format_error.h"
#include "core/codecs/xlsx_reader.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"

#include <gtest/gtest.h>

#include <random>

using namespace pv::codecs;

namespace codec_damage_test {

enum class Outcome { read, formatError, otherError };

Outcome tryRead(const QByteArray &bytes)
{
    try {
        parseSpreadsheet(QStringLiteral("import.xlsx"), bytes);
        return Outcome::read;
    } catch (const FormatError &) {
        return Outcome::formatError;
    } catch (...) {
        return Outcome::otherError;
    }
}

QByteArray writtenWorkbook()
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Clients");
    sheet.headers = {QStringLiteral("Nom"), QStringLiteral("Montant")};
    sheet.rows = {{XlsxCell(QStringLiteral("Dupont & Fils")), XlsxCell(12.5)},
                  {XlsxCell(QStringLiteral("Éléonore")), XlsxCell(qint64(42))}};
    return buildXlsx(sheet);
}

} // namespace codec_damage_test

using namespace codec_damage_test;

TEST(CodecDamage, EveryTruncationAndSeededBitFlipEndsInAFormatErrorOrAResult)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } samples[] = {
        {"deflated workbook of another writer", test::fixture(QStringLiteral("openpyxl_parties.xlsx"))},
        {"stored workbook of ours", writtenWorkbook()},
    };
    for (const auto &sample : samples) {
        SCOPED_TRACE(sample.name);
        ASSERT_EQ(tryRead(sample.bytes), Outcome::read);
        // Up to 4 bytes are not taken for an archive (and read as CSV text);
        // any longer prefix lacks the end record and is refused.
        for (qsizetype cut = 0; cut < sample.bytes.size(); ++cut) {
            const Outcome expected = cut <= 4 ? Outcome::read : Outcome::formatError;
            if (tryRead(sample.bytes.left(cut)) != expected)
                ADD_FAILURE() << "cut at " << cut;
        }

        std::mt19937 rng(20261217);
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = sample.bytes;
            const int flips = 1 + int(rng() % 4);
            for (int f = 0; f < flips; ++f) {
                const auto at = qsizetype(rng() % std::uint32_t(damaged.size()));
                damaged[at] = char(std::uint8_t(damaged[at]) ^ (1u << (rng() % 8)));
            }
            if (tryRead(damaged) == Outcome::otherError)
                ADD_FAILURE() << "round " << round;
        }
    }
}
