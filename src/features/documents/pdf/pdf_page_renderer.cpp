#include "features/documents/pdf/pdf_page_renderer.h"

#include "features/documents/pdf/first_page_image.h"

#include <QPainter>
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
    // The renderer leaves the page transparent: it is drawn over white.
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, _document->render(index, size));
    return page;
}

} // namespace pv::documents
