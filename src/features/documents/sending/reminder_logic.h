#pragma once

#include "core/json.h"
#include "data/models/documents/document_settings.h"

#include <QString>

#include <optional>

namespace pv {
struct ApiAck;
}

namespace pv::documents {

// Segments and characters of an SMS text under the GSM 7-bit rules.
struct SmsStats
{
    int segments = 0;
    int characters = 0;
    bool unicode = false;
};
SmsStats smsStats(const QString &text);

// A template body as plain text: line breaks from <br> and </p>, tags removed,
// "&nbsp;" and "&amp;" decoded, spaces around line breaks dropped, trimmed.
QString reminderPlain(const QString &html);

// The reminder form's state, free of widgets: the tone, the three texts, the
// two channel boxes and whether the SMS text was typed in.
class ReminderFormState
{
public:
    static constexpr const char *kTones[3] = {"polite", "firm", "legal"};

    explicit ReminderFormState(DocumentReminderData data);

    void apply(int tone);
    int tone() const { return _tone; }
    bool smsAllowed() const;
    // "email", "sms", "both", or none when no channel is chosen.
    std::optional<QString> channel() const;
    std::optional<Json> payload() const;
    // The line under the SMS text, and whether it is drawn in red (3 SMS or more).
    QString counterLine() const;
    bool counterAlarming() const;

    const DocumentReminderData &data() const { return _data; }
    QString subject;
    QString message;
    QString sms;
    bool emailChecked = true;
    bool smsChecked = false;
    bool smsEdited = false;

private:
    DocumentReminderData _data;
    int _tone = 0;
};

// What the toast says after a reminder was posted.
QString reminderToastMessage(const ApiAck &ack, const Json &payload);

} // namespace pv::documents
