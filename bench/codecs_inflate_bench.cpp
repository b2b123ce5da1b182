// Inflating the worksheet of a workbook of 60,000 party rows (a few MB of
// XML, deflated by zlib at its default level): our decoder against zlib's on
// the same stream, in the same run. The ratio is printed at the end.

#include "core/codecs/inflate.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>

namespace codecs_inflate_bench {

struct Sample
{
    QByteArray plain;
    QByteArray stream;
};

const Sample &sample()
{
    static const Sample s = [] {
        pv::codecs::XlsxSheet sheet;
        sheet.headers = {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("TVA"), QStringLiteral("Ville"),
                         QStringLiteral("Solde")};
        for (int i = 0; i < 60000; ++i)
            sheet.rows.push_back({pv::codecs::XlsxCell(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'))),
                                  pv::codecs::XlsxCell(QStringLiteral("Société %1 & Fils").arg(i * 7919 % 100000)),
                                  pv::codecs::XlsxCell(QStringLiteral("BE0%1").arg(400000000 + i * 37)),
                                  pv::codecs::XlsxCell(i % 3 ? QStringLiteral("Bruxelles") : QStringLiteral("Liège")),
                                  pv::codecs::XlsxCell(double(i) * 1.25)});
        Sample out;
        out.plain = *pv::codecs::readZip(pv::codecs::buildXlsx(sheet)).find(QStringLiteral("xl/worksheets/sheet1.xml"));
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        out.stream.resize(qsizetype(deflateBound(&z, uLong(out.plain.size()))));
        z.next_in = reinterpret_cast<Bytef *>(out.plain.data());
        z.avail_in = uInt(out.plain.size());
        z.next_out = reinterpret_cast<Bytef *>(out.stream.data());
        z.avail_out = uInt(out.stream.size());
        deflate(&z, Z_FINISH);
        out.stream.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        return out;
    }();
    return s;
}

QByteArray zlibInflate(const Sample &s)
{
    QByteArray out(s.plain.size(), '\0');
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(s.stream.data()));
    z.avail_in = uInt(s.stream.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return out;
}

void BM_ZlibInflate(benchmark::State &state)
{
    const auto &s = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibInflate(s));
    state.SetBytesProcessed(state.iterations() * s.plain.size());
}

void BM_PvInflate(benchmark::State &state)
{
    const auto &s = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(pv::codecs::inflate(s.stream));
    state.SetBytesProcessed(state.iterations() * s.plain.size());
}

BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PvInflate)->Unit(benchmark::kMillisecond);

template<typename F>
double bestOf(int runs, F f)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f());
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace codecs_inflate_bench

int main(int argc, char **argv)
{
    using namespace codecs_inflate_bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto &s = sample();
    if (pv::codecs::inflate(s.stream) != s.plain) {
        std::fprintf(stderr, "inflate output differs from the input\n");
        return 1;
    }
    const double zlibMs = bestOf(15, [&] { return zlibInflate(s); });
    const double ourMs = bestOf(15, [&] { return pv::codecs::inflate(s.stream); });
    std::printf("sheet %.1f MB, stream %.1f MB: zlib %.2f ms, ours %.2f ms, ratio %.2f (limit 4.0)\n",
                s.plain.size() / 1e6, s.stream.size() / 1e6, zlibMs, ourMs, ourMs / zlibMs);
    benchmark::Shutdown();
    return ourMs / zlibMs <= 4.0 ? 0 : 1;
}
