#include "core/codecs/inflate.h"

#include "core/codecs/format_error.h"
#include "core/i18n/pv_i18n.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace pv::codecs {

namespace inflate_impl {

constexpr int kFastBits = 10;
constexpr std::uint32_t kFastMask = (1u << kFastBits) - 1;

[[noreturn]] void fail(const char *key)
{
    throw FormatError(QString::fromUtf8(key));
}

// A canonical Huffman code. `fast` maps the next kFastBits input bits to
// (symbol << 4 | length) for codes up to kFastBits long; anything else (longer
// codes, holes of an incomplete code, every over-subscribed code) goes through
// the bit-by-bit canonical walk, which decides alone what is valid.
struct Huffman
{
    std::array<std::uint16_t, 16> count{};
    std::array<std::uint16_t, 320> symbol{};
    std::array<std::uint16_t, 1u << kFastBits> fast{};

    void build(const std::uint8_t *lengths, int n)
    {
        count.fill(0);
        fast.fill(0);
        for (int s = 0; s < n; ++s)
            ++count[lengths[s]];
        count[0] = 0;
        std::array<std::uint16_t, 16> offs{};
        for (int len = 1; len < 15; ++len)
            offs[len + 1] = std::uint16_t(offs[len] + count[len]);
        for (int s = 0; s < n; ++s)
            if (lengths[s] != 0)
                symbol[offs[lengths[s]]++] = std::uint16_t(s);

        int left = 1;
        for (int len = 1; len <= 15; ++len) {
            left = (left << 1) - count[len];
            if (left < 0)
                return; // over-subscribed: slow walk only
        }
        int first = 0;
        int index = 0;
        for (int len = 1; len <= kFastBits; ++len) {
            for (int j = 0; j < count[len]; ++j) {
                const int code = first + j;
                std::uint32_t rev = 0;
                for (int b = 0; b < len; ++b)
                    rev |= std::uint32_t((code >> b) & 1) << (len - 1 - b);
                const auto entry = std::uint16_t(symbol[std::size_t(index + j)] << 4 | len);
                for (std::uint32_t k = rev; k < (1u << kFastBits); k += (1u << len))
                    fast[k] = entry;
            }
            index += count[len];
            first = (first + count[len]) << 1;
        }
    }
};

struct Tables
{
    Huffman fixedLit;
    Huffman fixedDist;
    Tables()
    {
        std::uint8_t lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        fixedLit.build(lengths, 288);
        std::fill(lengths, lengths + 30, 5);
        fixedDist.build(lengths, 30);
    }
};

const Tables &tables()
{
    static const Tables t; // thread-safe first use
    return t;
}

constexpr std::uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                         35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                          193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                          6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kClOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

class Inflater
{
public:
    Inflater(QByteArrayView in, std::int64_t maxOut)
        : _in(reinterpret_cast<const std::uint8_t *>(in.data()))
        , _len(std::size_t(in.size()))
        , _max(std::size_t(std::max<std::int64_t>(maxOut, 0)))
    {
        const std::size_t guess = std::max<std::size_t>(_len * 4, 64 * 1024);
        grow(std::min(guess, std::max<std::size_t>(_max, 1)));
    }

    QByteArray run()
    {
        bool last = false;
        while (!last) {
            last = bits(1) != 0;
            switch (bits(2)) {
            case 0: stored(); break;
            case 1: codes(tables().fixedLit, tables().fixedDist); break;
            case 2: dynamic(); break;
            default: fail(PV_TR_NOOP("Type de bloc invalide"));
            }
        }
        _out.resize(qsizetype(_outLen));
        return std::move(_out);
    }

private:
    void refill()
    {
        if (_pos + 8 <= _len) {
            std::uint64_t word;
            std::memcpy(&word, _in + _pos, 8);
            _bitBuf |= word << _bitCnt;
            _pos += std::size_t(63 - _bitCnt) >> 3;
            _bitCnt |= 56;
            return;
        }
        while (_bitCnt <= 56 && _pos < _len) {
            _bitBuf |= std::uint64_t(_in[_pos++]) << _bitCnt;
            _bitCnt += 8;
        }
    }

    std::uint32_t bits(int n)
    {
        if (_bitCnt < n) {
            refill();
            if (_bitCnt < n)
                fail(PV_TR_NOOP("Données compressées tronquées"));
        }
        const auto v = std::uint32_t(_bitBuf & ((std::uint64_t(1) << n) - 1));
        _bitBuf >>= n;
        _bitCnt -= n;
        return v;
    }

