#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "features/documents/ledger/quick_mark_paid.h"
#include "standin_commercial_routes.h"
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"
#include "ui/components/button.h"
#include "ui/components/toast.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace quick_mark_paid_test {

Json typeOf(qint64 id, const char *name, const char *slug, bool active = true)
{
    return Json{{"id", id}, {"name", name}, {"slug", slug}, {"is_active", active}};
}

TEST(QuickPayDoc, ReadsPartyDocumentRows)
{
    struct Row
    {
        const char *name;
        Json row;
        bool invoice;
        const char *status;
        bool eligible;
    };
    const std::vector<Row> rows = {
        {"open invoice", Json{{"id", 1}, {"type_id", 2}, {"remaining", 50}, {"total", 100}, {"status_slug", "sent"}}, true,
         "sent", true},
        {"nothing due reads as paid", Json{{"id", 2}, {"type_id", 2}, {"remaining", 0}, {"total", 100}, {"status", "sent"}},
         true, "paid", false},
        {"half a cent due", Json{{"id", 3}, {"type_id", 2}, {"remaining", 0.005}, {"total", 100}}, true, "paid", false},
        {"canceled spelling", Json{{"id", 4}, {"type_id", 2}, {"remaining", 30}, {"total", 30}, {"status_slug", "canceled"}},
         true, "cancelled", false},
        {"draft", Json{{"id", 5}, {"type_id", 2}, {"remaining", 50}, {"total", 50}, {"status", "Draft"}}, true, "draft", false},
        {"slug without type id", Json{{"id", 6}, {"type_slug", "Invoices"}, {"remaining", 9}, {"total", 9}}, true, "", true},
        {"estimate", Json{{"id", 7}, {"type_id", 1}, {"remaining", 9}, {"total", 9}}, false, "", false},
        {"type id wins over slug", Json{{"id", 8}, {"type_id", 3}, {"type_slug", "invoices"}, {"remaining", 9}}, false, "",
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QuickPayDoc d = QuickPayDoc::fromPartyDocument(row.row);
        EXPECT_EQ(d.isInvoice, row.invoice);
        EXPECT_EQ(d.status, QString::fromUtf8(row.status));
        EXPECT_EQ(d.eligible(), row.eligible);
    }
}

TEST(QuickPayDoc, DefaultTypeIsTheTransfer)
{
    auto types = [](std::initializer_list<const char *> slugs) {
        QList<PaymentType> out;
        qint64 id = 1;
        for (const char *s : slugs)
            out.append(PaymentType::fromJson(typeOf(id++, s, s)));
        return out;
    };
    struct Row
    {
        QList<PaymentType> active;
        std::optional<QString> slug;
    };
    const std::vector<Row> rows = {{types({"cash", "virement", "bank_transfer"}), QStringLiteral("bank_transfer")},
                                   {types({"virement", "transfer"}), QStringLiteral("transfer")},
                                   {types({"card", "banktransfert", "bank_transfer"}), QStringLiteral("banktransfert")},
                                   {types({"cash"}), QStringLiteral("cash")},
                                   {{}, std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.slug.value_or(QStringLiteral("none")).toStdString());
        const auto t = defaultPaymentType(row.active);
        EXPECT_EQ(t ? std::optional<QString>(t->slug) : std::nullopt, row.slug);
    }
}

// An open invoice on the stand-in and a window confirming what it is asked.
class QuickMarkPaidTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        standinInstallCommercialRoutes(server);
        route("GET", QStringLiteral("/payment-types"),
              Json{{"data", Json::array({typeOf(1, "Espèces", "cash"), typeOf(2, "Virement", "virement"),
                                         typeOf(3, "Virement bancaire", "bank_transfer"), typeOf(4, "Manuel", "manual"),
                                         typeOf(5, "Chèque", "cheque", false)})}});
        signIn();
        repos = std::make_unique<Repositories>(*client);
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        repos->provideTo(window.get());
        window->show();
        PvToast::discardAll();
        Json doc{{"document_number", "F-2026-014"}, {"document_type_id", 2}, {"status", "sent"}, {"total", 120.456},
                 {"remaining", 120.456}, {"date", "2026-01-10"}};
        invoice.id = server.collection(QStringLiteral("documents")).create(doc)["id"].get<qint64>();
        invoice.number = QStringLiteral("F-2026-014");
        invoice.remaining = 120.456;
        invoice.total = 120.456;
        invoice.isInvoice = true;
        invoice.status = QStringLiteral("sent");
    }
    void TearDown() override
    {
        PvToast::discardAll();
        window.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }
    static bool waitFor(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }
    static QCoro::Task<void> runInto(QWidget *context, QuickPayDoc doc, std::optional<bool> *out, int *done)
    {
        const bool ok = co_await quickMarkPaid(context, doc, [done] { ++*done; });
        *out = ok;
    }
    // Runs the gesture, confirming the dialog; answers its result.
    bool markPaid()
    {
        std::optional<bool> result;
        detach(runInto(window.get(), invoice, &result, &doneCalls), QStringLiteral("test quick mark-paid"));
        // A dialog of an earlier run may still be on its way out: each is answered once.
        QWidget *ok = nullptr;
        EXPECT_TRUE(waitFor([&] {
            for (auto *b : window->findChildren<QWidget *>(QStringLiteral("pvConfirmOk")))
                if (b->isVisible() && !clicked.contains(b))
                    ok = b;
            return ok != nullptr;
        }));
        if (ok) {
            clicked.insert(ok);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        }
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    QString lastToast() const { return PvToast::list().empty() ? QString() : PvToast::list().back()->message; }
    StandinJournalEntry lastOf(const QByteArray &method, const QString &pattern)
    {
        return server.journalFor(method, pattern).back();
    }

    pv::test::FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC)};
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
    QuickPayDoc invoice;
    int doneCalls = 0;
    QSet<QWidget *> clicked;
};

