#include "features/common/party/party_form/party_contacts.h"
#include "support/run_task.h"
#include "ui/components/motion.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace contacts_editor_test {

PartyContactEntry phone(const char *text, const char *country, bool isDefault = false, bool receives = false)
{
    return PartyContactEntry::make(QString::fromUtf8(text), isDefault, receives, QString::fromLatin1(country));
}

TEST(ContactsEditor, PhonesAreSentAsInternationalNumbers)
{
    struct Row
    {
        const char *typed;
        const char *country;
        const char *sent; // none: the row is not sent
    };
    const Row rows[] = {
        {"+32 470/12.34-56", "be", "+32470123456"},
        {"0470 12 34 56", "be", "+32470123456"},
        {"06 12 34 56 78", "it", "+390612345678"},
        {"0612345678", "fr", "+33612345678"},
        {"pas de chiffres", "be", ""},
        {"+32", "be", "+32"},
        {"   ", "be", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const Json sent = PartyContacts::phonesPayload({phone(row.typed, row.country, true, true)});
        if (!row.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().value("phone", std::string("?")), row.sent);
        EXPECT_EQ(sent.front().value("receives_sms", false), true);
    }
}

TEST(ContactsEditor, DefaultMarkAsSent)
{
    struct Row
    {
        const char *name;
        PartyContactList entries;
        std::vector<bool> defaults; // "is_default" of each row sent
    };
    const std::vector<Row> rows = {
        {"the marked row", {PartyContactEntry::make(QStringLiteral("a@x.be")), PartyContactEntry::make(QStringLiteral("b@x.be"), true)}, {false, true}},
        {"a blank default gives it to the first sent",
         {PartyContactEntry::make(QStringLiteral(""), true), PartyContactEntry::make(QStringLiteral("a@x.be")), PartyContactEntry::make(QStringLiteral("b@x.be"))},
         {true, false}},
        {"no mark at all", {PartyContactEntry::make(QStringLiteral("a@x.be")), PartyContactEntry::make(QStringLiteral("b@x.be"))}, {true, false}},
        {"only blanks", {PartyContactEntry::make(QStringLiteral(" "), true)}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Json sent = PartyContacts::emailsPayload(row.entries);
        ASSERT_EQ(sent.size(), row.defaults.size());
        for (size_t i = 0; i < row.defaults.size(); ++i)
            EXPECT_EQ(sent[i].value("is_default", !row.defaults[i]), row.defaults[i]) << i;
    }
}

TEST(ContactsEditor, ServerListsBecomeRowsWithOneDefault)
{
    struct Row
    {
        const char *name;
        QList<CustomerPhoneEntry> phones;
        std::optional<QString> country;
        std::optional<QString> legacy;
        QStringList texts;
        QStringList countries;
        QList<bool> defaults;
        QList<bool> receives;
    };
    const auto record = [](const char *number, bool isDefault, bool sms) {
        CustomerPhoneEntry e;
        e.phone = QString::fromUtf8(number);
        e.isDefault = isDefault;
        e.receivesSms = sms;
        return e;
    };
    const std::vector<Row> rows = {
        {"records, none default", {record("+33 6 12 34 56 78", false, true), record("02 511 22 33", false, false)},
         QStringLiteral("BE"), std::nullopt, {"+33 6 12 34 56 78", "02 511 22 33"}, {"fr", "be"}, {true, false}, {true, false}},
        {"legacy phone only", {}, QStringLiteral("NL"), QStringLiteral("0612345678"), {"0612345678"}, {"nl"}, {true}, {false}},
        {"nothing at all", {}, QStringLiteral("FR"), std::nullopt, {""}, {"fr"}, {true}, {false}},
        {"nothing and no country", {}, std::nullopt, std::nullopt, {""}, {"be"}, {true}, {false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PartyContactList list = PartyContacts::fromPhones(row.phones, row.country, row.legacy);
        QStringList texts, countries;
        QList<bool> defaults, receives;
        for (const PartyContactEntry &e : list) {
            texts << e.text;
            countries << e.country;
            defaults << e.isDefault;
            receives << e.receives;
        }
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(countries, row.countries);
        EXPECT_EQ(defaults, row.defaults);
        EXPECT_EQ(receives, row.receives);
    }

    const PartyContactList emails = PartyContacts::fromEmails({}, QStringLiteral("old@x.be"));
    ASSERT_EQ(emails.size(), 1);
    EXPECT_TRUE(emails.first().isDefault);
    EXPECT_TRUE(emails.first().receives);
}

TEST(ContactsEditor, EditingKeepsTheListNonEmptyWithOneDefault)
{
    // Remove the only row: cleared, marks kept.
    PartyContactList one{phone("0470", "nl", true, true)};
    PartyContacts::remove(one, 0);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first(), phone("", "nl", true, true));
    EXPECT_TRUE(PartyContacts::phonesPayload(one).empty());

    // Remove the default of two: the other becomes default, its flag unchanged.
    PartyContactList two{phone("1", "be", true, true), phone("2", "be", false, false)};
    PartyContacts::remove(two, 0);
    ASSERT_EQ(two.size(), 1);
    EXPECT_TRUE(two.first().isDefault);
    EXPECT_FALSE(two.first().receives);

    // An e-mail made default receives; a phone keeps its flag.
    PartyContactList emails{PartyContactEntry::make(QStringLiteral("a@x.be"), true, true), PartyContactEntry::make(QStringLiteral("b@x.be"), false, false)};
    PartyContacts::setDefault(emails, 1, false);
    EXPECT_FALSE(emails[0].isDefault);
    EXPECT_TRUE(emails[1].isDefault);
    EXPECT_TRUE(emails[1].receives);
    PartyContactList phones{phone("1", "be", true, true), phone("2", "be", false, false)};
    PartyContacts::setDefault(phones, 1, true);
    EXPECT_TRUE(phones[1].isDefault);
    EXPECT_FALSE(phones[1].receives);

    // Adding: the last row's country, ticked for e-mails only, no default.
    PartyContactList added{phone("1", "de", true)};
    PartyContacts::add(added, true);
    EXPECT_EQ(added.last(), phone("", "de", false, false));
    PartyContacts::add(emails, false);
    EXPECT_TRUE(emails.last().receives);
    EXPECT_FALSE(emails.last().isDefault);
}

TEST(ContactsEditor, RowErrorsComeFromDigitKeysOnly)
{
    const Json errors = Json{{"contacts_email.1.value", Json::array({"Adresse invalide.", "Autre"})},
                             {"contacts_email.x.value", Json::array({"ignorée"})},
                             {"contacts_email.12.value", "Texte seul."},
                             {"pre.contacts_email.2.value", Json::array({"ignorée"})},
                             {"contacts_email.3.value.more", Json::array({"ignorée"})},
                             {"contacts_phone.0.value", Json::array({"Téléphone"})}};
    EXPECT_EQ(contactRowErrors(errors, QStringLiteral("contacts_email")),
              (QMap<int, QString>{{1, QStringLiteral("Adresse invalide.")}, {12, QStringLiteral("Texte seul.")}}));
    EXPECT_EQ(contactRowErrors(errors, QStringLiteral("contacts_phone")), (QMap<int, QString>{{0, QStringLiteral("Téléphone")}}));
}

TEST(ContactsEditor, WidgetEditsTheOwnersListInPlace)
{
    PvMotion::setReduced(true);
    PartyContactList list{PartyContactEntry::make(QStringLiteral("a@x.be"), true, true)};
    int changes = 0;
    PartyContactsEditor editor(&list, false, [&changes] { ++changes; });
    editor.show();
    ASSERT_EQ(editor.rowCount(), 1);
    auto fields = editor.findChildren<PvTextField *>();
    ASSERT_EQ(fields.size(), 1);
    QTest::keyClicks(fields.first()->input(), QStringLiteral("u"));
    EXPECT_EQ(list.first().text, QStringLiteral("a@x.beu"));
    EXPECT_GE(changes, 1);

    // The owner changes the list (a register proposal): the rows follow.
    list.append(PartyContactEntry::make(QStringLiteral("b@x.be")));
    editor.sync();
    pv::test::processEvents();
    EXPECT_EQ(editor.rowCount(), 2);
    editor.setErrors({{1, QStringLiteral("Adresse invalide.")}});
    pv::test::processEvents();
    QStringList messages;
    for (PvTextField *field : editor.findChildren<PvTextField *>())
        if (field->isVisibleTo(&editor))
            messages << field->text() + QLatin1Char('=') + field->messageText();
    messages.sort();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("a@x.beu="), QStringLiteral("b@x.be=Adresse invalide.")}));
}

} // namespace contacts_editor_test
