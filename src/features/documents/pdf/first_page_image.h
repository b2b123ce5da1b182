#pragma once

#include <QByteArray>
#include <QImage>
#include <qcoro/qcorotask.h>

namespace pv::documents {

// The most pixels one rendered page may have (about 24 MB of ARGB).
inline constexpr qint64 kMaxPagePixels = qint64(6) * 1000 * 1000;

// The size a page of `pointSize` is drawn at for `scale` pixels per point,
// shrunk to stay within kMaxPagePixels.
QSize cappedPageSize(const QSizeF &pointSize, qreal scale);

// Page `index` of the PDF rendered off the UI thread at `width` pixels (within
// the pixel cap), painted on white. A null image when the bytes are no PDF.
QImage renderPdfPage(const QByteArray &bytes, int index, int width);
QCoro::Task<QImage> firstPageImage(QByteArray bytes, int width);

} // namespace pv::documents
