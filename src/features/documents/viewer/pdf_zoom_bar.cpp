#include "features/documents/viewer/pdf_zoom_bar.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_icons.h"
#include "features/documents/viewer/viewer_tool_button.h"
#include "theme/pv_space.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace pv::documents {

using namespace viewer;

PdfZoomBar::PdfZoomBar(PdfZoomState *zoom, QWidget *parent)
    : QWidget(parent)
    , _zoom(zoom)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s0_5);
    auto *out = new ViewerToolButton(kZoomOutIcon, {}, PV_TR_NOOP("Zoom arrière"), [zoom] { zoom->zoomBy(-1); }, this);
    _level = new ViewerToolButton(std::nullopt, {}, PV_TR_NOOP("Largeur"),
                                  [zoom] { zoom->setFit(PdfFitMode::width); }, this);
    auto *in = new ViewerToolButton(kZoomInIcon, {}, PV_TR_NOOP("Zoom avant"), [zoom] { zoom->zoomBy(1); }, this);
    auto *rule = new QFrame(this);
    rule->setFixedSize(1, 20);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, style::theme(this).divider);
    rule->setPalette(palette);
    _width = new ViewerToolButton(kWidthIcon, PV_TR_NOOP("Largeur"), PV_TR_NOOP("Largeur"),
                                  [zoom] { zoom->setFit(PdfFitMode::width); }, this);
    _page = new ViewerToolButton(kExpandIcon, PV_TR_NOOP("Page entière"), PV_TR_NOOP("Page entière"),
                                 [zoom] { zoom->setFit(PdfFitMode::page); }, this);
    _count = new QLabel(this);
    _count->setTextFormat(Qt::PlainText);
    QPalette hint = _count->palette();
    hint.setColor(QPalette::WindowText, style::theme(this).textMuted);
    _count->setPalette(hint);
    for (QWidget *w : std::initializer_list<QWidget *>{out, _level, in})
        row->addWidget(w);
    row->addSpacing(PvSpace::s1);
    row->addWidget(rule);
    row->addSpacing(PvSpace::s1);
    row->addWidget(_width);
    row->addWidget(_page);
    row->addSpacing(PvSpace::s1);
    row->addWidget(_count);
    connect(zoom, &PdfZoomState::changed, this, &PdfZoomBar::refresh);
    refresh();
}

QString PdfZoomBar::countText() const
{
    const int n = _zoom->pageCount;
    if (n <= 0)
        return {};
    return pv::trN(n, QStringLiteral("{count} page"), QStringLiteral("{count} pages"), {{QStringLiteral("count"), n}});
}

void PdfZoomBar::refresh()
{
    _level->setPlainText(pdfZoomLabel(_zoom->zoomPercent()));
    _width->setSelected(_zoom->fit == PdfFitMode::width);
    _page->setSelected(_zoom->fit == PdfFitMode::page);
    _count->setText(countText());
    _count->setVisible(_zoom->pageCount > 0);
}

} // namespace pv::documents
