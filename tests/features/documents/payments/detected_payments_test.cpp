#include "core/api/api_exception.h"
#include "data/repositories/bank_repository.h"
#include "core/async/detach.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/bank_payment_card.h"
#include "features/documents/payments/payment_detected_slot.h"
#include "features/documents/payments/payment_detected_store.h"
#include "ui/components/button.h"
#include "payments_fixture.h"
#include "standin_fault.h"
#include "support/fake_clock.h"

#include <QDate>

using namespace pv;
using namespace pv::documents;

namespace detected_payments_test {

class DetectedPayments : public paytest::PaymentsFixture
{
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        store().reset();
        QObject::connect(&store(), &PaymentDetectedStore::changed, &watcher, [this] { ++notifications; });
    }
    void TearDown() override
    {
        QObject::disconnect(&store(), nullptr, &watcher, nullptr);
        store().reset();
        PaymentsFixture::TearDown();
    }
    static PaymentDetectedStore &store() { return PaymentDetectedStore::instance(); }

    // The repository's scan, watched for overlapping calls.
    PaymentDetectedStore::Scanner scanner()
    {
        BankRepository *bank = repos->bank.get();
        int *running = &inFlight;
        int *most = &maxInFlight;
        return [bank, running, most](QList<qint64> ids) -> QCoro::Task<Json> {
            return [](BankRepository *b, QList<qint64> chunk, int *now, int *peak) -> QCoro::Task<Json> {
                *peak = std::max(*peak, ++*now);
                try {
                    auto scanning = b->reconScan(chunk);
                    Json answer = co_await std::move(scanning);
                    --*now;
                    co_return answer;
                } catch (...) {
                    --*now;
                    throw;
                }
            }(bank, std::move(ids), running, most);
        };
    }
    void requestAll(qint64 from, qint64 to)
    {
        for (qint64 id = from; id <= to; ++id)
            store().request(id, scanner());
    }
    std::vector<size_t> chunkSizes() const
    {
        std::vector<size_t> sizes;
        for (const auto &scan : payments->scans)
            sizes.push_back(scan.size());
        return sizes;
    }

    QObject watcher;
    int notifications = 0;
    int inFlight = 0;
    int maxInFlight = 0;
};

TEST_F(DetectedPayments, TwoHundredFiftyRowsGoOutInChunksOneAfterAnotherAndStayFresh)
{
    test::FakeClock clock;
    // Slow answers, so that chunks sent together would overlap.
    server.addFault("POST", QStringLiteral("/bank-sync/recon-scan"), StandinFault::delayed(std::chrono::milliseconds(40)));
    payments->matches[7] = 3;
    payments->details[120] = Json{{"kind", "bank"}, {"level", "high"}, {"amount", "120,00 €"}, {"date", "05/03/2026"}};
    requestAll(1, 250);
    // The requests of one pass of the event loop are one flush.
    EXPECT_TRUE(payments->scans.empty());
    ASSERT_TRUE(waitFor([&] { return notifications > 0; }, 10000));
    settle(200);
    EXPECT_EQ(chunkSizes(), (std::vector<size_t>{100, 100, 50}));
    EXPECT_EQ(maxInFlight, 1);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(payments->scans[1].front(), 101);
    EXPECT_EQ(payments->scans[2].back(), 250);
    ASSERT_TRUE(store().infoOf(7));
    EXPECT_EQ(store().infoOf(7)->count, 3);
    ASSERT_TRUE(store().infoOf(120) && store().infoOf(120)->match);
    EXPECT_EQ(store().infoOf(120)->match->amount, QStringLiteral("120,00 €"));
    ASSERT_TRUE(store().infoOf(250));
    EXPECT_TRUE(store().infoOf(250)->empty());

    struct Step
    {
        const char *name;
        int advanceSeconds;
        size_t scansAfter;
    };
    const Step steps[] = {{"at once", 0, 3}, {"60 s later", 60, 3}, {"121 s after the answer", 61, 6}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        clock.advance(std::chrono::seconds(step.advanceSeconds));
        requestAll(1, 250);
        if (step.scansAfter > 3) {
            ASSERT_TRUE(waitFor([&] { return payments->scans.size() >= step.scansAfter; }, 10000));
        }
        settle(200);
        EXPECT_EQ(payments->scans.size(), step.scansAfter);
    }
    EXPECT_EQ(maxInFlight, 1);
}

