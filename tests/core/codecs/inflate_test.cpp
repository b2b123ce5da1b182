#include "core/codecs/codec_test_support.h"
#include "core/codecs/format_error.h"
#include "core/codecs/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>

using namespace pv::codecs;

namespace inflate_test {

// zlib is the reference here: raw streams (no wrapper) at a level and strategy.
QByteArray zlibDeflate(const QByteArray &in, int level, int strategy)
{
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
    QByteArray out(qsizetype(deflateBound(&s, uLong(in.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray zlibInflate(const QByteArray &in, qsizetype size)
{
    z_stream s{};
    EXPECT_EQ(inflateInit2(&s, -15), Z_OK);
    QByteArray out(size + 1, '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    EXPECT_EQ(::inflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(s.total_out));
    inflateEnd(&s);
    return out;
}

// LSB-first bit writer for hand-made streams; Huffman codes go MSB first.
struct Bits
{
    QByteArray out;
    int used = 8;
    void put(std::uint32_t value, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (used == 8) {
                out.append('\0');
                used = 0;
            }
            if ((value >> i) & 1)
                out[out.size() - 1] = char(std::uint8_t(out.back()) | (1 << used));
            ++used;
        }
    }
    void code(std::uint32_t code, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            put((code >> i) & 1, 1);
    }
    void align() { used = 8; }
};

QString errorOf(const QByteArray &stream)
{
    try {
        inflate(stream);
    } catch (const FormatError &e) {
        return e.message();
    }
    return QStringLiteral("<decoded>");
}

} // namespace inflate_test

using namespace inflate_test;

TEST(Inflate, EqualsZlibForEveryLevelAndStrategy)
{
    std::mt19937 rng(11);
    QByteArray random(200000, '\0');
    for (auto &c : random)
        c = char(rng());
    QByteArray repetitive;
    while (repetitive.size() < 400000)
        repetitive += QByteArray::number(repetitive.size() % 977) + QByteArray(rng() % 40, 'a') + "<row r=\"1\"><c/></row>";
    const struct
    {
        const char *name;
        QByteArray data;
    } inputs[] = {
        {"text", test::fixture(QStringLiteral("payload_text.txt"))},
        {"binary", test::fixture(QStringLiteral("payload_binary.bin"))},
        {"random", random},
        {"repetitive past the window", repetitive},
        {"zeros", QByteArray(300000, '\0')},
        {"one byte", QByteArray("x")},
        {"empty", QByteArray()},
    };
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const auto &input : inputs) {
        for (int level = 0; level <= 9; ++level) {
            for (const int strategy : strategies) {
                SCOPED_TRACE(::testing::Message() << input.name << " level " << level << " strategy " << strategy);
                const QByteArray stream = zlibDeflate(input.data, level, strategy);
                const QByteArray ours = inflate(stream);
                EXPECT_EQ(ours, zlibInflate(stream, input.data.size()));
                EXPECT_EQ(ours, input.data);
            }
        }
    }
}

TEST(Inflate, ReachesBackTheWholeWindowAfterLongOutput)
{
    std::mt19937 rng(5);
    QByteArray plain;
    Bits b;
    // Three stored blocks of 50,000 random bytes: 150,000 bytes of output.
    for (int blk = 0; blk < 3; ++blk) {
        QByteArray chunk(50000, '\0');
        for (auto &c : chunk)
            c = char(rng());
        plain += chunk;
        b.put(0, 1);
        b.put(0, 2);
        b.align();
        b.out.append(char(50000 & 0xFF)).append(char(50000 >> 8));
        b.out.append(char(~50000 & 0xFF)).append(char((~50000 >> 8) & 0xFF));
        b.out += chunk;
    }
    // A fixed block: length 258 (symbol 285) at distance 32,768 (symbol 29 + 8191).
    b.put(1, 1);
    b.put(1, 2);
    b.code(0xC0 + 5, 8);
    b.code(29, 5);
    b.put(8191, 13);
    b.code(0, 7); // end of block
    plain += plain.mid(plain.size() - 32768, 258);
    EXPECT_EQ(inflate(b.out), plain);
    EXPECT_EQ(zlibInflate(b.out, plain.size()), plain);
}

TEST(Inflate, DamagedStreamsFailWithTheirMessage)
{
    auto fixed = [](const std::function<void(Bits &)> &body) {
        Bits b;
        b.put(1, 1);
        b.put(1, 2);
        body(b);
        return b.out;
    };
    // Dynamic header whose code-length code holds only 0 and 16, one bit each.
    auto dynamicWith = [](const std::function<void(Bits &)> &body) {
        Bits b;
        b.put(1, 1);
        b.put(2, 2);
        b.put(0, 5);
        b.put(0, 5);
        b.put(0, 4);          // HCLEN 4: lengths of 16, 17, 18, 0
        b.put(1, 3);
        b.put(0, 3);
        b.put(0, 3);
        b.put(1, 3);
        body(b);
        return b.out;
    };
    const struct
    {
        const char *what;
        QByteArray stream;
        QString message;
    } rows[] = {
        {"empty input", QByteArray(), QStringLiteral("Données compressées tronquées")},
        {"block type 3", QByteArray("\x07", 1), QStringLiteral("Type de bloc invalide")},
        {"stored header cut", QByteArray("\x01\x05", 2), QStringLiteral("Bloc non compressé tronqué")},
        {"stored data cut", QByteArray("\x01\x0A\x00\xF5\xFF" "abc", 8), QStringLiteral("Bloc non compressé tronqué")},
        {"distance before the start", fixed([](Bits &b) { b.code(1, 7); b.code(0, 5); }), QStringLiteral("Distance invalide")},
        {"distance symbol 30",
         [] {
             // Literal/length code: 'a', 256 and 257 of length 2; distance code:
             // 30 and 31 of length 1. Code-length code: 1, 2, 17, 18 of length 2.
             Bits b;
             b.put(1, 1);
             b.put(2, 2);
             b.put(1, 5);  // HLIT 258
             b.put(31, 5); // HDIST 32
             b.put(14, 4); // HCLEN 18
             const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
             for (const int sym : order)
                 b.put(sym == 1 || sym == 2 || sym == 17 || sym == 18 ? 2 : 0, 3);
             auto zeros = [&](int n) { b.code(3, 2); b.put(std::uint32_t(n - 11), 7); };
             zeros(97);
             b.code(1, 2); // 'a': 2
             zeros(138);
             zeros(20);
             b.code(1, 2); // 256: 2
             b.code(1, 2); // 257: 2
             zeros(30);
             b.code(0, 2); // 30: 1
             b.code(0, 2); // 31: 1
             b.code(0, 2); // 'a'
             b.code(2, 2); // 257: length 3
             b.code(0, 1); // distance symbol 30
             return b.out;
         }(),
         QStringLiteral("Distance invalide")},
        {"fixed distance code has no symbol 30", fixed([](Bits &b) { b.code(0x30 + 'a', 8); b.code(1, 7); b.code(30, 5); b.put(0x3FF, 10); }),
         QStringLiteral("Code Huffman invalide")},
        {"length symbol 286", fixed([](Bits &b) { b.code(0xC0 + 6, 8); }), QStringLiteral("Longueur invalide")},
        {"no end of block", fixed([](Bits &b) { b.code(0x30 + 'a', 8); }), QStringLiteral("Données compressées tronquées")},
        {"repeat without a previous length", dynamicWith([](Bits &b) { b.code(1, 1); b.put(0, 2); }), QStringLiteral("Longueurs invalides")},
        {"no code within 15 bits",
         [] {
             // Code-length code: 1 -> "0", 18 -> "1". Literal code: symbol 0
             // alone with length 1, so a run of 1 bits matches nothing.
             Bits b;
             b.put(1, 1);
             b.put(2, 2);
             b.put(0, 5);
             b.put(0, 5);
             b.put(14, 4); // HCLEN 18: up to the length of symbol 1
             for (int i = 0; i < 18; ++i)
                 b.put(i == 2 || i == 17 ? 1 : 0, 3);
             b.code(0, 1);   // length 1 for literal 0
             b.code(1, 1);   // 138 zeros
             b.put(127, 7);
             b.code(1, 1);   // 138 more, past the end
             b.put(127, 7);
             b.out.append(QByteArray(4, '\xFF'));
             return b.out;
         }(),
         QStringLiteral("Code Huffman invalide")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(errorOf(row.stream), row.message);
    }

    // A stored block whose NLEN does not match still reads.
    EXPECT_EQ(inflate(QByteArray("\x01\x03\x00\x00\x00" "abc", 8)), QByteArray("abc"));
    // Bytes after the final block are ignored.
    EXPECT_EQ(inflate(QByteArray("\x01\x01\x00\xFE\xFF" "zGARBAGE", 13)), QByteArray("z"));
}

TEST(Inflate, StopsAtTheOutputBound)
{
    const QByteArray stream = zlibDeflate(QByteArray(1 << 20, 'a'), 9, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(inflate(stream, 1 << 20).size(), 1 << 20);
    EXPECT_EQ(errorOf(QByteArray()), QStringLiteral("Données compressées tronquées"));
    try {
        inflate(stream, (1 << 20) - 1);
        ADD_FAILURE() << "no error past the bound";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Archive ZIP trop volumineuse"));
    }
}
