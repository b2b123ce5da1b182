#include "features/documents/pdf/pdf_page_renderer.h"

#include "features/documents/pdf/first_page_image.h"

#include <QPdfDocument>

namespace pv::documents {

PdfPageRenderer::PdfPageRenderer(QByteArray bytes)
    : _bytes(std::move(bytes))
    , _document(std::make_unique<QPdfDocument>())
{
    _buffer.setBuffer(&_bytes);
    _buffer.open(QIODevice::ReadOnly);
    _document->load(&_buffer);
}

PdfPageRenderer::~PdfPageRenderer() = default;

bool PdfPageRenderer::isValid() const { return _document->status() == QPdfDocument::Status::Ready; }

int PdfPageRenderer::pageCount() const { return isValid() ? _document->pageCount() : 0; }

QSizeF PdfPageRenderer::pagePoints(int index) const
{
    return index >= 0 && index < pageCount() ? _document->pagePointSize(index) : QSizeF();
}

QImage PdfPageRenderer::render(int index, qreal scale) const
{
    const QSize size = cappedPageSize(pagePoints(index), scale);
    if (size.isEmpty())
        return {};
    // The renderer leaves the page transparent: white goes in behind it, in
    // place and on this thread (a painter would hand large fills to a pool).
    QImage page = _document->render(index, size);
    if (page.isNull())
        return page;
    if (page.format() != QImage::Format_ARGB32 && page.format() != QImage::Format_ARGB32_Premultiplied)
        page.convertTo(QImage::Format_ARGB32_Premultiplied);
    const bool premultiplied = page.format() == QImage::Format_ARGB32_Premultiplied;
    const int width = page.width();
    const int height = page.height();
    const qsizetype stride = page.bytesPerLine();
    uchar *bits = page.bits();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            const quint32 alpha = pixel >> 24;
            if (alpha == 255)
                continue;
            if (alpha == 0) {
                line[x] = 0xFFFFFFFFu; // most of a page: bare paper
                continue;
            }
            const quint32 gap = 255 - alpha;
            quint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (!premultiplied) {
                // x * a / 255, exact for bytes, without a division.
                r = r * alpha + 128, r = (r + (r >> 8)) >> 8;
                g = g * alpha + 128, g = (g + (g >> 8)) >> 8;
                b = b * alpha + 128, b = (b + (b >> 8)) >> 8;
            }
            // Colour over white: each channel gains what alpha leaves.
            line[x] = 0xFF000000u | ((r + gap) << 16) | ((g + gap) << 8) | (b + gap);
        }
    }
    return page;
}

} // namespace pv::documents
