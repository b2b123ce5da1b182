#include "features/documents/viewer/pdf_pages_canvas.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "ui/components/icon.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace pv::documents {

namespace {

constexpr qreal kOverlayInset = 8;
constexpr qreal kButtonSize = 24;
constexpr qreal kOverlayHeight = 28;
constexpr qreal kOverlayLabelWidth = 64;

QString rotateTip(bool right)
{
    return right ? pv::tr(QString::fromUtf8("Pivoter cette page à droite"))
                 : pv::tr(QString::fromUtf8("Pivoter cette page à gauche"));
}

} // namespace

PdfPagesCanvas::PdfPagesCanvas(PdfPagesView *view)
    : QWidget(nullptr)
    , _view(view)
{
    setMouseTracking(true);
    setAccessibleName(pv::tr(QString::fromUtf8("Pages du PDF")));
}

QRectF PdfPagesCanvas::pageRect(int index) const
{
    const QSizeF size = _view->_sizes.at(std::size_t(index)) * _view->scale();
    const int turn = _view->_controller ? _view->_controller->rotationOf(index + 1) : 0;
    const QSizeF shown = turn == 90 || turn == 270 ? size.transposed() : size;
    const qreal left = (width() - shown.width()) / 2;
    return QRectF(QPointF(left, _view->pageOffset(index)), shown);
}

bool PdfPagesCanvas::overlayShown(int index) const
{
    const auto *controller = _view->_controller.data();
    return controller && controller->canRotate && (index == _hovered || controller->rotationOf(index + 1) != 0);
}

QRectF PdfPagesCanvas::overlayRect(int index) const
{
    const QRectF page = pageRect(index);
    const qreal w = kOverlayLabelWidth + 2 * kButtonSize + 8;
    return QRectF(page.right() - kOverlayInset - w, page.top() + kOverlayInset, w, kOverlayHeight);
}

QRectF PdfPagesCanvas::rotateButtonRect(int index, bool right) const
{
    const QRectF box = overlayRect(index);
    const qreal x = box.right() - 4 - (right ? kButtonSize : 2 * kButtonSize);
    return QRectF(x, box.top() + (kOverlayHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
}

int PdfPagesCanvas::pageAt(const QPointF &point) const
{
    for (int i = 0; i < _view->pageCount(); ++i)
        if (pageRect(i).contains(point))
            return i;
    return -1;
}

void PdfPagesCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const PvTheme &theme = style::theme(this);
    const QColor paper = PvTheme::light().surface;
    const QColor amber = pvBadgeTone(PvBadgeVariant::warning, theme.isDark).strong;
    for (int i = 0; i < _view->pageCount(); ++i) {
        const QRectF box = pageRect(i);
        if (!box.adjusted(-8, -8, 8, 8).intersects(event->rect()))
            continue;
        // Soft shadow: a few widening translucent outlines.
        for (int k = 3; k >= 1; --k) {
            QColor shade = theme.scrim;
            shade.setAlphaF(0.05f);
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawRoundedRect(box.adjusted(-k, -k + 1, k, k + 1), 2 + k, 2 + k);
        }
        p.fillRect(box, paper);
        const int turn = _view->_controller ? _view->_controller->rotationOf(i + 1) : 0;
        const QImage &image = _view->pageImage(i);
        if (!image.isNull()) {
            p.save();
            p.translate(box.center());
            p.rotate(turn);
            const QSizeF upright = _view->_sizes.at(std::size_t(i)) * _view->scale();
            p.drawImage(QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright), image);
            p.restore();
        } else {
            const QRectF bar(box.center().x() - 60, box.center().y() - 6, 120, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(PvTheme::light().skeletonBase);
            p.drawRoundedRect(bar, 6, 6);
        }
        if (turn != 0) {
            p.setPen(QPen(amber, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(1, 1, -1, -1));
        }
        if (overlayShown(i)) {
            const QRectF overlay = overlayRect(i);
            QColor fill = PvTheme::dark().background;
            fill.setAlphaF(0.72f);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(overlay, 6, 6);
            p.setPen(PvTheme::dark().text);
            QFont font = p.font();
            font.setPixelSize(11);
            p.setFont(font);
            const QString label = pv::tr(QStringLiteral("page")) + QLatin1Char(' ') + QString::number(i + 1);
            p.drawText(overlay.adjusted(8, 0, -2 * kButtonSize - 4, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
            for (const bool right : {false, true}) {
                const QRectF button = rotateButtonRect(i, right);
                const PvIconData icon{right ? 0xF01Eu : 0xF0E2u, PvIconData::Font::faSolid};
                pvPaintIcon(p, button, icon, 12, PvTheme::dark().text);
            }
        }
    }
}

void PdfPagesCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const int page = pageAt(event->position());
    if (page != _hovered) {
        _hovered = page;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PdfPagesCanvas::leaveEvent(QEvent *event)
{
    _hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

void PdfPagesCanvas::mousePressEvent(QMouseEvent *event)
{
    auto *controller = _view->_controller.data();
    const int page = pageAt(event->position());
    if (controller && page >= 0 && overlayShown(page)) {
        for (const bool right : {false, true}) {
            if (rotateButtonRect(page, right).contains(event->position())) {
                controller->rotate(page + 1, right ? 90 : -90);
                event->accept();
                return;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

bool PdfPagesCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int page = pageAt(help->pos());
        if (page >= 0 && overlayShown(page)) {
            for (const bool right : {false, true}) {
                if (rotateButtonRect(page, right).contains(help->pos())) {
                    QToolTip::showText(help->globalPos(), rotateTip(right), this);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace pv::documents
