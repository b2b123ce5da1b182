#include "features/documents/viewer/pdf_pages_view.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/pdf/pdf_page_renderer.h"
#include "features/documents/viewer/pdf_pages_canvas.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "ui/components/motion.h"

#include <QDebug>
#include <QEasingCurve>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>

namespace pv::documents {

namespace {

QImage renderPageOf(std::shared_ptr<PdfPageRenderer> renderer, int index, qreal pixelsPerPoint)
{
    return renderer->render(index, pixelsPerPoint);
}

} // namespace

PdfPagesView::PdfPagesView(PdfZoomState *controller, BytesLoader loadBytes, QWidget *parent)
    : QScrollArea(parent)
    , _controller(controller)
    , _loadBytes(std::move(loadBytes))
    , _pool(std::make_unique<QThreadPool>())
{
    // One worker: pages render one at a time, in order, so page 1 comes first.
    _pool->setMaxThreadCount(1);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    _canvas = new PdfPagesCanvas(this);
    setWidget(_canvas);
    if (_controller)
        connect(_controller, &PdfZoomState::changed, this, &PdfPagesView::onZoom);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PdfPagesView::onScroll);
}

PdfPagesView::~PdfPagesView()
{
    if (_scrollAnimation)
        _scrollAnimation->stop();
    // Any render still on the worker finishes on its own copy of the document.
    _pool->clear();
}

qreal PdfPagesView::scale() const
{
    return (_controller ? _controller->zoomPercent() : 100.0) / 100.0 * kPointToPixel;
}

qreal PdfPagesView::pageHeight(int index) const
{
    const QSizeF size = _sizes.at(std::size_t(index));
    const int turn = _controller ? _controller->rotationOf(index + 1) : 0;
    return (turn == 90 || turn == 270 ? size.width() : size.height()) * scale();
}

qreal PdfPagesView::pageOffset(int count) const
{
    qreal top = kPadding;
    for (int i = 0; i < count && i < pageCount(); ++i)
        top += pageHeight(i) + kPadding;
    return top;
}

const QImage &PdfPagesView::pageImage(int index) const
{
    static const QImage none;
    const auto found = _images.find(index);
    return found == _images.end() ? none : found->second;
}

qreal PdfPagesView::renderedScale(int index) const
{
    const auto found = _renderedScale.find(index);
    return found == _renderedScale.end() ? -1 : found->second;
}

void PdfPagesView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (_opened)
        return;
    _opened = true;
    detach(open(), QStringLiteral("PdfPagesView open"));
}

void PdfPagesView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    viewportResized();
}

bool PdfPagesView::viewportEvent(QEvent *event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    // Scroll bars coming and going resize the viewport without resizing the view.
    if (event->type() == QEvent::Resize)
        viewportResized();
    return handled;
}

void PdfPagesView::viewportResized()
{
    const QSize size = viewport()->size();
    if (size.width() == _viewportWidth && size.height() == _viewportHeight) {
        relayout();
        return;
    }
    _viewportWidth = size.width();
    _viewportHeight = size.height();
    relayout();
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !_controller)
            return;
        recomputeFit();
        _controller->notify();
        startRenderPass();
    });
}

void PdfPagesView::fail(bool log, const QString &error)
{
    if (log)
        qWarning().noquote() << QStringLiteral("PdfPagesView: preview failed: ") + error;
    if (_controller)
        _controller->update(true, {.isFailed = true, .zoomable = false});
}

QCoro::Task<void> PdfPagesView::open()
{
    QPointer<PdfPagesView> self(this);
    if (!_loadBytes) {
        fail(false, {});
        co_return;
    }
    QString error;
    try {
        auto loading = _loadBytes();
        QByteArray bytes = co_await std::move(loading);
        if (!self)
            co_return;
        bytes.detach();
        auto renderer = std::make_shared<PdfPageRenderer>(bytes);
        if (!renderer->isValid()) {
            error = QStringLiteral("not a PDF");
        } else {
            std::vector<QSizeF> sizes;
            for (int i = 0; i < renderer->pageCount(); ++i)
                sizes.push_back(renderer->pagePoints(i));
            _renderer = std::move(renderer);
            _sizes = std::move(sizes);
            if (_controller) {
                _controller->update(true, {.pageCount = pageCount()});
                recomputeFit();
            }
            relayout();
            restoreScroll();
            startRenderPass();
            co_return;
        }
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown failure");
    }
    if (self)
        fail(true, error);
}

void PdfPagesView::recomputeFit()
{
    if (!_controller || _sizes.empty() || _viewportWidth <= 0)
        return;
    QSizeF first = _sizes.front();
    const int turn = _controller->rotationOf(1);
    if (turn == 90 || turn == 270)
        first.transpose();
    if (first.isEmpty())
        return;
    double e = _controller->customZoom;
    const double width = (_viewportWidth - 2 * kPadding) / (first.width() * kPointToPixel) * 100;
    if (_controller->fit == PdfFitMode::width)
        e = width;
    else if (_controller->fit == PdfFitMode::page)
        e = std::min(width, (_viewportHeight - 2 * kPadding) / (first.height() * kPointToPixel) * 100);
    if (std::abs(e - _controller->fitZoom) > 0.01)
        _controller->fitZoom = std::clamp(e, PdfZoomState::kMinZoom, PdfZoomState::kMaxZoom);
}

