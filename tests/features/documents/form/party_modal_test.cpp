#include "editor_fixture.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/party_modal.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class PartyModal : public test::EditorFixture
{
protected:
    PartyModalForm &openForm(bool supplier, std::optional<qint64> id = std::nullopt)
    {
        auto &form = loaded(supplier ? DocumentTypeMeta::purchases() : DocumentTypeMeta::invoices());
        host = std::make_unique<QWidget>();
        repos->provideTo(host.get());
        auto *box = new QVBoxLayout(host.get());
        auto *modal = new PartyModalForm(*repos, form.refs, supplier, id);
        box->addWidget(modal);
        host->resize(720, 800);
        host->show();
        QCoreApplication::processEvents();
        return *modal;
    }
    static void type(PvTextField *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClicks(field->input(), QString(c));
    }
    size_t lookups() const { return server.journalFor("POST", QStringLiteral("/vies/check-vat")).size(); }
    std::unique_ptr<QWidget> host;
};

} // namespace

// The VAT number is looked up once, 700 ms after the last key; the edit
// modal never looks up while typing. A valid answer fills and locks the name.
TEST_F(PartyModal, ViesOnce700MsAfterTheLastKeyAndNeverWhileEditing)
{
    struct Row { const char *name; std::optional<qint64> editing; size_t lookups; };
    const Row rows[] = {{"create", std::nullopt, 1}, {"edit", 11, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PartyModalForm &modal = openForm(false, row.editing);
        QTest::qWait(20);
        const size_t before = lookups();
        modal.vatField()->input()->clear();
        type(modal.vatField(), QStringLiteral("BE0123456789"));
        clock.advance(699ms);
        test::FakeClock::settle();
        QTest::qWait(20);
        EXPECT_EQ(lookups(), before) << "still typing";
        clock.advance(1ms);
        test::FakeClock::settle();
        ASSERT_TRUE(waitUntil([&] { return lookups() == before + row.lookups && modal.lookupState() != "checking"; }));
        clock.advance(2000ms);
        test::FakeClock::settle();
        QTest::qWait(20);
        EXPECT_EQ(lookups(), before + row.lookups);
        if (!row.editing) {
            EXPECT_EQ(modal.lookupState(), QStringLiteral("valid"));
            EXPECT_EQ(modal.nameField()->text(), QStringLiteral("Menuiserie Lambert SRL"));
            EXPECT_TRUE(modal.locked());
        }
    }
}

// An answer for a number the field no longer holds fills nothing.
TEST_F(PartyModal, ALateAnswerForAnOlderNumberFillsNothing)
{
    server.addFault("POST", "/vies/check-vat", StandinFault::delayed(300ms));
    PartyModalForm &modal = openForm(false);
    modal.vatField()->setText(QStringLiteral("BE0123456789"));
    modal.checkVies();
    modal.vatField()->setText(QStringLiteral("BE0987654321"));
    ASSERT_TRUE(waitUntil([&] { return modal.lookupState() != QStringLiteral("checking"); }));
    EXPECT_TRUE(modal.nameField()->text().isEmpty());
    EXPECT_FALSE(modal.locked());
}

// A VAT number that an existing customer holds blocks the creation: nothing is sent.
TEST_F(PartyModal, AHardDuplicateSendsNothing)
{
    PartyModalForm &modal = openForm(false);
    modal.vatField()->setText(QStringLiteral("BE0123456749"));
    modal.nameField()->setText(QStringLiteral("Brasserie Lambiek"));
    emit modal.nameField()->input()->textEdited(modal.nameField()->text());
    const std::optional<PartyOption> saved = test::runTask(modal.save());
    EXPECT_FALSE(saved.has_value());
    EXPECT_TRUE(modal.duplicates()->blocks());
    EXPECT_TRUE(server.journalFor("POST", QStringLiteral("/customers")).empty());
    EXPECT_FALSE(modal.saveButton()->isEnabled());
}

// From the editor: "Créer un client" opens the modal; the created customer is
// added to the document's parties and chosen. Shots of the modal at both sizes.
TEST_F(PartyModal, CreatedFromTheEditorTheCustomerIsChosen)
{
    struct Shot { const char *name; bool dark; int width, height; };
    const Shot shots[] = {{"party_modal_light_wide", false, 1280, 800}, {"party_modal_dark_wide", true, 1280, 800},
                          {"party_modal_light_narrow", false, 390, 844}, {"party_modal_dark_narrow", true, 390, 844}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        auto &p = openPage(std::nullopt, shot.width, shot.height);
        QAbstractButton *create = nullptr;
        for (auto *b : p.findChildren<QAbstractButton *>(QStringLiteral("createPartyButton")))
            if (b->isVisible())
                create = b;
        ASSERT_NE(create, nullptr);
        create->click();
        PartyModalForm *modal = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<PartyModalForm *>()) && modal->isVisible(); }));
        modal->vatField()->setText(QStringLiteral("BE0123456789"));
        modal->checkVies();
        ASSERT_TRUE(waitUntil([&] { return modal->lookupState() == QStringLiteral("valid"); }));
        QTest::qWait(600); // the duplicate check settles
        shoot(window.get(), QString::fromLatin1(shot.name));
        const int before = int(p.controller().refs.parties.size());
        modal->saveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return int(p.controller().refs.parties.size()) == before + 1; }));
        EXPECT_EQ(p.controller().refs.parties.first().name, QStringLiteral("Menuiserie Lambert SRL"));
        EXPECT_EQ(p.controller().partyId, p.controller().refs.parties.first().id);
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/customers")).size(), size_t(&shot - shots + 1));
    }
}
