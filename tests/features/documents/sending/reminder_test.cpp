#include "data/models/api_ack.h"
#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/sending/reminder_form.h"
#include "features/documents/sending/reminder_logic.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/toggles.h"

#include <QLabel>

namespace pv::documents {
namespace {

TEST(ReminderSms, CountsFollowTheGsmAlphabet)
{
    struct Row
    {
        const char *name;
        QString text;
        int characters;
        int segments;
        bool unicode;
    };
    const QString e = QString::fromUtf8("ç");
    const Row rows[] = {
        {"empty", QString(), 0, 0, false},
        {"160 letters", QString(160, QLatin1Char('a')), 160, 1, false},
        {"161 letters", QString(161, QLatin1Char('a')), 161, 2, false},
        {"306 letters", QString(306, QLatin1Char('a')), 306, 2, false},
        {"307 letters", QString(307, QLatin1Char('a')), 307, 3, false},
        {"euro counts two", QString(80, QLatin1Char('a')) + QString::fromUtf8("€"), 82, 1, false},
        {"bracket counts two", QStringLiteral("["), 2, 1, false},
        {"capital C cedilla is GSM", QString::fromUtf8("Ça"), 2, 1, false},
        {"70 with a cedilla", e + QString(69, QLatin1Char('a')), 70, 1, true},
        {"71 with a cedilla", e + QString(70, QLatin1Char('a')), 71, 2, true},
        {"134 unicode", e + QString(133, QLatin1Char('a')), 134, 2, true},
        {"135 unicode", e + QString(134, QLatin1Char('a')), 135, 3, true},
        {"emoji is one code point", QString::fromUtf8("😀") + QString(69, QLatin1Char('a')), 70, 1, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const SmsStats stats = smsStats(row.text);
        EXPECT_EQ(stats.characters, row.characters);
        EXPECT_EQ(stats.segments, row.segments);
        EXPECT_EQ(stats.unicode, row.unicode);
    }
}

TEST(ReminderPlain, TemplatesBecomePlainLines)
{
    EXPECT_EQ(reminderPlain(QStringLiteral("Bonjour<BR />Merci&nbsp;!</p><p>Cordialement")),
              QStringLiteral("Bonjour\nMerci !\n\nCordialement"));
    EXPECT_EQ(reminderPlain(QStringLiteral("  <b>A &amp; B</b>  <br>  suite  ")), QStringLiteral("A & B\nsuite"));
}

DocumentReminderData reminderData(bool smsEnabled, bool smsCanSend)
{
    DocumentReminderData d;
    d.documentNumber = QStringLiteral("F-7");
    d.smsEnabled = smsEnabled;
    d.smsCanSend = smsCanSend;
    d.templates = {{QStringLiteral("polite"), QStringLiteral("Doux"), QStringLiteral("<p>Bonjour</p>")},
                   {QStringLiteral("legal"), std::nullopt, QStringLiteral("Dernier avis")}};
    d.smsTemplates = {{QStringLiteral("polite"), std::nullopt, QStringLiteral("SMS doux")},
                      {QStringLiteral("legal"), std::nullopt, QStringLiteral("SMS dur")}};
    return d;
}

TEST(ReminderFormState, TonesChannelsAndPayload)
{
    struct Row
    {
        const char *name;
        bool smsEnabled, smsCanSend, email, sms;
        std::optional<QString> channel;
    };
    const Row rows[] = {
        {"no SMS at the company: always e-mail", false, false, false, true, QStringLiteral("email")},
        {"both", true, true, true, true, QStringLiteral("both")},
        {"SMS only", true, true, false, true, QStringLiteral("sms")},
        {"SMS blocked, e-mail off: none", true, false, false, true, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ReminderFormState state(reminderData(row.smsEnabled, row.smsCanSend));
        state.emailChecked = row.email;
        state.smsChecked = row.sms;
        EXPECT_EQ(state.channel(), row.channel);
        const auto payload = state.payload();
        ASSERT_EQ(payload.has_value(), row.channel.has_value());
        if (!payload)
            continue;
        EXPECT_EQ((*payload)["channel"], row.channel->toStdString());
        const bool sms = *row.channel != u"email";
        EXPECT_EQ((*payload)["send_sms"], sms);
        EXPECT_EQ(payload->contains("sms_body"), sms);
        EXPECT_EQ((*payload)["message"], (*payload)["body"]);
    }

    // A typed SMS text survives a change of tone; subject and message do not.
    ReminderFormState state(reminderData(true, true));
    EXPECT_EQ(state.subject, QStringLiteral("Doux"));
    EXPECT_EQ(state.sms, QStringLiteral("SMS doux"));
    state.sms = QStringLiteral("Mon texte");
    state.smsEdited = true;
    state.subject = QStringLiteral("Changé");
    state.apply(2);
    EXPECT_EQ(state.subject, QStringLiteral("Rappel - F-7")); // the legal template has no subject
    EXPECT_EQ(state.message, QStringLiteral("Dernier avis"));
    EXPECT_EQ(state.sms, QStringLiteral("Mon texte"));
    EXPECT_EQ((*state.payload())["type"], "legal");
}

TEST(ReminderToast, SaysWhichChannelsWent)
{
    struct Row
    {
        const char *name;
        bool success;
        QString message;
        Json raw;
        const char *channel;
        QString expected;
    };
    const Row rows[] = {
        {"server text", true, QStringLiteral("C'est parti"), Json::object(), "both", QStringLiteral("C'est parti")},
        {"failure", false, QString(), Json::object(), "email", QString::fromUtf8("L'envoi a échoué.")},
        {"both", true, QString(), Json::object(), "both", QString::fromUtf8("Rappel envoyé par e-mail et SMS.")},
        {"both but no SMS went", true, QString(), Json{{"sms_sent", false}}, "both",
         QString::fromUtf8("Rappel envoyé par e-mail.")},
        {"SMS only", true, QString(), Json::object(), "sms", QString::fromUtf8("Rappel envoyé par SMS.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ApiAck ack;
        ack.success = row.success;
        ack.message = row.message;
        ack.raw = row.raw;
        EXPECT_EQ(reminderToastMessage(ack, Json{{"channel", row.channel}}), row.expected);
    }
}

class ReminderFlowTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        answerer.stop();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentActionsFixture::TearDown();
    }
    ReminderForm *openForm(const DocumentActionTarget &t, bool *done, bool *sent)
    {
        QCoro::connect(sendDocumentReminder(window.get(), t), window.get(), [done, sent](bool value) {
            *sent = value;
            *done = true;
        });
        ReminderForm *form = nullptr;
        waitFor([&] {
            form = window->findChild<ReminderForm *>();
            return form && form->isVisible();
        });
        return form;
    }
};

TEST_F(ReminderFlowTest, TheModalPostsWhatTheUserChose)
{
    actions->reminderData = Json{{"sms_enabled", true}, {"customer_phone", "+32 470 00 00 00"},
                                 {"sms_locale", "nl"}, {"days_overdue", 12}, {"reminder_count", 1}};
    DocumentActionTarget t = seeded(Meta::invoices());
    t.dueDate = QDateTime(QDate::currentDate().addDays(-12), QTime(0, 0));
    bool done = false, sent = false;
    ReminderForm *form = openForm(t, &done, &sent);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->subjectText(), QStringLiteral("Petit rappel"));
    form->selectTone(1);
    EXPECT_EQ(form->subjectText(), QStringLiteral("Rappel"));
    form->setSmsChecked(true);
    form->setSmsText(QString(307, QLatin1Char('a')));
    EXPECT_EQ(form->counter()->text(),
              QString::fromUtf8("307 caractères · 3 SMS · Langue du SMS : Nederlands"));
    form->sendButton()->click();
    ASSERT_TRUE(waitFor([&done] { return done; }));
    EXPECT_TRUE(sent);
    ASSERT_EQ(actions->reminders.size(), 1u);
    const Json &body = actions->reminders[0];
    EXPECT_EQ(body["type"], "firm");
    EXPECT_EQ(body["channel"], "both");
    EXPECT_EQ(body["sms_body"], std::string(307, 'a'));
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8("Rappel envoyé par e-mail et SMS.")});
}

TEST_F(ReminderFlowTest, NothingLeavesWithoutAChannelOrForAProvisionalDocument)
{
    actions->reminderData = Json{{"sms_enabled", true}, {"sms_can_send", false},
                                 {"sms_block_reason", "Crédits SMS épuisés"}};
    bool done = false, sent = false;
    ReminderForm *form = openForm(seeded(Meta::invoices()), &done, &sent);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->smsBox()->isEnabled());
    form->setEmailChecked(false);
    EXPECT_FALSE(form->sendButton()->isActive());
    form->sendButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    PvOverlayEntry::popFrom(form, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
    EXPECT_FALSE(sent);
    EXPECT_TRUE(actions->reminders.empty());

    DocumentActionTarget provisional = seeded(Meta::invoices());
    provisional.isProvisional = true;
    server.clearJournal();
    EXPECT_FALSE(pv::test::runTask(sendDocumentReminder(window.get(), provisional)));
    EXPECT_EQ(requests("GET", QStringLiteral("/documents/{id}/reminder")), 0u);
}

TEST_F(ReminderFlowTest, Screens)
{
    actions->reminderData = Json{{"sms_enabled", true}, {"customer_phone", "+32 470 12 34 56"}, {"sms_locale", "fr"},
                                 {"days_overdue", 21}, {"reminder_count", 2}, {"due_date", "2026-01-01"}};
    struct Look
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Look looks[] = {{false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        bool done = false, sent = false;
        ReminderForm *form = openForm(seeded(Meta::invoices()), &done, &sent);
        ASSERT_TRUE(form);
        form->setSmsChecked(true);
        waitFor([] { return false; }, 100);
        EXPECT_TRUE(window->grab().save(shot(QStringLiteral("reminder_%1").arg(look.name))));
        PvOverlayEntry::popFrom(form, std::nullopt);
        ASSERT_TRUE(waitFor([&done] { return done; }));
        waitFor([this] { return !window->findChild<ReminderForm *>(); }, 1000);
    }
}

} // namespace
} // namespace pv::documents
