#pragma once

#include "features/documents/sending/reminder_logic.h"

#include <QWidget>

#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace pv {
class PvButton;
class PvCheckbox;
class PvTabs;
class PvTextArea;
class PvTextField;
} // namespace pv

namespace pv::documents {

struct DocumentActionTarget;

// The payment reminder's form: summary figures, the tone tabs, recipient,
// subject and message, and the SMS channel when the company sends SMS. With
// its own buttons (in a modal) "Envoyer le rappel" pops the payload.
class ReminderForm : public QWidget
{
    Q_OBJECT
public:
    ReminderForm(DocumentReminderData data, bool ownButtons, QWidget *parent = nullptr);

    ReminderFormState &state() { return _state; }
    void selectTone(int tone);
    void setSmsText(const QString &text); // as typed
    void setEmailChecked(bool checked);
    void setSmsChecked(bool checked);
    QString subjectText() const;
    QString messageText() const;
    QString smsText() const;
    QLabel *counter() const { return _counter; }
    PvButton *sendButton() const { return _send; }
    PvCheckbox *smsBox() const { return _smsBox; }

private:
    void refreshChannel();
    void refreshCounter();
    void fillTexts();

    ReminderFormState _state;
    PvTabs *_tabs = nullptr;
    PvTextField *_subject = nullptr;
    PvTextArea *_message = nullptr;
    PvTextArea *_sms = nullptr;
    PvCheckbox *_emailBox = nullptr;
    PvCheckbox *_smsBox = nullptr;
    QLabel *_counter = nullptr;
    PvButton *_send = nullptr;
    bool _filling = false;
};

// Loads the reminder data, asks in a modal (or the phone's send sheet) and
// posts the reminder; true when one was sent.
QCoro::Task<bool> sendDocumentReminder(QWidget *context, DocumentActionTarget target);

} // namespace pv::documents
