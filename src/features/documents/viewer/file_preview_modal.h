#pragma once

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace pv::documents {

class PdfPagesView;
class PdfZoomBar;
class PdfZoomState;
class SharedBytes;

struct FilePreviewKind
{
    bool isPdf = false;
    bool isImage = false;
    // From the MIME type and the address up to its "?", case ignored.
    static FilePreviewKind of(const std::optional<QString> &mimeType, const QString &url);
};

using FileBytesLoader = std::function<QCoro::Task<QByteArray>()>;

// One file over the current screen: PDF pages with zoom, an image fitted in
// place, or a fallback that offers to download it; print and download in the
// header.
class FilePreviewBody : public QWidget
{
    Q_OBJECT
public:
    FilePreviewBody(QString title, QString url, FilePreviewKind kind, FileBytesLoader loadBytes, bool fullWindow,
                    QWidget *parent = nullptr);
    ~FilePreviewBody() override;

    PdfZoomState *zoomState() const { return _zoom; }
    QWidget *fallback() const { return _fallback; }
    QLabel *imageView() const { return _image; }
    PdfZoomBar *zoomBar() const { return _zoomBar; }
    // The name a downloaded or printed copy gets: the title, ending in ".pdf".
    QString pdfName() const;
    QCoro::Task<bool> print();
    QCoro::Task<void> download();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<QByteArray> bytes();
    QCoro::Task<void> loadImage();
    void refresh();

    QString _title;
    QString _url;
    FilePreviewKind _kind;
    FileBytesLoader _loadBytes;
    bool _fullWindow;
    PdfZoomState *_zoom;
    std::shared_ptr<SharedBytes> _shared;
    QWidget *_area = nullptr;
    PdfPagesView *_pages = nullptr;
    QWidget *_loading = nullptr;
    QLabel *_image = nullptr;
    QWidget *_fallback = nullptr;
    PdfZoomBar *_zoomBar = nullptr;
    QImage *_picture = nullptr;
    bool _imageFailed = false;
};

// Shows the preview; completes when it is closed.
QCoro::Task<void> showFilePreviewModal(QWidget *context, QString title, QString url,
                                       std::optional<QString> mimeType = std::nullopt,
                                       FileBytesLoader loadBytes = nullptr);

} // namespace pv::documents
