#pragma once

#include <QRectF>
#include <QWidget>

namespace pv::documents {

class PdfPagesView;

// The scroll content of a pages view: every page as a white box with a soft
// shadow, its image or a skeleton bar, an amber frame when rotated, and the
// per-page rotate overlay when the controller allows it.
class PdfPagesCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PdfPagesCanvas(PdfPagesView *view);

    // The box of page index `index` (from 0) as laid out (rotation applied).
    QRectF pageRect(int index) const;
    // The rotate-left (`right` false) or rotate-right button of a page's overlay.
    QRectF rotateButtonRect(int index, bool right) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int pageAt(const QPointF &point) const;
    bool overlayShown(int index) const;
    QRectF overlayRect(int index) const;

    PdfPagesView *_view;
    int _hovered = -1;
};

} // namespace pv::documents
