// A render pass over the 10 pages of a document PDF through the page renderer
// (pixel cap, white background) beside Qt's own QPdfDocument::render of the
// same pages at the same size, measured in the same run.
#include "features/documents/pdf/first_page_image.h"
#include "features/documents/pdf/pdf_page_renderer.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

using namespace pv::documents;

namespace {

constexpr int kPages = 10;
constexpr qreal kScale = 1.5; // a desktop viewer at 150 %

const QByteArray &tenPages()
{
    static const QByteArray bytes = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter p(&writer);
        for (int page = 0; page < kPages; ++page) {
            if (page > 0)
                writer.newPage();
            p.setFont(QFont(QStringLiteral("Sans"), 20));
            p.drawText(40, 60, QStringLiteral("Facture F-2026-%1").arg(page + 1));
            p.setFont(QFont(QStringLiteral("Sans"), 10));
            for (int row = 0; row < 30; ++row) {
                p.drawLine(40, 100 + row * 22, 555, 100 + row * 22);
                p.drawText(44, 116 + row * 22, QStringLiteral("Ligne %1 — article de démonstration").arg(row + 1));
                p.drawText(480, 116 + row * 22, QStringLiteral("%1,00 €").arg(row * 7 + page));
            }
        }
        p.end();
        return out;
    }();
    return bytes;
}

void BM_QtRenderTenPages(benchmark::State &state)
{
    QByteArray bytes = tenPages();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    for (auto _ : state) {
        for (int page = 0; page < kPages; ++page) {
            const QSizeF points = document.pagePointSize(page);
            QImage image = document.render(page, QSize(int(points.width() * kScale), int(points.height() * kScale)));
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_QtRenderTenPages)->Unit(benchmark::kMillisecond);

void BM_PageRendererTenPages(benchmark::State &state)
{
    const PdfPageRenderer renderer(tenPages());
    for (auto _ : state) {
        for (int page = 0; page < kPages; ++page) {
            QImage image = renderer.render(page, kScale);
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_PageRendererTenPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
