#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/components/popover.h"

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace pv {
class Repositories;
class PvButton;
class PvIconButton;
} // namespace pv

namespace pv::documents {

class DocumentFormController;
class PdfPagesView;
class PdfZoomState;
class PreviewScheduler;

// The server-rendered PDF of the unsaved form beside it: a toolbar with the
// status, zoom, refresh and close, above the pages of the last good preview.
class DocumentLivePreviewPane : public QWidget
{
    Q_OBJECT
public:
    DocumentLivePreviewPane(DocumentFormController &form, Repositories *repos, std::optional<qint64> documentId,
                            std::function<void()> onClose, QWidget *parent = nullptr);
    ~DocumentLivePreviewPane() override;

    PreviewScheduler &scheduler() const { return *_scheduler; }
    QString statusText() const;
    bool showsTitle() const;
    // Below 440 the zoom and refresh buttons fold into one menu button.
    bool zoomFolded() const { return width() < 440; }
    PdfPagesView *pagesView() const { return _pages; }
    QWidget *refreshButton() const;
    // The template or design the preview shows, switched here for the preview at once.
    bool hasAppearanceChoice() const;
    QString appearanceName() const;
    PvButton *appearanceButton() const { return _appearance; }
    PvMenuEntries appearanceEntries();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void render();
    void arrangeToolbar();
    void followAppearance();

    PreviewScheduler *_scheduler;
    PdfZoomState *_zoom;
    std::function<void()> _onClose;
    QWidget *_toolbar;
    QLabel *_title;
    QLabel *_status;
    QWidget *_busy;
    QWidget *_zoomButtons;
    PvIconButton *_refresh;
    PvIconButton *_more;
    DocumentFormController &_form;
    PvButton *_appearance = nullptr;
    QWidget *_body;
    QStackedLayout *_stack;
    QWidget *_dots;
    QLabel *_error;
    PdfPagesView *_pages = nullptr;
    int _shownVersion = 0;
};

} // namespace pv::documents
