#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QSizeF>

#include <functional>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

class QThreadPool;
class QVariantAnimation;

namespace pv::documents {

class PdfPageRenderer;
class PdfZoomState;
class PdfPagesCanvas;

// The one page renderer of the PDF viewers: opens the bytes once, lays every
// page out at the controller's zoom in one scrolling column, renders pages one
// at a time off the UI thread, follows the scroll with the current page and
// computes the fit zoom from its viewport. No toolbar: hosts draw their own
// from the controller's status.
class PdfPagesView : public QScrollArea
{
    Q_OBJECT
public:
    using BytesLoader = std::function<QCoro::Task<QByteArray>()>;
    // A page that fails this many times at one scale is left until the zoom moves.
    static constexpr int kMaxRenderAttempts = 3;
    static constexpr qreal kPadding = 16;
    static constexpr qreal kPointToPixel = 4.0 / 3.0;

    PdfPagesView(PdfZoomState *controller, BytesLoader loadBytes, QWidget *parent = nullptr);
    ~PdfPagesView() override;

    // Logical pixels per PDF point.
    qreal scale() const;
    int pageCount() const { return int(_sizes.size()); }
    QSizeF pageSize(int index) const { return _sizes.at(std::size_t(index)); }
    // The top of page index `count` (from 0) in the scroll content.
    qreal pageOffset(int count) const;
    qreal pageHeight(int index) const;
    // The page image and the scale it was drawn at (none: -1).
    const QImage &pageImage(int index) const;
    qreal renderedScale(int index) const;
    bool rendering() const { return _rendering; }
    // Where the last page request scrolls to (the animation's end).
    std::optional<qreal> scrollTarget() const { return _scrollTarget; }

signals:
    // A render pass ended (all pages at the present scale, or it gave up).
    void renderPassFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QCoro::Task<void> open();
    QCoro::Task<void> renderAll();
    void startRenderPass();
    void fail(bool log, const QString &error);
    void recomputeFit();
    void onZoom();
    void onScroll(int value);
    void scrollToRequested();
    void restoreScroll();
    void relayout();
    void viewportResized();
    bool needsRender(int index, qreal s) const;

    QPointer<PdfZoomState> _controller;
    BytesLoader _loadBytes;
    PdfPagesCanvas *_canvas = nullptr;
    std::shared_ptr<PdfPageRenderer> _renderer;
    std::unique_ptr<QThreadPool> _pool;
    std::vector<QSizeF> _sizes;
    std::map<int, QImage> _images;
    std::map<int, qreal> _renderedScale;
    std::map<int, std::pair<qreal, int>> _failures; // page → (scale, attempts)
    int _viewportWidth = 0;
    int _viewportHeight = 0;
    bool _rendering = false;
    bool _opened = false;
    std::optional<qreal> _scrollTarget;
    QPointer<QVariantAnimation> _scrollAnimation;

    friend class PdfPagesCanvas;
};

} // namespace pv::documents
