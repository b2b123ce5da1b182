#pragma once

#include "data/models/documents/document_peppol_state.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QVBoxLayout;

namespace pv {
class PvButton;
}

namespace pv::documents {

// Screens of other features this sheet opens; inert until they exist.
struct PeppolErrorHooks
{
    // The customer form for a proposed recipient fix: true when saved.
    static std::function<QCoro::Task<bool>(QWidget *, DocumentPeppolFixRecipient)> fixRecipient;
    // Asks the shell to refresh its Peppol state and badges (not awaited).
    static std::function<void(QWidget *)> refreshShell;
};

// One line for a Peppol error: its title and message joined by " : ", else `fallback`.
QString peppolErrorText(const std::optional<DocumentPeppolError> &error, const QString &fallback);
void showPeppolRetryToast(QWidget *context, const PeppolRetryResult &result);

// What went wrong with a document's Peppol sending, in the server's words,
// with a resend and the recipient fix when offered.
class PeppolErrorPanel : public QWidget
{
    Q_OBJECT
public:
    using Retry = std::function<QCoro::Task<PeppolRetryResult>()>;
    PeppolErrorPanel(std::optional<DocumentPeppolRetry> retry, bool canResend, Retry onRetry,
                     QWidget *parent = nullptr);

    bool canRetry() const;
    std::optional<DocumentPeppolError> mainError() const;
    bool retrying() const { return _retrying; }
    PvButton *retryButton() const { return _retryButton; }
    PvButton *fixButton() const { return _fixButton; }
    // The texts of the boxes shown, top to bottom (for checks and screen readers).
    QStringList boxTexts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> retry();
    QCoro::Task<void> fix();
    void rebuild();
    void arrangeButtons();

    std::optional<DocumentPeppolRetry> _retry;
    bool _canResend;
    Retry _onRetry;
    bool _retrying = false;
    bool _fixing = false;
    bool _recipientFixed = false;
    bool _showRaw = false;
    std::optional<DocumentPeppolError> _retryError;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    PvButton *_retryButton = nullptr;
    PvButton *_fixButton = nullptr;
    PvButton *_closeButton = nullptr;
    QBoxLayout *_buttons = nullptr;
    bool _wideButtons = true;
    QStringList _boxTexts;
};

// Opens the sheet for document `id`; true when it closed after an accepted resend (or a 409).
QCoro::Task<bool> showPeppolErrorSheet(QWidget *context, qint64 id, bool canResend, QString subtitle,
                                       std::optional<DocumentPeppolRetry> retry);

} // namespace pv::documents
