#pragma once

#include <QWidget>

class QLabel;

namespace pv::documents {

class PdfZoomState;
class ViewerToolButton;

// The zoom bar of the preview modals: zoom out, the level (a tap fits the
// width), zoom in, then the "Largeur" and "Page entière" fits and the page
// count. Follows its zoom state.
class PdfZoomBar : public QWidget
{
    Q_OBJECT
public:
    explicit PdfZoomBar(PdfZoomState *zoom, QWidget *parent = nullptr);

    ViewerToolButton *levelButton() const { return _level; }
    ViewerToolButton *fitButton(bool page) const { return page ? _page : _width; }
    QString countText() const;

private:
    void refresh();

    PdfZoomState *_zoom;
    ViewerToolButton *_level;
    ViewerToolButton *_width;
    ViewerToolButton *_page;
    QLabel *_count;
};

} // namespace pv::documents