TEST_F(DetectedPayments, AskedIdsAreFilteredAndWaitingOnesAreNotAskedTwice)
{
    test::FakeClock clock;
    server.addFault("POST", QStringLiteral("/bank-sync/recon-scan"), StandinFault::delayed(std::chrono::milliseconds(80)));
    store().request(0, scanner());
    store().request(-4, scanner());
    store().request(5, scanner());
    store().request(5, scanner());
    ASSERT_TRUE(waitFor([&] { return payments->scans.size() == 1; }));
    // Asked again while its scan runs: refused.
    store().request(5, scanner());
    ASSERT_TRUE(waitFor([&] { return notifications == 1; }));
    settle(150);
    EXPECT_EQ(payments->scans, (std::vector<std::vector<qint64>>{{5}}));
    EXPECT_FALSE(store().infoOf(0));
    EXPECT_FALSE(store().infoOf(-4));
}

TEST_F(DetectedPayments, FailuresHideTheChunkAndA404StopsForGood)
{
    test::FakeClock clock;
    struct Row
    {
        const char *name;
        int status;
        bool disabled;
    };
    const Row rows[] = {{"server error", 500, false}, {"route missing", 404, true}};
    qint64 next = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        store().reset();
        payments->scans.clear();
        payments->matches[next] = 2;
        StandinFault fault = StandinFault::answer(row.status, Json{{"message", "non"}});
        fault.remaining = 1;
        server.addFault("POST", QStringLiteral("/bank-sync/recon-scan"), fault);
        const int before = notifications;
        store().request(next, scanner());
        ASSERT_TRUE(waitFor([&] { return notifications > before; }));
        ASSERT_TRUE(store().infoOf(next));
        EXPECT_TRUE(store().infoOf(next)->empty());
        EXPECT_EQ(store().disabled(), row.disabled);
        // After the fresh period, only a store that was not stopped asks again.
        clock.advance(std::chrono::seconds(121));
        store().request(next, scanner());
        store().request(next + 100, scanner());
        settle(300);
        EXPECT_EQ(payments->scans.size(), row.disabled ? 0u : 1u);
        if (!row.disabled) {
            ASSERT_TRUE(store().infoOf(next));
            EXPECT_EQ(store().infoOf(next)->count, 2);
        }
        ++next;
    }
}

TEST_F(DetectedPayments, InvalidateAndSetNotifyAndACompanySwitchEmptiesTheStore)
{
    test::FakeClock clock;
    payments->matches[9] = 1;
    store().request(9, scanner());
    ASSERT_TRUE(waitFor([&] { return notifications == 1; }));
    EXPECT_EQ(store().infoOf(9)->count, 1);
    store().invalidate(42); // nothing cached: no notification
    EXPECT_EQ(notifications, 1);
    store().set(9);
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(store().infoOf(9)->empty());
    store().invalidate(9);
    EXPECT_EQ(notifications, 3);
    EXPECT_FALSE(store().infoOf(9));
    store().request(9, scanner());
    ASSERT_TRUE(waitFor([&] { return notifications == 4; }));
    // A change of company empties the company caches.
    repos->clearCaches();
    EXPECT_FALSE(store().infoOf(9));
}

