#include "core/async/detach.h"
#include "data/models/api_ack.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/payments/bank_line_picker.h"
#include "features/documents/payments/payment_dialog.h"
#include "features/documents/payments/payment_form_body.h"
#include "features/documents/payments/payment_removal.h"
#include "payments_fixture.h"
#include "standin_fault.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/text_field.h"

#include <QLineEdit>

using namespace pv;
using namespace pv::documents;

namespace payment_dialog_test {

class PaymentDialog : public paytest::PaymentsFixture
{
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        StandinCollection &lines = server.collection(QStringLiteral("bank-transactions"));
        lines.clear();
        lines.insert(Json{{"id", 11}, {"date", "2026-02-03"}, {"amount", 120.0}, {"remaining", 120.0},
                          {"counterpart", "Atelier Dubois SRL"}, {"communication", "+++090/9337/55493+++"},
                          {"bank_name", "KBC"}, {"iban_last4", "4402"}});
        lines.insert(Json{{"id", 12}, {"date", "2026-02-01"}, {"amount", 300.0}, {"remaining", 40.0},
                          {"counterpart", "Dubois"}, {"bank_name", "KBC"}});
        lines.insert(Json{{"id", 13}, {"date", "2026-01-28"}, {"amount", 75.0}, {"remaining", 0.0},
                          {"raw_label", "VIR 75"}, {"bank_name", "Belfius"}});
        lines.insert(Json{{"id", 14}, {"date", "2026-01-20"}, {"amount", -64.35}, {"remaining", 64.35},
                          {"counterpart", "Proximus"}, {"bank_name", "KBC"}});
    }
    static QCoro::Task<void> runInto(QWidget *context, PaymentDocument doc, std::optional<std::optional<bool>> *out)
    {
        auto opening = showPaymentModal(context, std::move(doc));
        *out = co_await std::move(opening);
    }
    PaymentDocument doc(qint64 id, double total, double remaining, std::optional<QString> preselect = std::nullopt)
    {
        PaymentDocument d;
        d.documentId = id;
        d.number = QStringLiteral("F-2026-014");
        d.total = total;
        d.paid = total - remaining;
        d.remaining = remaining;
        d.documentDate = QDate(2026, 1, 10);
        d.preselectSlug = std::move(preselect);
        return d;
    }
    // Opens the views on `d` and waits for their first load.
    PaymentFormBody *open(PaymentDocument d)
    {
        answer.reset();
        detach(runInto(window.get(), std::move(d), &answer), QStringLiteral("test payment dialog"));
        PaymentFormBody *body = nullptr;
        waitFor([&] {
            body = window->findChild<PaymentFormBody *>(QStringLiteral("paymentFormBody"));
            return body && !body->loading() && body->picker() && !body->picker()->loading();
        });
        return body;
    }
    void closeWith(PaymentFormBody *body)
    {
        if (body)
            click(window->findChild<QWidget *>(QStringLiteral("paymentCancel")));
        waitFor([&] { return answer.has_value(); });
        waitFor([&] { return !window->findChild<PaymentFormBody *>(QStringLiteral("paymentFormBody")); }, 2000);
    }
    size_t posts(qint64 id) const
    {
        return server.journalFor("POST", QStringLiteral("/documents/%1/transactions").arg(id)).size();
    }
    Json lastPost(const QByteArray &method, const QString &path) const
    {
        const auto entries = server.journalFor(method, path);
        return entries.empty() ? Json() : Json::parse(entries.back().body.toStdString());
    }
    QWidget *typeTile(PaymentFormBody *body, qint64 id) const
    {
        for (auto *t : body->findChildren<QWidget *>(QStringLiteral("paymentTypeTile")))
            if (t->property("paymentTypeId").toLongLong() == id && t->isVisible())
                return t;
        return nullptr;
    }
    std::optional<std::optional<bool>> answer;
};