TEST_F(QuickMarkPaidTest, WithoutTheServerActionThePaymentIsRecordedHereAndCanBeUndone)
{
    server.addFault("POST", QStringLiteral("/document-actions/{id}/mark-paid"), StandinFault::answer(404));
    ASSERT_TRUE(markPaid());
    const auto posts = server.journalFor("POST", QStringLiteral("/documents/{id}/transactions"));
    ASSERT_EQ(posts.size(), 1u);
    const Json body = Json::parse(posts.front().body.toStdString());
    EXPECT_EQ(body.value("date", std::string()), "2026-03-05");
    EXPECT_EQ(body.value("payment_type_id", qint64(0)), 3); // bank_transfer
    EXPECT_DOUBLE_EQ(body.value("amount_paid", 0.0), 120.46);
    EXPECT_EQ(doneCalls, 1);

    QuickPaidSession *session = lastQuickPaidSession();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->bar(), nullptr);
    EXPECT_EQ(session->type().slug, QStringLiteral("bank_transfer"));
    // "Annuler" on the bar takes the payment back.
    for (auto *b : session->bar()->findChildren<PvButton *>())
        if (b->label() == QStringLiteral("Annuler"))
            QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return server.journalFor("DELETE", QStringLiteral("/transactions/{id}")).size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return doneCalls == 2; }));
    EXPECT_EQ(lastToast(), QStringLiteral("Régularisation annulée : F-2026-014 reste impayée."));
    EXPECT_EQ(session->bar(), nullptr);
    EXPECT_EQ(server.collection(QStringLiteral("documents")).find(invoice.id)->value("remaining", 0.0), 120.456);
}

TEST_F(QuickMarkPaidTest, RefusalsShowTheReason)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        QString toast;
    };
    const std::vector<Row> rows = {
        {"422 with a reason", StandinFault::answer(422, Json{{"message", "Facture envoyée sur Peppol"}}),
         QStringLiteral("Impossible de marquer comme payé : Facture envoyée sur Peppol. Une facture déjà « payée » sur "
                        "Peppol ne change plus de statut.")},
        {"422 without", StandinFault::answer(422, Json{{"message", " "}}),
         QStringLiteral("Impossible de marquer comme payé : une facture déjà « payée » sur Peppol ou au statut final ne "
                        "change plus de statut.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        server.addFault("POST", QStringLiteral("/document-actions/{id}/mark-paid"), row.fault);
        PvToast::discardAll();
        EXPECT_FALSE(markPaid());
        EXPECT_EQ(lastToast(), row.toast);
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/documents/{id}/transactions")).size(), 0u);
    }
    EXPECT_EQ(doneCalls, 0);
}

TEST_F(QuickMarkPaidTest, TheChangeSheetWritesOnlyARealChange)
{
    ASSERT_TRUE(markPaid());
    QuickPaidSession *session = lastQuickPaidSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->paymentId(), 1001); // the settling payment the server named
    const QDate settledOn = session->date(); // the server's day, as it wrote it
    EXPECT_TRUE(settledOn.isValid());
    EXPECT_EQ(session->type().slug, QStringLiteral("manual"));
    EXPECT_DOUBLE_EQ(session->amount(), 120.456);
    const QList<PaymentType> types = session->types();
    auto typeWith = [&](const char *slug) {
        for (const PaymentType &t : types)
            if (t.slug == QLatin1String(slug))
                return t;
        return PaymentType();
    };
    struct Row
    {
        const char *name;
        const char *slug;
        QDate date;
        size_t puts;
    };
    const std::vector<Row> rows = {{"same type, same day", "manual", settledOn, 0},
                                   {"other type", "cash", settledOn, 1},
                                   {"unchanged again", "cash", settledOn, 1},
                                   {"other day", "cash", QDate(2026, 3, 4), 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        pv::test::runTask(session->change(typeWith(row.slug), row.date));
        EXPECT_EQ(server.journalFor("PUT", QStringLiteral("/transactions/{id}")).size(), row.puts);
    }
    const Json body = Json::parse(lastOf("PUT", QStringLiteral("/transactions/{id}")).body.toStdString());
    EXPECT_EQ(body.value("date", std::string()), "2026-03-04");
    EXPECT_EQ(body.value("payment_type_id", qint64(0)), 1);
    EXPECT_EQ(lastToast(), QStringLiteral("Paiement mis à jour : Espèces, 04/03/2026."));

    // The bar leaves by itself after 6 s.
    ASSERT_NE(session->bar(), nullptr);
    clock.advance(std::chrono::milliseconds(QuickPaidSession::kBarMs));
    pv::test::FakeClock::settle();
    EXPECT_EQ(session->bar(), nullptr);
}

TEST_F(QuickMarkPaidTest, AnInvoiceWithNothingDueIsNotAsked)
{
    invoice.remaining = 0.005;
    std::optional<bool> result;
    detach(runInto(window.get(), invoice, &result, &doneCalls), QStringLiteral("test"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(lastToast(), QStringLiteral("Cette facture est déjà payée."));
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/document-actions/{id}/mark-paid")).size(), 0u);
}

} // namespace quick_mark_paid_test
