#include "features/documents/pdf/first_page_image.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <cmath>

namespace pv::documents {

QSize cappedPageSize(const QSizeF &pointSize, qreal scale)
{
    if (pointSize.isEmpty() || !(scale > 0))
        return {};
    qreal w = pointSize.width() * scale;
    qreal h = pointSize.height() * scale;
    const qreal pixels = w * h;
    if (pixels > qreal(kMaxPagePixels)) {
        const qreal shrink = std::sqrt(qreal(kMaxPagePixels) / pixels);
        w *= shrink;
        h *= shrink;
    }
    return QSize(std::max(1, int(std::floor(w))), std::max(1, int(std::floor(h))));
}

QImage renderPdfPage(const QByteArray &bytes, int index, int width)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || index < 0 || index >= document.pageCount())
        return {};
    const QSizeF points = document.pagePointSize(index);
    const QSize size = cappedPageSize(points, points.width() > 0 ? width / points.width() : 0);
    if (size.isEmpty())
        return {};
    const QImage rendered = document.render(index, size);
    // The renderer leaves the page transparent.
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, rendered);
    return page;
}

QCoro::Task<QImage> firstPageImage(QByteArray bytes, int width)
{
    co_return co_await QtConcurrent::run([bytes, width] { return renderPdfPage(bytes, 0, width); });
}

} // namespace pv::documents
