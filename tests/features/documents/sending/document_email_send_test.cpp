#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/sending/document_send_sheet.h"
#include "features/documents/sending/signature_request.h"
#include "ui/components/text_field.h"

#include <QApplication>

namespace pv::documents {
namespace {

using EmailSendTest = DocumentActionsFixture;

const QString kSendPath = QStringLiteral("/documents/{slug}/send-email/{shop}/{token}");

TEST_F(EmailSendTest, ChecksBeforeTheSendAndTheServersAnswer)
{
    struct Row
    {
        const char *name;
        const Meta *type;
        std::function<void(DocumentActionTarget &)> change;
        bool bankBlocked;
        std::optional<Json> answer;
        bool result;
        int confirmations, addFlows;
        size_t sends;
        QString toast;
    };
    const Row rows[] = {
        {"sent", &Meta::invoices(), nullptr, false, std::nullopt, true, 1, 0, 1,
         QStringLiteral("E-mail envoyé au client.")},
        {"provisional", &Meta::invoices(), [](auto &t) { t.isProvisional = true; }, false, std::nullopt, false, 0, 0, 0,
         QStringLiteral("Document provisoire : disponible après validation par le serveur")},
        {"bank block on an invoice", &Meta::invoices(), nullptr, true, std::nullopt, false, 0, 1, 0, QString()},
        {"bank block spares receipts", &Meta::receipts(), nullptr, true, std::nullopt, true, 1, 0, 1,
         QStringLiteral("E-mail envoyé au client.")},
        {"purchase without supplier", &Meta::purchases(), [](auto &t) { t.hasParty = false; }, false, std::nullopt,
         false, 0, 0, 0, QStringLiteral("Aucun destinataire : associez un fournisseur au document.")},
        {"no token", &Meta::invoices(), [](auto &t) { t.token.reset(); }, false, std::nullopt, false, 1, 0, 0,
         QStringLiteral("Ce document ne peut pas être envoyé depuis l'application.")},
        {"success without message", &Meta::invoices(), nullptr, false, Json::parse(R"({"success": true})"), true, 1, 0,
         1, QStringLiteral("E-mail envoyé")},
        {"error wins over success", &Meta::invoices(), nullptr, false,
         Json::parse(R"({"success": true, "error": "Adresse refusée."})"), false, 1, 0, 1,
         QStringLiteral("Adresse refusée.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PvToast::discardAll();
        confirmations = 0;
        actions->emailAnswer = row.answer;
        IbanGuard::instance().setBlocked(row.bankBlocked);
        int addFlows = 0;
        IbanGuard::manualForm = [&addFlows](QWidget *) -> QCoro::Task<bool> {
            ++addFlows;
            co_return true;
        };
        DocumentActionTarget t = seeded(*row.type);
        if (row.change)
            row.change(t);
        EXPECT_EQ(pv::test::runTask(DocumentActions::sendEmail(window.get(), t)), row.result);
        EXPECT_EQ(confirmations, row.confirmations);
        EXPECT_EQ(addFlows, row.addFlows);
        EXPECT_EQ(requests("GET", kSendPath), row.sends);
        if (row.toast.isEmpty()) {
            EXPECT_FALSE(toasts().contains(QStringLiteral("E-mail envoyé au client.")));
        } else {
            EXPECT_TRUE(toasts().contains(row.toast)) << toasts().join(QLatin1Char('|')).toStdString();
        }
        IbanGuard::manualForm = nullptr;
    }
}

class PhoneSendSheetTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        width = 390;
        DocumentActionsFixture::SetUp();
    }
    DocumentSendSheet *sheet() const { return window->findChild<DocumentSendSheet *>(); }
};

TEST_F(PhoneSendSheetTest, TwoTapsSendOnceAndClosingMidSendToastsOnce)
{
    server.addFault("GET", kSendPath, StandinFault::delayed(std::chrono::milliseconds(400)));
    const DocumentActionTarget t = seeded(Meta::invoices());
    std::optional<bool> result;
    auto drive = [](QWidget *w, DocumentActionTarget target, std::optional<bool> *out) -> QCoro::Task<void> {
        *out = co_await DocumentActions::sendEmail(w, target);
    };
    auto running = drive(window.get(), t, &result);
    ASSERT_TRUE(waitFor([this] { return sheet() != nullptr; }));
    EXPECT_EQ(confirmations, 0); // phones confirm in the sheet, not in a dialog
    sheet()->send();
    sheet()->send();
    EXPECT_TRUE(sheet()->isSending());
    // Swiped away while the server is still answering.
    PvOverlayEntry::popFrom(sheet(), std::nullopt);
    ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(requests("GET", kSendPath), 1u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("E-mail envoyé au client.")});
}

TEST_F(PhoneSendSheetTest, FailureStaysInTheSheetUntilItCloses)
{
    actions->emailAnswer = Json::parse(R"({"success": false})");
    const DocumentActionTarget t = seeded(Meta::invoices());
    std::optional<bool> result;
    auto drive = [](QWidget *w, DocumentActionTarget target, std::optional<bool> *out) -> QCoro::Task<void> {
        *out = co_await DocumentActions::sendEmail(w, target);
    };
    auto running = drive(window.get(), t, &result);
    ASSERT_TRUE(waitFor([this] { return sheet() != nullptr; }));
    sheet()->send();
    ASSERT_TRUE(waitFor([this] { return sheet()->sendError().has_value(); }));
    EXPECT_EQ(*sheet()->sendError(), QStringLiteral("L'envoi a échoué."));
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(result.has_value());
    PvOverlayEntry::popFrom(sheet(), QVariant(false));
    ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("L'envoi a échoué.")});
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

