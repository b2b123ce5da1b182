#pragma once

#include "features/documents/actions/document_action_target.h"
#include "ui/components/icon.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvButton;
class PvIconButton;
} // namespace pv

namespace pv::documents {

class PdfPagesView;
class PdfZoomBar;
class PdfZoomState;
class PvPrintShortcut;

enum class DocumentPreviewMode { preview, confirmSend };

struct DocumentPreviewOptions
{
    DocumentPreviewMode mode = DocumentPreviewMode::preview;
    std::optional<QString> title;        // French source text; default by mode
    std::optional<QString> message;      // shown as it stands (already translated)
    std::optional<QString> confirmLabel; // French source text; default by mode
    std::optional<PvIconData> confirmIcon;
    std::function<QCoro::Task<void>()> onConfirm;
    std::function<QWidget *()> fallback; // made when the PDF cannot be shown
};

// One document's PDF in a large modal: header with zoom bar, print, download
// and close; the pages; a footer with a message and two buttons. In
// `confirmSend` the primary button runs the send and closes with true.
class DocumentPreviewModal : public QWidget
{
    Q_OBJECT
public:
    DocumentPreviewModal(DocumentActionTarget target, DocumentPreviewOptions options, bool fullWindow,
                         QWidget *parent = nullptr);
    ~DocumentPreviewModal() override;

    PdfZoomState *zoomState() const { return _zoom; }
    PdfPagesView *pagesView() const { return _pages; }
    PdfZoomBar *zoomBar() const { return _zoomBar; }
    PvButton *primaryButton() const { return _primary; }
    QWidget *unavailablePanel() const { return _unavailable; }
    QWidget *loadingCover() const { return _loading; }
    QWidget *fallbackPanel() const { return _fallbackCard; }
    bool busy() const { return _busy; }
    QString titleText() const;
    // Closes with `value` (true: confirmed) unless busy.
    void close(bool value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildFooter();
    QCoro::Task<void> runPrimary();
    void setBusy(bool busy);
    void refresh();
    void layoutBody();
    bool hasPdf() const;

    DocumentActionTarget _target;
    DocumentPreviewOptions _options;
    bool _fullWindow;
    PdfZoomState *_zoom;
    QWidget *_body = nullptr;
    PdfPagesView *_pages = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_unavailable = nullptr;
    QWidget *_fallbackCard = nullptr;
    PdfZoomBar *_zoomBar = nullptr;
    PvButton *_primary = nullptr;
    PvButton *_cancel = nullptr;
    PvIconButton *_close = nullptr;
    PvPrintShortcut *_shortcut = nullptr;
    QByteArray _bytes;
    bool _busy = false;
};

// Shows the modal: a full-window page from 768 pixels wide, else a card
// inset 16 from the window over a dimmed backdrop. True when the send was
// confirmed, false when cancelled, none when the window went away.
QCoro::Task<std::optional<bool>> showDocumentPreviewModal(QWidget *context, DocumentActionTarget target,
                                                          DocumentPreviewOptions options = {});

} // namespace pv::documents
