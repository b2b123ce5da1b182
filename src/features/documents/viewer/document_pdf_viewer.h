#pragma once

#include "features/documents/actions/document_action_target.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace pv {
class PvButton;
class PvIconButton;
} // namespace pv

namespace pv::documents {

class PdfPagesView;
class PdfZoomState;
class ViewerToolButton;

struct DocumentPdfViewerOptions
{
    DocumentActionTarget target;
    std::optional<QString> pdfUrl;
    QWidget *fallback = nullptr; // the document's summary sheet; the viewer owns it
    int height = 600;
    std::function<void()> onFullScreen;
    bool compact = false; // icon-only fit buttons
};

// The PDF panel of a document's desktop page: a toolbar with zoom, fit, page
// navigation, full screen, print and share, above an area showing the pages,
// a loading cover, the summary sheet when there is no PDF, or the placeholder
// of a document created offline.
class DocumentPdfViewer : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentPdfViewer(DocumentPdfViewerOptions options, QWidget *parent = nullptr);
    ~DocumentPdfViewer() override;

    PdfZoomState *zoomState() const { return _zoom; }
    PdfPagesView *pagesView() const;
    // Shows another PDF in this viewer (the fit is chosen again).
    void setPdfUrl(std::optional<QString> url);
    bool controlsEnabled() const;
    QString zoomText() const;
    QString pageText() const;
    // The zoom level menu's entries as the toolbar would open them.
    struct ZoomMenuEntry
    {
        QString label;
        bool checked = false;
    };
    std::vector<ZoomMenuEntry> zoomMenu() const;
    void chooseZoomEntry(int index);
    ViewerToolButton *fitButton(bool page) const { return page ? _fitPage : _fitWidth; }
    QWidget *fallbackPanel() const;
    QWidget *loadingCover() const { return _loading; }
    QWidget *placeholder() const { return _placeholder; }
    PvButton *openButton() const { return _open; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildToolbar();
    void makePagesView();
    void refresh();
    void layoutArea();
    bool hasPdf() const;
    bool zoomable() const;

    DocumentPdfViewerOptions _options;
    PdfZoomState *_zoom;
    QScrollArea *_toolbarScroll = nullptr;
    QWidget *_area = nullptr;
    QPointer<PdfPagesView> _pages;
    QWidget *_loading = nullptr;
    QScrollArea *_fallback = nullptr;
    PvButton *_open = nullptr;
    QWidget *_placeholder = nullptr;
    PvIconButton *_zoomOut = nullptr;
    PvIconButton *_zoomIn = nullptr;
    ViewerToolButton *_zoomLevel = nullptr;
    ViewerToolButton *_fitPage = nullptr;
    ViewerToolButton *_fitWidth = nullptr;
    PvIconButton *_previous = nullptr;
    PvIconButton *_next = nullptr;
    QLabel *_counter = nullptr;
    QList<PvIconButton *> _documentButtons;
    bool _fitChosen = false;
};

// The panel shown in place of a provisional document's PDF.
QWidget *makeProvisionalPdfPlaceholder(int height, bool compact, QWidget *parent = nullptr);

} // namespace pv::documents
