#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QBoxLayout;

namespace pv {
class PvButton;
class PvIconButton;
class Repositories;
class TagSelection;
} // namespace pv

namespace pv::documents {

class DocumentFormController;
class DocumentFormDemoHandle;
class DocumentLivePreviewPane;
class FormKeyedBlock;
class FormModeSwitch;
class NotesCard;
class DocumentTypeMeta;
class GeneralInfoCard;
class LinesCard;
class MobileDocumentForm;
class SummaryCard;

struct DocumentFormPageOptions
{
    std::optional<qint64> id;
    std::optional<qint64> duplicateFromId;
    bool embedded = false;
    // Run after a good validation; the save goes on only when it answers true.
    std::function<QCoro::Task<bool>()> beforeSave;
    // The router's navigation; empty outside the router.
    std::function<void(const QString &)> go;
};

struct EditorSaveOptions
{
    bool andSend = false;
};

// The page that creates or edits one document: it owns the form, shows its
// cards and the live preview, and runs the save.
class DocumentFormPage : public QWidget
{
    Q_OBJECT
public:
    DocumentFormPage(const DocumentTypeMeta &type, Repositories &repos, DocumentFormPageOptions options = {},
                     QWidget *parent = nullptr);
    ~DocumentFormPage() override;

    DocumentFormController &controller() const { return *_c; }
    // Validates, saves and moves on; gives the saved id, or none.
    QCoro::Task<std::optional<qint64>> save(EditorSaveOptions options = {});
    bool saving() const { return _saveRunning; }
    const QString &status() const { return _status; }
    bool statusError() const { return _statusError; }
    // What the guided tours read after a save.
    const QString &lastErrorCode() const { return _lastErrorCode; }
    const QString &lastErrorMessage() const { return _lastErrorMessage; }

    bool previewAllowed() const;
    bool previewOpen() const { return _preview; }
    void setPreview(bool open, bool persist = true);
    void togglePreview();
    double previewRatio() const { return _ratio; }
    void setPreviewRatio(double ratio, bool persist = true);
    bool splitShown() const;
    bool twoColumns() const;
    LinesCard *linesCard() const { return _lines; }
    GeneralInfoCard *generalCard() const { return _general; }
    DocumentLivePreviewPane *previewPane() const { return _pane; }
    PvButton *saveButton() const { return _saveButton; }
    QWidget *splitHandle() const { return _handle; }
    NotesCard *notesCard() const { return _notes; }
    FormModeSwitch *modeSwitch() const { return _modeSwitch; }
    TagSelection &tags() const { return *_tags; }
    // The draft and party-suggestion banners (empty when none is due).
    QWidget *bannersArea() const;
    PvButton *saveAndSendButton() const { return _saveAndSend; }
    // "Plus d'actions" of a compact header (the form mode lives there then).
    PvIconButton *moreActionsButton() const { return _moreActions; }
    DocumentFormDemoHandle *demoHandle() const { return _demoHandle; }
    // The phone form, shown instead of the cards in a phone-wide window.
    MobileDocumentForm *mobileForm() const { return _mobile; }
    bool phoneLayout() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct DocumentFormSaveFlow;
    QCoro::Task<void> load();
    void build();
    void relayout();
    void refresh();
    void setStatus(const QString &text, bool error = false);
    void leave(std::optional<qint64> savedId, bool offline);
    QWidget *buildBanners(QWidget *host);
    QList<QWidget *> summaryActions();
    QCoro::Task<void> sendAfterSave(qint64 savedId, bool mail, bool peppol);
    void connectPartyActions(GeneralInfoCard *card);
    QCoro::Task<void> createParty();
    QCoro::Task<void> editParty(qint64 id);

    const DocumentTypeMeta &_type;
    Repositories &_repos;
    DocumentFormPageOptions _options;
    std::unique_ptr<DocumentFormController> _c;
    bool _saveRunning = false;
    QString _status;
    bool _statusError = false;
    QString _lastErrorCode, _lastErrorMessage;
    bool _preview = false;
    double _ratio = 0.55;
    bool _shellTold = false;
    bool _dragging = false;

    QWidget *_formBox = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_columns = nullptr;
    QBoxLayout *_columnsBox = nullptr;
    QWidget *_mainColumn = nullptr;
    QWidget *_summaryColumn = nullptr;
    QLabel *_title = nullptr;
    QLabel *_loadState = nullptr;
    GeneralInfoCard *_general = nullptr;
    LinesCard *_lines = nullptr;
    SummaryCard *_summary = nullptr;
    PvButton *_saveButton = nullptr;
    PvButton *_lockedButton = nullptr;
    QWidget *_lockHost = nullptr;
    PvButton *_previewButton = nullptr;
    QWidget *_handle = nullptr;
    QBoxLayout *_row = nullptr;
    DocumentLivePreviewPane *_pane = nullptr;
    NotesCard *_notes = nullptr;
    FormModeSwitch *_modeSwitch = nullptr;
    FormKeyedBlock *_banners = nullptr;
    PvButton *_saveAndSend = nullptr;
    QList<PvButton *> _summaryButtons;
    TagSelection *_tags = nullptr;
    DocumentFormDemoHandle *_demoHandle = nullptr;
    MobileDocumentForm *_mobile = nullptr;
    QWidget *_headerBar = nullptr;
    PvIconButton *_moreActions = nullptr;
};

} // namespace pv::documents