TEST_F(DetectedPayments, LinkingFromTheDialogSettlesClosesAndAsksAgain)
{
    test::FakeClock clock;
    StandinCollection &lines = server.collection(QStringLiteral("bank-transactions"));
    lines.clear();
    lines.insert(Json{{"id", 11}, {"date", "2026-02-03"}, {"amount", 120.0}, {"remaining", 120.0},
                      {"counterpart", "Atelier Dubois"}, {"bank_name", "KBC"}});
    const qint64 open = invoice(120, 120);
    const qint64 none = invoice(77, 77, "F-2026-099");
    payments->matches[open] = 1;
    payments->matches[none] = 1;

    // The slot of a row asks the store and shows its badge.
    PaymentDetectedSlot::Options o;
    o.documentId = open;
    o.type = &DocumentTypeMeta::invoices();
    o.asDocBadge = true;
    int reloads = 0;
    o.onChanged = [&reloads] { ++reloads; };
    auto *slot = new PaymentDetectedSlot(o, window.get());
    ASSERT_TRUE(waitFor([&] { return slot->isVisibleTo(window.get()); }));
    EXPECT_EQ(slot->labelText(), QStringLiteral("Paiement détecté"));

    std::optional<bool> changed;
    auto run = [](QWidget *w, qint64 id, std::optional<bool> *out) -> QCoro::Task<void> {
        auto showing = showPaymentDetectedSheet(w, id, PaymentDetectedStore::instance(), DocumentTypeMeta::invoices());
        *out = co_await std::move(showing);
    };
    detach(run(window.get(), open, &changed), QStringLiteral("test detected dialog"));
    BankPaymentCard *card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = window->findChild<BankPaymentCard *>(QStringLiteral("bankPaymentCard"));
        return card && !card->loading();
    }));
    EXPECT_EQ(card->statusText(), QStringLiteral("Paiement détecté"));
    click(window->findChild<QWidget *>(QStringLiteral("bankCardLinkButton")));
    ASSERT_TRUE(waitFor([&] { return card->data() && !card->busy() && card->statusText() == QStringLiteral("Payé"); }));
    const auto posted = server.journalFor("POST", QStringLiteral("/documents/{id}/bank-link"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(Json::parse(posted[0].body.toStdString()), (Json{{"tx_id", 11}, {"amount", 120.0}}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Paiement lié")));
    EXPECT_FALSE(changed.has_value());
    clock.advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(waitFor([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    // Invalidated: the row's slot asks again at once.
    auto scansOf = [&](qint64 id) {
        return std::count_if(payments->scans.begin(), payments->scans.end(),
                             [id](const auto &scan) { return std::find(scan.begin(), scan.end(), id) != scan.end(); });
    };
    ASSERT_TRUE(waitFor([&] { return scansOf(open) == 2; }));

    // A document without any candidate makes its detection disappear.
    changed.reset();
    store().request(none, scanner());
    ASSERT_TRUE(waitFor([&] { return store().infoOf(none) && store().infoOf(none)->count == 1; }));
    detach(run(window.get(), none, &changed), QStringLiteral("test detected dialog"));
    ASSERT_TRUE(waitFor([&] { return store().infoOf(none) && store().infoOf(none)->empty(); }));
}

TEST(DetectedPaymentsCard, BrandColours)
{
    const QColor fallback = QColor::fromRgb(0xFF475569);
    const std::pair<const char *, QRgb> rows[] = {
        {"#1a1f71", 0xFF1A1F71}, {" 1A1F71 ", 0xFF1A1F71}, {"#1a1f7", 0xFF475569}, {"#1a1f7z", 0xFF475569}, {"", 0xFF475569}};
    for (const auto &[text, rgb] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BankPaymentCard::hexColor(QString::fromUtf8(text), fallback).rgba(), rgb);
    }
}

TEST(DetectedPaymentsParsing, ReconScanAnswersAndTexts)
{
    const Json answer = Json::parse(R"({
        "matches": {"1": 3, "2": "2", "3": 2, "4": 1, "5": 1, "6": 0, "x": 9, "7": true},
        "card_matches": {"3": 2, "4": 0},
        "details": {
            "4": {"kind": "bank", "level": "high", "certain": true, "auto": true, "confidence": 97,
                  "reasons": ["Montant exact", 12], "amount": "120,00 €", "date": "05/03/2026",
                  "bank": "KBC", "counterpart": "Atelier Dubois", "tx_id": "88"},
            "5": {"kind": "group", "group": [{"id": 1, "number": "F1"}, {"id": "2"}, {"number": "no id"}, 4]},
            "6": {"kind": "", "level": "low"},
            "8": {"kind": "card", "level": "medium", "confidence": "41", "amount": "9,99 €", "date": "5/3/26"}
        }})");
    const auto parsed = parseReconScan(answer, {1, 2, 3, 4, 5, 6, 7, 8, 99});
    ASSERT_EQ(parsed.size(), 9u);
    struct Row
    {
        qint64 id;
        qint64 count;
        qint64 card;
        bool hasMatch;
        bool cardIcon;
        bool strongTone;
        const char *label;
    };
    const Row rows[] = {
        {1, 3, 0, false, false, true, "Paiement détecté (3)"},
        {2, 2, 0, false, false, true, "Paiement détecté (2)"},
        {3, 2, 2, false, true, true, "Paiement détecté (2)"},
        {4, 1, 0, true, false, true, "Correspondance certaine"},
        {5, 1, 0, true, false, false, "Paiement groupé · 2 documents"},
        {6, 0, 0, false, false, true, "Paiement détecté"},
        {7, 0, 0, false, false, true, "Paiement détecté"},
        {8, 0, 0, true, true, false, "Paiement trouvé"},
        {99, 0, 0, false, false, true, "Paiement détecté"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        const PaymentDetectedInfo &info = parsed.at(row.id);
        EXPECT_EQ(info.count, row.count);
        EXPECT_EQ(info.cardCount, row.card);
        EXPECT_EQ(info.match.has_value(), row.hasMatch);
        EXPECT_EQ(info.usesCardIcon(), row.cardIcon);
        EXPECT_EQ(info.strongTone(), row.strongTone);
        EXPECT_EQ(paymentMatchLabel(info), QString::fromUtf8(row.label));
    }
    EXPECT_TRUE(parsed.at(6).empty());
    const PaymentMatch &certain = *parsed.at(4).match;
    EXPECT_EQ(certain.txId, 88);
    EXPECT_EQ(certain.reasons, (QStringList{QStringLiteral("Montant exact"), QStringLiteral("12")}));
    EXPECT_EQ(paymentMatchTooltip(parsed.at(4)).split(u'\n'),
              (QStringList{QStringLiteral("Correspondance certaine : 120,00 € · 05/03/2026 · KBC · Atelier Dubois"),
                           QStringLiteral("Confiance 97 % · Montant exact, 12"),
                           QString::fromUtf8("Correspondance certaine (communication structurée et montant exacts) : liée "
                                             "automatiquement à la prochaine synchronisation, car la liaison automatique "
                                             "est activée.")}));
    EXPECT_EQ(paymentMatchTooltip(parsed.at(8)).split(u'\n').last(),
              QString::fromUtf8("À vérifier : cliquez pour voir le détail avant de lier."));
    EXPECT_TRUE(paymentMatchTooltip(parsed.at(3)).contains(QStringLiteral("relevé de carte")));
    EXPECT_TRUE(paymentMatchTooltip(parsed.at(2)).contains(QStringLiteral("transaction bancaire")));
    EXPECT_EQ(parsed.at(5).match->group.size(), 2);

    struct DateRow
    {
        const char *date;
        int year;
        const char *shown;
    };
    const DateRow dates[] = {{"05/03/2026", 2026, "05/03"}, {"05/03/2026", 2027, "05/03/26"}, {"5/3/26", 2026, "5/3/26"}};
    for (const DateRow &d : dates) {
        SCOPED_TRACE(d.date);
        PaymentMatch m;
        m.date = QString::fromUtf8(d.date);
        EXPECT_EQ(m.shortDate(d.year), QString::fromUtf8(d.shown));
    }
}

} // namespace detected_payments_test