TEST_F(PaymentDialog, UnreadableOrZeroAmountsSendNothingAndATypeIsRequired)
{
    const qint64 id = invoice(120, 120);
    PaymentFormBody *body = open(doc(id, 120, 120));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->amountText(), QStringLiteral("120"));
    EXPECT_EQ(body->types().size(), 3); // the inactive cheque is left out
    struct Row
    {
        const char *amount;
        bool pickType;
        const char *toast;
        const char *typeError;
    };
    const Row rows[] = {
        {"0", true, "Veuillez saisir un montant.", ""},
        {"abc", true, "Veuillez saisir un montant.", ""},
        {"", true, "Veuillez saisir un montant.", ""},
        {"0,00", true, "Veuillez saisir un montant.", ""},
        {"45,50", false, nullptr, "Veuillez sélectionner un mode de paiement"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.amount);
        PvToast::discardAll();
        body->setAmountText(QString::fromUtf8(row.amount));
        click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
        settle();
        if (row.toast) {
            EXPECT_TRUE(toasts().contains(QString::fromUtf8(row.toast)));
        }
        EXPECT_EQ(body->typeError(), QString::fromUtf8(row.typeError));
        EXPECT_EQ(posts(id), 0u);
        EXPECT_FALSE(answer.has_value());
    }
    // Picking a type clears the message; the payment then goes out as typed.
    click(typeTile(body, 1));
    EXPECT_TRUE(body->typeError().isEmpty());
    body->findChild<PvTextField *>(QStringLiteral("paymentReference"))->setText(QStringLiteral("  REF-7  "));
    body->findChild<PvTextField *>(QStringLiteral("paymentNotes"))->setText(QStringLiteral(" acompte "));
    const QString time = body->date().toString(QStringLiteral("HH:mm"));
    click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    ASSERT_EQ(posts(id), 1u);
    const Json sent = lastPost("POST", QStringLiteral("/documents/%1/transactions").arg(id));
    EXPECT_EQ(sent["amount_paid"], 45.5);
    EXPECT_EQ(sent["date"], "2026-01-10");
    EXPECT_EQ(sent["payment_type_id"], 1);
    EXPECT_EQ(sent["reason"], "acompte");
    EXPECT_EQ(sent["reference"], "REF-7");
    EXPECT_EQ(sent["time"], time.toStdString());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Paiement enregistré")));
}

TEST_F(PaymentDialog, SaveAndAddAnotherKeepsTheDialogUntilNothingIsDue)
{
    const qint64 id = invoice(100, 100);
    PaymentFormBody *body = open(doc(id, 100, 100, QStringLiteral("cash")));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->typeId(), 1);
    struct Step
    {
        const char *amount;
        double paid;
        double remaining;
        const char *nextAmount;
        bool closes;
    };
    const Step steps[] = {{"30", 30, 70, "70", false}, {"-10", 20, 80, "80", false}, {"95", 115, 0, "", true}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.amount);
        body->setAmountText(QString::fromUtf8(step.amount));
        body->findChild<PvTextField *>(QStringLiteral("paymentNotes"))->setText(QStringLiteral("note"));
        const size_t before = posts(id);
        click(window->findChild<QWidget *>(QStringLiteral("paymentSaveMore")));
        ASSERT_TRUE(waitFor([&] { return posts(id) == before + 1 && (answer.has_value() || !body->saving()); }));
        if (step.closes) {
            ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
            EXPECT_EQ(*answer, std::optional<bool>(true));
            break;
        }
        EXPECT_DOUBLE_EQ(body->paid(), step.paid);
        EXPECT_DOUBLE_EQ(body->remaining(), step.remaining);
        EXPECT_EQ(body->amountText(), QString::fromUtf8(step.nextAmount));
        EXPECT_TRUE(body->findChild<PvTextField *>(QStringLiteral("paymentNotes"))->text().isEmpty());
        EXPECT_EQ(body->typeId(), 1);
        EXPECT_EQ(window->findChild<PvButton *>(QStringLiteral("paymentCancel"))->label(), QStringLiteral("Fermer"));
    }
}

TEST_F(PaymentDialog, CancelAnswersWhetherSomethingChanged)
{
    const qint64 id = invoice(100, 0);
    PaymentFormBody *body = open(doc(id, 100, 0));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->amountText().isEmpty());
    closeWith(body);
    EXPECT_EQ(*answer, std::optional<bool>(false));
}