    int decode(const Huffman &h)
    {
        if (_bitCnt < 15)
            refill();
        const std::uint16_t entry = h.fast[_bitBuf & kFastMask];
        const int len = entry & 15;
        if (entry != 0 && len <= _bitCnt) {
            _bitBuf >>= len;
            _bitCnt -= len;
            return entry >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int l = 1; l <= 15; ++l) {
            code |= int(bits(1));
            const int count = h.count[std::size_t(l)];
            if (code - count < first)
                return h.symbol[std::size_t(index + (code - first))];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        fail(PV_TR_NOOP("Code Huffman invalide"));
    }

    void grow(std::size_t need)
    {
        if (need > _max)
            fail(PV_TR_NOOP("Archive ZIP trop volumineuse"));
        std::size_t cap = std::max<std::size_t>(std::size_t(_out.size()) * 2, need);
        cap = std::min(cap, _max);
        _out.resize(qsizetype(cap));
        _buf = reinterpret_cast<std::uint8_t *>(_out.data());
    }

    void reserve(std::size_t extra)
    {
        if (_outLen + extra > std::size_t(_out.size()))
            grow(_outLen + extra);
    }

    void stored()
    {
        // Back to the byte boundary, returning whole unread bytes to the input.
        _bitBuf = 0;
        _pos -= std::size_t(_bitCnt >> 3);
        _bitCnt = 0;
        if (_len - _pos < 4)
            fail(PV_TR_NOOP("Bloc non compressé tronqué"));
        const std::size_t n = std::size_t(_in[_pos]) | std::size_t(_in[_pos + 1]) << 8;
        _pos += 4;
        if (_len - _pos < n)
            fail(PV_TR_NOOP("Bloc non compressé tronqué"));
        reserve(n);
        std::memcpy(_buf + _outLen, _in + _pos, n);
        _outLen += n;
        _pos += n;
    }

    void dynamic()
    {
        const int hlit = int(bits(5)) + 257;
        const int hdist = int(bits(5)) + 1;
        const int hclen = int(bits(4)) + 4;
        std::uint8_t lengths[320 + 140] = {};
        for (int i = 0; i < hclen; ++i)
            lengths[kClOrder[i]] = std::uint8_t(bits(3));
        Huffman lencode;
        lencode.build(lengths, 19);
        std::fill(std::begin(lengths), std::end(lengths), 0);
        int index = 0;
        while (index < hlit + hdist) {
            const int sym = decode(lencode);
            if (sym < 16) {
                lengths[index++] = std::uint8_t(sym);
                continue;
            }
            std::uint8_t len = 0;
            int repeat;
            if (sym == 16) {
                if (index == 0)
                    fail(PV_TR_NOOP("Longueurs invalides"));
                len = lengths[index - 1];
                repeat = 3 + int(bits(2));
            } else if (sym == 17) {
                repeat = 3 + int(bits(3));
            } else {
                repeat = 11 + int(bits(7));
            }
            // A repeat may run past the announced count: the surplus is dropped.
            while (repeat-- > 0 && index < int(std::size(lengths)))
                lengths[index++] = len;
        }
        Huffman lit, dist;
        lit.build(lengths, hlit);
        dist.build(lengths + hlit, hdist);
        codes(lit, dist);
    }

    void codes(const Huffman &lit, const Huffman &dist)
    {
        for (;;) {
            int sym = decode(lit);
            if (sym < 256) {
                if (_outLen == std::size_t(_out.size()))
                    grow(_outLen + 1);
                _buf[_outLen++] = std::uint8_t(sym);
                continue;
            }
            if (sym == 256)
                return;
            sym -= 257;
            if (sym >= 29)
                fail(PV_TR_NOOP("Longueur invalide"));
            const std::size_t len = kLenBase[sym] + bits(kLenExtra[sym]);
            const int dsym = decode(dist);
            if (dsym >= 30)
                fail(PV_TR_NOOP("Distance invalide"));
            const std::size_t d = kDistBase[dsym] + bits(kDistExtra[dsym]);
            if (d > _outLen)
                fail(PV_TR_NOOP("Distance invalide"));
            reserve(len);
            std::uint8_t *dst = _buf + _outLen;
            const std::uint8_t *src = dst - d;
            if (d >= len) {
                std::memcpy(dst, src, len);
            } else {
                for (std::size_t k = 0; k < len; ++k)
                    dst[k] = src[k];
            }
            _outLen += len;
        }
    }

    const std::uint8_t *_in;
    std::size_t _len;
    std::size_t _pos = 0;
    std::uint64_t _bitBuf = 0;
    int _bitCnt = 0;
    std::size_t _max;
    QByteArray _out;
    std::uint8_t *_buf = nullptr;
    std::size_t _outLen = 0;
};

} // namespace inflate_impl

QByteArray inflate(QByteArrayView bytes, std::int64_t maxOutputBytes)
{
    return inflate_impl::Inflater(bytes, maxOutputBytes).run();
}

} // namespace pv::codecs
