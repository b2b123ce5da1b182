#include "features/documents/sending/reminder_logic.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"

#include <QRegularExpression>

#include <cmath>

namespace pv::documents {

namespace {

// The basic table of the GSM 7-bit default alphabet, without the escape code.
const QString &gsmBasic()
{
    static const QString table = QString::fromUtf8(
        "@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
        "¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà");
    return table;
}

const QString &gsmExtension()
{
    static const QString table = QString::fromUtf8("\f^{}\\[~]|€");
    return table;
}

std::optional<ReminderTemplate> pick(const QList<ReminderTemplate> &templates, const QString &tone)
{
    std::optional<ReminderTemplate> found;
    for (const ReminderTemplate &t : templates)
        if (t.type == tone)
            found = t; // the last of the tone wins
    if (!found && !templates.isEmpty())
        found = templates.first();
    return found;
}

bool readBool(const Json &body, const char *key, bool fallback)
{
    if (!body.is_object() || !body.contains(key))
        return fallback;
    const Json &v = body[key];
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    if (v.is_string())
        return v.get<std::string>() == "true" || v.get<std::string>() == "1";
    return fallback;
}

} // namespace

SmsStats smsStats(const QString &text)
{
    SmsStats out;
    int gsm = 0;
    int codePoints = 0;
    for (const char32_t cp : text.toUcs4()) {
        ++codePoints;
        if (out.unicode)
            continue;
        const QString ch = QString::fromUcs4(&cp, 1);
        if (cp < 0x10000 && gsmBasic().contains(ch))
            gsm += 1;
        else if (cp < 0x10000 && gsmExtension().contains(ch))
            gsm += 2;
        else
            out.unicode = true;
    }
    out.characters = out.unicode ? codePoints : gsm;
    if (out.characters == 0)
        out.segments = 0;
    else if (out.unicode)
        out.segments = out.characters <= 70 ? 1 : int(std::ceil(out.characters / 67.0));
    else
        out.segments = out.characters <= 160 ? 1 : int(std::ceil(out.characters / 153.0));
    return out;
}

QString reminderPlain(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression beforeBreak(QStringLiteral("[ \\t]+\\n"));
    static const QRegularExpression afterBreak(QStringLiteral("\\n[ \\t]+"));
    QString text = html;
    text.replace(br, QStringLiteral("\n"));
    text.replace(paragraphEnd, QStringLiteral("\n\n"));
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(beforeBreak, QStringLiteral("\n"));
    text.replace(afterBreak, QStringLiteral("\n"));
    return text.trimmed();
}

ReminderFormState::ReminderFormState(DocumentReminderData data)
    : _data(std::move(data))
{
    apply(0);
}

void ReminderFormState::apply(int tone)
{
    _tone = std::clamp(tone, 0, 2);
    const QString key = QString::fromLatin1(kTones[_tone]);
    const auto mail = pick(_data.templates, key);
    if (mail && mail->subject)
        subject = *mail->subject;
    else
        subject = pv::tr(QStringLiteral("Rappel - {documentNumber}"),
                         {{QStringLiteral("documentNumber"), _data.documentNumber}});
    message = mail ? reminderPlain(mail->body) : QString();
    if (!smsEdited) {
        if (const auto text = pick(_data.smsTemplates, key))
            sms = reminderPlain(text->body);
    }
}

bool ReminderFormState::smsAllowed() const { return _data.smsEnabled && _data.smsCanSend; }

std::optional<QString> ReminderFormState::channel() const
{
    const bool email = emailChecked || !_data.smsEnabled;
    const bool text = smsChecked && smsAllowed();
    if (email && text)
        return QStringLiteral("both");
    if (text)
        return QStringLiteral("sms");
    if (email)
        return QStringLiteral("email");
    return std::nullopt;
}

std::optional<Json> ReminderFormState::payload() const
{
    const auto chosen = channel();
    if (!chosen)
        return std::nullopt;
    Json body = Json::object();
    body["type"] = kTones[_tone];
    body["channel"] = chosen->toStdString();
    body["subject"] = subject.trimmed().toStdString();
    body["message"] = message.trimmed().toStdString();
    body["body"] = message.trimmed().toStdString();
    const bool sendSms = *chosen != u"email";
    body["send_sms"] = sendSms;
    if (sendSms) {
        body["sms_message"] = sms.trimmed().toStdString();
        body["sms_body"] = sms.trimmed().toStdString();
    }
    return body;
}

QString ReminderFormState::counterLine() const
{
    const SmsStats stats = smsStats(sms);
    QStringList parts;
    parts << pv::tr(QString::fromUtf8("{chars} caractères · {count} SMS"),
                    {{QStringLiteral("chars"), stats.characters}, {QStringLiteral("count"), stats.segments}});
    static const QList<std::pair<QString, QString>> languages{
        {QStringLiteral("fr"), QString::fromUtf8("Français")},   {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("en"), QStringLiteral("English")},       {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("es"), QString::fromUtf8("Español")},    {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QString::fromUtf8("Português")}};
    for (const auto &[code, name] : languages)
        if (_data.smsLocale && *_data.smsLocale == code)
            parts << pv::tr(QStringLiteral("Langue du SMS : {lang}"), {{QStringLiteral("lang"), name}});
    if (stats.unicode)
        parts << pv::tr(QString::fromUtf8("caractères spéciaux (Unicode)"));
    return parts.join(QString::fromUtf8(" · "));
}

bool ReminderFormState::counterAlarming() const { return smsStats(sms).segments >= 3; }

QString reminderToastMessage(const ApiAck &ack, const Json &payload)
{
    if (!ack.message.isEmpty())
        return ack.message;
    if (!ack.success)
        return pv::tr(QString::fromUtf8("L'envoi a échoué."));
    const std::string channel = payload.is_object() && payload.contains("channel") && payload["channel"].is_string()
                                    ? payload["channel"].get<std::string>()
                                    : std::string("email");
    const bool email = readBool(ack.raw, "email_sent", channel != "sms");
    const bool sms = readBool(ack.raw, "sms_sent", channel != "email");
    if (email && sms)
        return pv::tr(QString::fromUtf8("Rappel envoyé par e-mail et SMS."));
    if (sms)
        return pv::tr(QString::fromUtf8("Rappel envoyé par SMS."));
    return pv::tr(QString::fromUtf8("Rappel envoyé par e-mail."));
}

} // namespace pv::documents