TEST_F(PaymentDialog, ABankLineLocksTheFormAndSavesOnlyTheLink)
{
    const qint64 id = invoice(120, 120);
    PaymentFormBody *body = open(doc(id, 120, 120, QStringLiteral("cash")));
    ASSERT_NE(body, nullptr);
    PaymentBankLinkPicker *picker = body->picker();
    ASSERT_TRUE(picker->isVisible());
    // The same-amount line and the partly linked one; the outgoing line is not proposed.
    std::vector<qint64> shown;
    for (const Json &line : picker->rows())
        shown.push_back(line["id"].get<qint64>());
    EXPECT_EQ(shown, (std::vector<qint64>{11}));
    EXPECT_EQ(picker->statusText(), QStringLiteral("Suggestions pour ce document"));
    const auto same = server.journalFor("GET", QStringLiteral("/bank-sync/transactions"));
    ASSERT_FALSE(same.empty());
    EXPECT_EQ(same.front().rawQuery, QByteArray("q=120.00&per_page=5&unlinked=true&direction=in"));

    auto rows = picker->findChildren<QWidget *>(QStringLiteral("bankLineRow"));
    ASSERT_FALSE(rows.isEmpty());
    click(rows.first());
    ASSERT_TRUE(body->bankLine().has_value());
    EXPECT_EQ(body->amountText(), QStringLiteral("120"));
    EXPECT_EQ(body->typeId(), 2); // the bank transfer
    EXPECT_EQ(body->date().date(), QDate(2026, 2, 3));
    EXPECT_FALSE(body->findChild<PvTextField *>(QStringLiteral("paymentReference"))->isVisible());
    EXPECT_TRUE(picker->findChild<QWidget *>(QStringLiteral("bankLineSelected")) != nullptr);
    // Removing the link gives the form back with its values.
    click(picker->findChild<QWidget *>(QStringLiteral("bankLineUnselect")));
    EXPECT_FALSE(body->bankLine().has_value());
    EXPECT_EQ(body->typeId(), 2);
    click(picker->findChildren<QWidget *>(QStringLiteral("bankLineRow")).first());
    body->setAmountText(QStringLiteral("-20"));
    click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(posts(id), 0u);
    const Json link = lastPost("POST", QStringLiteral("/bank-sync/review/link"));
    EXPECT_EQ(link, (Json{{"tx_id", 11}, {"document_id", id}, {"amount", "-20.00"}}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Paiement lié à la transaction bancaire")));
}

TEST_F(PaymentDialog, SearchFilterAndEmptyCompany)
{
    const qint64 id = invoice(120, 120);
    PaymentFormBody *body = open(doc(id, 120, 120));
    ASSERT_NE(body, nullptr);
    PaymentBankLinkPicker *picker = body->picker();
    const size_t before = server.journalFor("GET", QStringLiteral("/bank-sync/transactions")).size();
    picker->typeQuery(QStringLiteral("Dub"));
    picker->typeQuery(QStringLiteral("Dubois"));
    ASSERT_TRUE(waitFor([&] { return !picker->loading() && picker->statusText().contains(QStringLiteral("résultat")); }));
    const auto searches = server.journalFor("GET", QStringLiteral("/bank-sync/transactions"));
    ASSERT_EQ(searches.size(), before + 1); // one request once typing pauses
    EXPECT_EQ(searches.back().rawQuery, QByteArray("q=Dubois&per_page=8&unlinked=true&direction=in"));
    EXPECT_EQ(picker->statusText(), QStringLiteral("2 résultat(s)"));
    picker->typeQuery(QStringLiteral("VIR 75"));
    ASSERT_TRUE(waitFor([&] { return !picker->loading() && picker->rows().empty(); }));
    EXPECT_TRUE(picker->findChildren<PvLabel *>().size() > 0);
    picker->toggleUnlinked();
    ASSERT_TRUE(waitFor([&] { return !picker->loading() && picker->rows().size() == 1; }));
    EXPECT_EQ(picker->rows().front()["id"], 13);
    closeWith(body);

    // A company without any bank line shows no bank section.
    server.collection(QStringLiteral("bank-transactions")).clear();
    body = open(doc(id, 120, 120));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->picker()->available());
    EXPECT_FALSE(body->picker()->isVisible());
    closeWith(body);
}

TEST_F(PaymentDialog, RemovalUpdatesTheFiguresAndOffsetsOpenThePanel)
{
    const qint64 id = invoice(200, 0, "F-2026-020",
                              Json{{"transactions", Json::array({Json{{"id", 31}, {"amount", 150.0}, {"date", "2026-01-12"},
                                                                     {"payment_type", paytest::payType(1, "Espèces", "cash")}},
                                                                Json{{"id", 32}, {"amount", 50.0}, {"date", "2026-01-13"},
                                                                     {"can_delete", false}},
                                                                Json{{"id", 33}, {"amount", 10.0}, {"bank_transaction_id", 12}}})},
                                   {"amount_paid", 210.0}});
    payments->creditOffsets[id] = Json::array({Json{{"amount_paid", "25,50"}, {"date", "2026-01-09"},
                                                    {"label", "Compensation note de crédit"}, {"document_number", "NC-4"}}});
    PaymentFormBody *body = open(doc(id, 200, 0));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->existingOpen());
    EXPECT_EQ(body->findChild<PvLabel *>(QStringLiteral("paymentExistingCount"))->text(), QStringLiteral("4"));
    const auto buttons = body->findChildren<PaymentRemoveButton *>(QStringLiteral("paymentRemoveButton"));
    ASSERT_EQ(buttons.size(), 3);
    struct Row
    {
        bool removable;
        const char *tooltip;
    };
    const Row rows[] = {{true, "Supprimer ce paiement"},
                        {false, "Paiement verrouillé (déclaration TVA, Peppol, plan de paiement ou crédit)."},
                        {true, "Délier ce virement"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->removable(), rows[i].removable);
        EXPECT_EQ(buttons[i]->tooltipText(), QString::fromUtf8(rows[i].tooltip));
    }
    auto *remove = buttons[0]->findChild<QAbstractButton *>();
    click(remove);
    ASSERT_TRUE(waitFor([&] { return body->payments().size() == 2; }));
    EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/transactions/31")).size(), 1u);
    EXPECT_DOUBLE_EQ(body->paid(), 60);
    EXPECT_DOUBLE_EQ(body->remaining(), 140);
    EXPECT_EQ(body->amountText(), QStringLiteral("140"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Paiement supprimé")));
    ASSERT_TRUE(waitFor([&] { return window->findChild<PvButton *>(QStringLiteral("paymentCancel"))->label() == QStringLiteral("Fermer"); }));
    closeWith(body);
    EXPECT_EQ(*answer, std::optional<bool>(true));
}

// After a removal the title follows what remains due: "Paiements" for a
// settled document becomes "Ajouter un paiement", on the dialog and the sheet.
TEST_F(PaymentDialog, TitleFollowsARemoval)
{
    struct Width
    {
        int width;
        qint64 paymentId;
        const char *before;
        const char *after;
    };
    const Width widths[] = {{1280, 41, "F-2026-014 - Paiements", "F-2026-014 - Ajouter un paiement"},
                            {390, 42, "Paiements", "Ajouter un paiement"}};
    for (const Width &w : widths) {
        SCOPED_TRACE(w.width);
        window->resize(w.width, 844);
        const qint64 id = invoice(90, 0, "F-2026-014",
                                  Json{{"transactions", Json::array({Json{{"id", w.paymentId}, {"amount", 90.0},
                                                                          {"date", "2026-01-12"}}})},
                                       {"amount_paid", 90.0}});
        PaymentFormBody *body = open(doc(id, 90, 0));
        ASSERT_NE(body, nullptr);
        const auto titled = [&](const char *text) {
            for (const PvLabel *label : window->findChildren<PvLabel *>()) {
                if (label->text() == QString::fromUtf8(text))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(titled(w.before));
        if (!body->existingOpen())
            body->toggleExisting();
        const auto buttons = body->findChildren<PaymentRemoveButton *>(QStringLiteral("paymentRemoveButton"));
        ASSERT_EQ(buttons.size(), 1);
        click(buttons[0]->findChild<QAbstractButton *>());
        ASSERT_TRUE(waitFor([&] { return body->payments().isEmpty(); }));
        EXPECT_DOUBLE_EQ(body->remaining(), 90);
        EXPECT_TRUE(titled(w.after));
        EXPECT_FALSE(titled(w.before));
        closeWith(body);
    }
}

TEST_F(PaymentDialog, PhoneSheetDefaultsAndAccount)
{
    window->resize(390, 844);
    server.collection(QStringLiteral("shop/bank-accounts")).clear();
    server.collection(QStringLiteral("shop/bank-accounts")).insert(
        Json{{"id", 1}, {"label", "Compte courant"}, {"iban", "BE21 0012 3456 7803"}, {"is_default", false}, {"is_active", true}});
    server.collection(QStringLiteral("shop/bank-accounts")).insert(
        Json{{"id", 2}, {"label", "Épargne"}, {"iban", "BE55 7350 0000 0044"}, {"is_default", true}, {"is_active", true}});
    const qint64 id = invoice(80, 80);
    PaymentFormBody *body = open(doc(id, 80, 80));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->typeId(), 2); // a transfer-like slug
    EXPECT_EQ(body->accountId(), 2);
    EXPECT_TRUE(body->wantsAccount());
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("paymentSaveMore")), nullptr);
    // Cash wants no account: none is sent.
    click(typeTile(body, 1));
    EXPECT_FALSE(body->wantsAccount());
    body->setAmountText(QStringLiteral("80"));
    click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(lastPost("POST", QStringLiteral("/documents/%1/transactions").arg(id)).contains("bank_account_id"));

    body = open(doc(id, 80, 80));
    ASSERT_NE(body, nullptr);
    body->setAmountText(QStringLiteral("12,5"));
    click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(lastPost("POST", QStringLiteral("/documents/%1/transactions").arg(id))["bank_account_id"], 2);
}

TEST_F(PaymentDialog, TheActionMenuOpensIt)
{
    installPaymentDialog();
    const qint64 id = invoice(120, 120);
    DocumentActionTarget target;
    target.id = id;
    target.number = QStringLiteral("F-2026-014");
    target.type = &DocumentTypeMeta::invoices();
    target.total = 120;
    target.remaining = 120;
    std::optional<bool> result;
    auto run = [](QWidget *w, DocumentActionTarget t, std::optional<bool> *out) -> QCoro::Task<void> {
        auto adding = DocumentActions::addPayment(w, t, QStringLiteral("card"));
        *out = co_await std::move(adding);
    };
    detach(run(window.get(), target, &result), QStringLiteral("test add payment"));
    PaymentFormBody *body = nullptr;
    ASSERT_TRUE(waitFor([&] {
        body = window->findChild<PaymentFormBody *>(QStringLiteral("paymentFormBody"));
        return body && !body->loading();
    }));
    EXPECT_EQ(body->typeId(), 3);
    click(window->findChild<QWidget *>(QStringLiteral("paymentSave")));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(lastPost("POST", QStringLiteral("/documents/%1/transactions").arg(id))["payment_type_id"], 3);
}

TEST_F(PaymentDialog, Screenshots)
{
    const qint64 id = invoice(1452, 1452, "F-2026-031",
                              Json{{"transactions", Json::array({Json{{"id", 41}, {"amount", 200.0}, {"date", "2026-01-12T10:30:00"},
                                                                     {"reason", "Acompte"},
                                                                     {"payment_type", paytest::payType(1, "Espèces", "cash")}}})}});
    payments->creditOffsets[id] = Json::array({Json{{"amount_paid", 52.0}, {"date", "2026-01-09"},
                                                    {"label", "Compensation note de crédit"}, {"document_number", "NC-2026-004"}}});
    server.collection(QStringLiteral("bank-transactions")).insert(
        Json{{"id", 15}, {"date", "2026-02-05"}, {"amount", 1252.0}, {"remaining", 1252.0}, {"counterpart", "Bureau Jacobs"},
             {"communication", "F-2026-031"}, {"bank_name", "BNP Paribas Fortis"}, {"iban_last4", "7803"}});
    struct Shot
    {
        bool dark;
        int width;
        int height;
        const char *name;
        bool selectLine;
    };
    const Shot shots[] = {{false, 1280, 800, "payment_dialog_light_wide", false},
                          {true, 1280, 800, "payment_dialog_dark_wide", false},
                          {false, 1280, 800, "payment_dialog_bank_line_light_wide", true},
                          {true, 1280, 800, "payment_dialog_bank_line_dark_wide", true},
                          {false, 390, 844, "payment_sheet_light_phone", false},
                          {true, 390, 844, "payment_sheet_dark_phone", false}};
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.name);
        PvThemeHost::instance().apply(s.dark);
        window->resize(s.width, s.height);
        PaymentDocument d = doc(id, 1452, 1252);
        d.number = QStringLiteral("F-2026-031");
        PaymentFormBody *body = open(d);
        ASSERT_NE(body, nullptr);
        if (s.selectLine) {
            auto rows = body->picker()->findChildren<QWidget *>(QStringLiteral("bankLineRow"));
            ASSERT_FALSE(rows.isEmpty());
            click(rows.first());
        }
        saveShot(QString::fromUtf8(s.name));
        EXPECT_EQ(QImage(shot(QString::fromUtf8(s.name))).size(), QSize(s.width, s.height));
        closeWith(body);
    }
}

