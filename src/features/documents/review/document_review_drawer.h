#pragma once

#include "core/json.h"
#include "features/documents/review/review_preview_pane.h"
#include "ui/components/overlay_result.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QLabel;
class QStackedLayout;

namespace pv {
class PvAnimation;
class PvBadge;
class PvButton;
class PvIconButton;
class PvTabs;
class Repositories;
} // namespace pv

namespace pv::documents {

class BankPaymentCard;
class DocumentFormPage;
class DocumentTypeMeta;
class PdfZoomState;

// The review of imported documents: the file beside the editor, validation,
// and the company's queue of documents to review one after the other. In
// quick edit the same screen corrects and saves one document, without queue.
class DocumentReviewDrawer : public QWidget
{
    Q_OBJECT
public:
    DocumentReviewDrawer(Repositories &repos, const DocumentTypeMeta &type, qint64 documentId, bool quickEdit,
                         bool phoneLayout, QWidget *parent = nullptr);
    ~DocumentReviewDrawer() override;

    // Completes once: true when something was saved, false when closed without
    // change, none when the drawer went away otherwise.
    QCoro::Task<std::optional<bool>> result() const { return _result.wait(); }
    // Called once the result is known, to take the drawer off screen.
    void setDismiss(std::function<void()> dismiss) { _dismiss = std::move(dismiss); }
    // Comes in over the content it covers (fades, rises, grows); leaving
    // plays it backwards before the dismissal. Instant under reduced motion.
    void animateIn();
    // Where the coming in or leaving stands: 0 hidden, 1 in place.
    qreal motionProgress() const { return _motionProgress; }

    qint64 documentId() const { return _preview.documentId; }
    bool changed() const { return _changed; }
    int validatedCount() const { return _validatedCount; }
    const Json &queue() const { return _queue; }
    bool awaitingReview() const { return _awaitingReview; }
    const ReviewPreviewState &preview() const { return _preview; }
    PdfZoomState *zoom() const { return _zoom; }
    DocumentFormPage *editor() const { return _form.data(); }
    ReviewPreviewPane *previewPane() const { return _pane; }
    QString title() const;
    QString subtitle() const;
    QString badgeText() const;
    bool editorShown() const { return _editorShown; }
    // Unsaved input in the editor.
    bool editorDirty() const;

    // Saves the pending turns of the file; true when nothing was pending or it
    // worked. The editor runs it before every save.
    QCoro::Task<bool> saveRotation(bool reread);
    // Moves through the queue (-1 previous, +1 next), asking first about unsaved input.
    QCoro::Task<void> go(int direction);
    // Saves the editor, marks the document reviewed, then goes on (or closes).
    QCoro::Task<void> validate(bool andNext);
    // What the editor reports after a save (validated or not).
    void onSaved(bool validated, bool andNext);
    // Closes, asking first about unsaved input.
    QCoro::Task<void> close();
    void setEditorShown(bool shown);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> loadQueue();
    QCoro::Task<void> afterValidated(bool andNext);
    QCoro::Task<void> open(qint64 id);
    void finish(std::optional<bool> value);
    void applyMotion(qreal value);
    void buildEditor();
    void watchEditor();
    void refresh();
    void relayout();
    QWidget *buildTitleBar();
    QWidget *buildFooter();

    Repositories &_repos;
    const DocumentTypeMeta &_type;
    const bool _quickEdit;
    const bool _phone;
    PvOverlayResult<bool> _result;
    std::function<void()> _dismiss;
    bool _finished = false;
    bool _animated = false;
    qreal _motionProgress = 1;
    PvAnimation *_motion = nullptr;

    ReviewPreviewState _preview;
    PdfZoomState *_zoom = nullptr;
    PdfZoomState *_miniZoom = nullptr;
    QString _docNumber;
    std::optional<QString> _sourceLabel;
    bool _awaitingReview = true;
    bool _customerParty = false;
    Json _queue = Json::object();
    bool _changed = false;
    int _validatedCount = 0;
    bool _editorShown = true;
    bool _validating = false;
    bool _editorWasSaving = false;
    bool _moving = false;

    QPointer<DocumentFormPage> _form;
    QPointer<BankPaymentCard> _bank;
    ReviewPreviewPane *_pane = nullptr;
    ReviewPreviewPane *_miniPane = nullptr;
    QWidget *_previewColumn = nullptr;
    QWidget *_editorColumn = nullptr;
    QBoxLayout *_editorBox = nullptr;
    QBoxLayout *_split = nullptr;
    QWidget *_divider = nullptr;
    QStackedLayout *_phoneStack = nullptr;
    QWidget *_previewPage = nullptr;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    QWidget *_badgeSlot = nullptr;
    QString _badgeShown;
    QWidget *_nav = nullptr;
    PvIconButton *_prev = nullptr;
    PvIconButton *_next = nullptr;
    QLabel *_queueLabel = nullptr;
    QWidget *_footer = nullptr;
    PvButton *_validateButton = nullptr;
    PvButton *_validateNextButton = nullptr;
    PvTabs *_modeSwitch = nullptr;
};

// Opens the review drawer of one document over the shell's content (a full
// page on phones). True when something was saved, false when closed without
// change, none when dismissed otherwise.
QCoro::Task<std::optional<bool>> showDocumentReviewDrawer(QWidget *context, qint64 documentId,
                                                          const DocumentTypeMeta &type, bool quickEdit = false);

} // namespace pv::documents
