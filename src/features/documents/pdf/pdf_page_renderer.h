#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <memory>

class QPdfDocument;

namespace pv::documents {

// One PDF loaded once, its pages drawn on demand at a scale (pixels per
// point) within the page pixel cap and on white. Not thread-safe: a worker
// thread makes its own renderer.
class PdfPageRenderer
{
public:
    explicit PdfPageRenderer(QByteArray bytes);
    ~PdfPageRenderer();

    bool isValid() const;
    int pageCount() const;
    QSizeF pagePoints(int index) const;
    // A null image for a page that does not exist.
    QImage render(int index, qreal scale) const;

private:
    QByteArray _bytes;
    QBuffer _buffer;
    std::unique_ptr<QPdfDocument> _document;
};

} // namespace pv::documents