TEST(PaymentDialogRules, TotalsRemovalAndBankLines)
{
    struct TotalsRow
    {
        const char *answer;
        std::optional<std::array<double, 3>> totals;
    };
    const TotalsRow totals[] = {
        {R"({"data":{"totals":{"total":12.3449,"paid":"12,3451","remaining":-1.236}}})", std::array<double, 3>{12.34, 12.35, -1.24}},
        {R"({"data":{"totals":{"total":10,"remaining":2}}})", std::nullopt},
        {R"({"data":{"totals":[1,2,3]}})", std::nullopt},
        {R"({"totals":{"total":1,"paid":1,"remaining":0}})", std::nullopt},
    };
    for (const TotalsRow &row : totals) {
        SCOPED_TRACE(row.answer);
        ApiAck ack;
        ack.raw = Json::parse(row.answer);
        const auto t = PaymentTotals::fromAck(ack);
        ASSERT_EQ(t.has_value(), row.totals.has_value());
        if (t) {
            EXPECT_DOUBLE_EQ(t->total, (*row.totals)[0]);
            EXPECT_DOUBLE_EQ(t->paid, (*row.totals)[1]);
            EXPECT_DOUBLE_EQ(t->remaining, (*row.totals)[2]);
        }
    }
    const std::pair<const char *, bool> removable[] = {{R"({"id":1})", true}, {R"({"id":1,"can_delete":null})", true},
                                                       {R"({"id":1,"can_delete":true})", true},
                                                       {R"({"id":1,"can_delete":0})", true},
                                                       {R"({"id":1,"can_delete":false})", false}};
    for (const auto &[json, can] : removable) {
        SCOPED_TRACE(json);
        EXPECT_EQ(paymentCanRemove(Transaction::fromJson(Json::parse(json))), can);
    }

    struct AmountRow
    {
        const char *name;
        Json line;
        double remaining;
        double total;
        double suggested;
    };
    const AmountRow amounts[] = {
        {"partly linked line", Json{{"amount", 100.0}, {"remaining", 40.0}}, 120, 120, 40},
        {"document smaller", Json{{"amount", 100.0}, {"remaining", 40.0}}, 25, 120, 25},
        {"line without rest", Json{{"amount", -80.0}}, 120, 120, 80},
        {"nothing due", Json{{"amount", 100.0}, {"remaining", 0.0}}, 0, 120, 100},
        {"negative total", Json{{"amount", 999.0}}, -50, -50, -50},
        {"negative total paid", Json{{"amount", 999.0}}, 0, -50, -50},
        {"negative total rounding", Json{{"amount", 1.0}}, -10.005, -20, -10.01},
    };
    for (const AmountRow &row : amounts) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(bankLineSuggestedAmount(row.line, row.remaining, row.total), row.suggested);
    }

    auto types = [](std::initializer_list<std::pair<const char *, const char *>> list) {
        QList<PaymentType> out;
        qint64 id = 1;
        for (const auto &[name, slug] : list)
            out.append(PaymentType::fromJson(paytest::payType(id++, name, slug)));
        return out;
    };
    struct TypeRow
    {
        const char *name;
        QList<PaymentType> types;
        std::optional<QString> preselect;
        std::optional<qint64> transfer;
        std::optional<qint64> sheetDefault;
    };
    const TypeRow typeRows[] = {
        {"transfer first", types({{"Virement bancaire", "bank_transfer"}, {"Carte", "card"}}), std::nullopt, 1, 1},
        {"no transfer", types({{"Espèces", "cash"}, {"Carte", "card"}}), std::nullopt, std::nullopt, std::nullopt},
        {"dutch name", types({{"Cash", "cash"}, {"Overschrijving", "ovs"}}), std::nullopt, 2, std::nullopt},
        {"single type", types({{"Carte", "card"}}), std::nullopt, std::nullopt, 1},
        {"preselection wins", types({{"Virement", "virement"}, {"Manuel", "manual"}, {"Manuel 2", "manual"}}),
         QStringLiteral("manual"), 1, 3},
        {"unknown preselection", types({{"Espèces", "cash"}, {"Virement", "virement"}}), QStringLiteral("nope"), 2, 2},
    };
    for (const TypeRow &row : typeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transferPaymentTypeId(row.types), row.transfer);
        EXPECT_EQ(sheetDefaultPaymentType(row.types, row.preselect), row.sheetDefault);
    }
    EXPECT_TRUE(paymentTypeWantsAccount(types({{"Domiciliation", "direct_debit"}}).first()));
    EXPECT_FALSE(paymentTypeWantsAccount(types({{"Espèces", "cash"}}).first()));

    const std::pair<const char *, const char *> ibans[] = {
        {"BE21 0012 3456 7803", "…7803"}, {"BE21", "BE21"}, {"", ""}, {"12 34 5", "…2345"}};
    for (const auto &[iban, shown] : ibans) {
        SCOPED_TRACE(iban);
        EXPECT_EQ(shortIban(QString::fromUtf8(iban)), QString::fromUtf8(shown));
    }

    struct LineRow
    {
        const char *name;
        Json line;
        const char *title;
        const char *subtitle;
        bool linked;
    };
    const LineRow lines[] = {
        {"full", Json{{"counterpart", " Dubois "}, {"date", "2026-02-03"}, {"bank_name", "KBC"}, {"iban_last4", "4402"},
                      {"communication", " +++1+++ "}, {"remaining", 0.0}},
         "Dubois", "03-02-2026 · KBC •••• 4402 · +++1+++", true},
        {"label and iban", Json{{"counterpart", "  "}, {"raw_label", "VIR 75"}, {"counterpart_iban", "BE11"}},
         "VIR 75", "BE11", false},
        {"nothing", Json::object(), "Transaction bancaire", "", false},
        {"rest without key", Json{{"amount", 4.0}}, "Transaction bancaire", "", false},
    };
    for (const LineRow &row : lines) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bank_line::title(row.line), QString::fromUtf8(row.title));
        EXPECT_EQ(bank_line::subtitle(row.line), QString::fromUtf8(row.subtitle));
        EXPECT_EQ(bank_line::fullyLinked(row.line), row.linked);
    }
    EXPECT_EQ(bank_line::partlyLinkedRest(Json{{"amount", 100.0}, {"remaining", 40.0}}), 40.0);
    EXPECT_EQ(bank_line::partlyLinkedRest(Json{{"amount", -100.0}, {"remaining", 100.0}}), std::nullopt);
    EXPECT_EQ(twoDecimals(250), QStringLiteral("250.00"));
    EXPECT_EQ(twoDecimals(-20), QStringLiteral("-20.00"));
}

} // namespace payment_dialog_test