using SignatureTest = DocumentActionsFixture;

TEST_F(SignatureTest, RequestSendsTheTrimmedFieldsOnceConfirmed)
{
    struct Row
    {
        const char *name;
        QString email, phone, message;
        bool confirm;
        bool result;
        size_t posts;
        const char *body;
        QString toast;
    };
    const Row rows[] = {
        {"all fields", QStringLiteral(" jan@dupont.be "), QStringLiteral(" +32 470 12 34 56"), QStringLiteral("Merci !  "),
         true, true, 1, R"({"email":"jan@dupont.be","phone":"+32 470 12 34 56","message":"Merci !"})",
         QStringLiteral("Demande de signature envoyée au client.")},
        {"e-mail only", QStringLiteral("jan@dupont.be"), QString(), QStringLiteral("   "), true, true, 1,
         R"({"email":"jan@dupont.be"})", QStringLiteral("Demande de signature envoyée au client.")},
        {"refused without address", QString(), QString(), QString(), true, false, 1, R"({"email":""})",
         QStringLiteral("L'e-mail du signataire est requis.")},
        {"cancelled", QStringLiteral("jan@dupont.be"), QString(), QString(), false, false, 0, "", QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PvToast::discardAll();
        ASSERT_TRUE(waitFor([this] { return window->findChild<SignatureRequestForm *>() == nullptr; }));
        DocumentActionTarget t = seeded(Meta::estimates());
        std::optional<bool> result;
        auto drive = [](QWidget *w, DocumentActionTarget target, std::optional<bool> *out) -> QCoro::Task<void> {
            *out = co_await requestSignature(w, target);
        };
        auto running = drive(window.get(), t, &result);
        ASSERT_TRUE(waitFor([this] { return window->findChild<SignatureRequestForm *>() != nullptr; }));
        auto *form = window->findChild<SignatureRequestForm *>();
        form->email()->setText(row.email);
        form->phone()->setText(row.phone);
        form->message()->setText(row.message);
        if (row.confirm) {
            auto *send = window->findChild<QWidget *>(QStringLiteral("signatureSend"));
            ASSERT_NE(send, nullptr);
            QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
        } else {
            PvOverlayEntry::popFrom(form, QVariant(false));
        }
        ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
        EXPECT_EQ(result, std::optional<bool>(row.result));
        const auto posts = server.journalFor("POST", QStringLiteral("/documents/{id}/signature/request"));
        ASSERT_EQ(posts.size(), row.posts);
        if (row.posts) {
            EXPECT_EQ(Json::parse(posts.front().body.toStdString()).dump(), row.body);
            EXPECT_EQ(toasts(), QStringList{row.toast});
        }
    }
}

} // namespace
} // namespace pv::documents