void PdfPagesView::onZoom()
{
    recomputeFit();
    relayout();
    startRenderPass();
    if (_controller && _controller->requestedPage)
        QTimer::singleShot(0, this, [this] { scrollToRequested(); });
}

void PdfPagesView::relayout()
{
    qreal widest = 0;
    for (int i = 0; i < pageCount(); ++i) {
        const int turn = _controller ? _controller->rotationOf(i + 1) : 0;
        const QSizeF size = _sizes[std::size_t(i)];
        widest = std::max(widest, (turn == 90 || turn == 270 ? size.height() : size.width()) * scale());
    }
    const qreal column = std::max<qreal>(viewport()->width() - 2 * kPadding, widest);
    // Rounded, not raised: a page fitted to the width must not call for a side scroll bar by a fraction.
    const int width = int(std::lround(column + 2 * kPadding));
    const int height = _sizes.empty() ? 0 : int(std::ceil(pageOffset(pageCount())));
    _canvas->resize(std::max(width, viewport()->width()), std::max(height, 1));
    _canvas->update();
}

void PdfPagesView::onScroll(int value)
{
    if (_sizes.empty() || !_controller)
        return;
    _controller->scrollOffset = value;
    const qreal probe = value + _viewportHeight / 3.0;
    int current = 1;
    for (int i = 0; i < pageCount(); ++i)
        if (pageOffset(i) <= probe)
            current = i + 1;
    _controller->setCurrentPage(current);
}

void PdfPagesView::scrollToRequested()
{
    if (!_controller || !_controller->requestedPage || _sizes.empty() || !isVisible())
        return;
    const int page = *_controller->requestedPage;
    _controller->requestedPage.reset();
    QScrollBar *bar = verticalScrollBar();
    const qreal target = std::clamp<qreal>(pageOffset(page - 1) - kPadding, 0, bar->maximum());
    _scrollTarget = target;
    if (_scrollAnimation)
        _scrollAnimation->stop();
    if (PvMotion::reduced()) {
        bar->setValue(int(std::lround(target)));
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(260);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(qreal(bar->value()));
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant &v) { bar->setValue(int(std::lround(v.toReal()))); });
    _scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PdfPagesView::restoreScroll()
{
    if (!_controller || !_controller->restoreOffset)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !_controller || !_controller->restoreOffset)
            return;
        const qreal offset = *_controller->restoreOffset;
        _controller->restoreOffset.reset();
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(int(std::lround(std::clamp<qreal>(offset, 0, bar->maximum()))));
    });
}

bool PdfPagesView::needsRender(int index, qreal s) const
{
    if (renderedScale(index) == s)
        return false;
    const auto failed = _failures.find(index);
    return failed == _failures.end() || failed->second.first != s || failed->second.second < kMaxRenderAttempts;
}

void PdfPagesView::startRenderPass() { detach(renderAll(), QStringLiteral("PdfPagesView render")); }

QCoro::Task<void> PdfPagesView::renderAll()
{
    if (_rendering || !_renderer || !isVisible())
        co_return;
    QPointer<PdfPagesView> self(this);
    _rendering = true;
    const qreal ratio = devicePixelRatioF();
    const qreal s = scale();
    const std::shared_ptr<PdfPageRenderer> renderer = _renderer;
    for (int i = 0; i < pageCount(); ++i) {
        if (!needsRender(i, s))
            continue;
        const qreal pixelsPerPoint = s * ratio;
        QFuture<QImage> rendering = QtConcurrent::run(_pool.get(), &renderPageOf, renderer, i, pixelsPerPoint);
        QImage image = co_await rendering;
        if (!self)
            co_return;
        if (!isVisible())
            break;
        if (image.isNull()) {
            // The pass ends here; the page keeps what it showed and is tried
            // again a bounded number of times at this scale.
            auto &failure = _failures[i];
            failure = {s, failure.first == s ? failure.second + 1 : 1};
            break;
        }
        _failures.erase(i);
        // A result drawn for a zoom that has since moved only stands in until
        // the next pass, when nothing better is on screen.
        if (s == scale() || !_images.contains(i)) {
            image.setDevicePixelRatio(ratio);
            _images[i] = std::move(image);
            _renderedScale[i] = s;
            _canvas->update();
        }
    }
    _rendering = false;
    emit renderPassFinished();
    if (!isVisible())
        co_return;
    const qreal now = scale();
    for (int i = 0; i < pageCount(); ++i) {
        if (needsRender(i, now)) {
            startRenderPass();
            break;
        }
    }
}

} // namespace pv::documents
