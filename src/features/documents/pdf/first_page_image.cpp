#include "features/documents/pdf/first_page_image.h"

#include "features/documents/pdf/pdf_page_renderer.h"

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
    const PdfPageRenderer renderer(bytes);
    const QSizeF points = renderer.pagePoints(index);
    return points.width() > 0 ? renderer.render(index, width / points.width()) : QImage();
}

QCoro::Task<QImage> firstPageImage(QByteArray bytes, int width)
{
    co_return co_await QtConcurrent::run([bytes, width] { return renderPdfPage(bytes, 0, width); });
}

} // namespace pv::documents
