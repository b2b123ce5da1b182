#pragma once

#include "features/documents/actions/document_action_target.h"
#include "features/documents/sending/document_send_outcome.h"
#include "ui/components/icon.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include "core/async/shared_task.h"
#include <qcoro/qcorotask.h>
#endif

class QLabel;
class QStackedWidget;

namespace pv {
class PvAnimation;
class PvButton;
class PvIconButton;
class PvLabel;
} // namespace pv

namespace pv::documents {

using DocumentSend = std::function<QCoro::Task<DocumentSendOutcome>()>;

struct DocumentSendSheetOptions
{
    QString title;     // French source text
    QString subtitle;  // shown as given
    QString sendLabel; // French source text
    PvIconData icon{0xF1D8, PvIconData::Font::faSolid};
    QString message; // shown as given
    std::optional<DocumentActionTarget> preview;
    QString recipient; // shown as given
    PvIconData recipientIcon{0xF0E0, PvIconData::Font::faSolid};
    std::function<QWidget *()> form;
    DocumentSend onSend;
};

// The send that a sheet started: it may outlive the sheet.
struct DocumentSendInFlight
{
    SharedTask<DocumentSendOutcome> task;
    std::optional<DocumentSendOutcome> outcome;
};

// The phone's last step of a send: what goes to whom, the send itself, the
// failure kept in place, and a short "sent" view before the sheet closes.
class DocumentSendSheet : public QWidget
{
    Q_OBJECT
public:
    DocumentSendSheet(DocumentSendSheetOptions options, std::shared_ptr<DocumentSendInFlight> inFlight,
                      QWidget *parent = nullptr);
    ~DocumentSendSheet() override;

    void send();
    bool isSending() const { return _sending; }
    bool isSent() const { return _sent; }
    const std::optional<QString> &sendError() const { return _sendError; }
    qreal successProgress() const;
    // Shows the preview image (tests and the loader).
    void setPreview(const QImage &page);
    void setPreviewUnavailable();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QCoro::Task<void> runSend();
    QCoro::Task<void> loadPreview();
    void refresh();
    void close(bool result);

    DocumentSendSheetOptions _options;
    std::shared_ptr<DocumentSendInFlight> _inFlight;
    bool _sending = false;
    bool _sent = false;
    std::optional<QString> _sendError;
    PvButton *_sendButton = nullptr;
    PvIconButton *_download = nullptr;
    PvIconButton *_close = nullptr;
    QWidget *_errorBox = nullptr;
    PvLabel *_errorText = nullptr;
    QStackedWidget *_previewStack = nullptr;
    QLabel *_previewImage = nullptr;
    QImage _page;
    QWidget *_successView = nullptr;
    PvAnimation *_success = nullptr;
};

// Opens the sheet; true when the send succeeded. The outcome's toast has been
// shown when it answers, also for a send still running when the sheet closed.
QCoro::Task<bool> showDocumentSendSheet(QWidget *context, DocumentSendSheetOptions options);

} // namespace pv::documents
