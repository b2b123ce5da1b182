#include "data/models/documents/document_summary.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_filters.h"
#include "features/documents/lists/documents_list_kpis.h"
#include "features/documents/lists/documents_list_state.h"

#include <gtest/gtest.h>

namespace pv::documents {
namespace {

DocumentSummary row(QString status, double remaining, std::optional<QDateTime> date = std::nullopt)
{
    DocumentSummary r;
    r.id = 1;
    r.status = std::move(status);
    r.remaining = remaining;
    r.total = 100;
    r.date = std::move(date);
    r.customerId = 7;
    return r;
}

TEST(DocumentListFiltersTest, ServerPartAndLocalMatch)
{
    DocumentListFilters f;
    EXPECT_EQ(f.toQuery(DocumentTypeMeta::invoices()), Json::object());
    EXPECT_EQ(f.activeCount(), 0);

    DocumentListFilters paid = f.copyWith({.statuses = QSet<QString>{QStringLiteral("paid")}});
    EXPECT_EQ(paid.serverStatus(), QStringLiteral("paid"));
    EXPECT_TRUE(paid.matches(row(QStringLiteral("Payé"), 0), false, QStringLiteral("other")));
    EXPECT_FALSE(paid.matches(row(QStringLiteral("sent"), 10), false, QStringLiteral("sent")));
    EXPECT_FALSE(f.copyWith({.statuses = QSet<QString>{QStringLiteral("overdue")}}).serverStatus());
    EXPECT_FALSE(f.copyWith({.statuses = QSet<QString>{QStringLiteral("paid"), QStringLiteral("sent")}}).serverStatus());

    struct Case
    {
        const char *status;
        double remaining;
        bool keep;
    };
    DocumentListFilters overpaid = f.copyWith({.statuses = QSet<QString>{QStringLiteral("overpaid")}});
    for (const Case c : {Case{"paid", -0.01, true}, Case{"paid", -0.005, false}}) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(overpaid.matches(row(QString::fromLatin1(c.status), c.remaining), false, QStringLiteral("paid")),
                  c.keep);
    }

    DocumentListFilters one = f.copyWith({.partyIds = QSet<qint64>{7}});
    EXPECT_EQ(one.toQuery(DocumentTypeMeta::purchases()), (Json{{"supplier_id", 7}}));
    EXPECT_EQ(one.toQuery(DocumentTypeMeta::invoices()), (Json{{"customer_id", 7}}));
    DocumentListFilters two = f.copyWith({.partyIds = QSet<qint64>{7, 8}});
    EXPECT_EQ(two.toQuery(DocumentTypeMeta::invoices()), Json::object());
    EXPECT_TRUE(two.matches(row(QStringLiteral("sent"), 1), false, QStringLiteral("sent")));

    DocumentListFilters q1 = f.copyWith({.tvaPeriods = QSet<QString>{QStringLiteral("2025-Q1")}});
    EXPECT_TRUE(q1.matches(row(QStringLiteral("sent"), 1, QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))), false,
                           QStringLiteral("sent")));
    EXPECT_FALSE(q1.matches(row(QStringLiteral("sent"), 1, QDateTime(QDate(2025, 4, 1), QTime(0, 0))), false,
                            QStringLiteral("sent")));
    EXPECT_FALSE(q1.matches(row(QStringLiteral("sent"), 1), false, QStringLiteral("sent")));

    DocumentListFilters stripe = f.copyWith({.source = QStringLiteral("stripe")});
    EXPECT_EQ(stripe.toQuery(DocumentTypeMeta::invoices()), (Json{{"payment_provider", "stripe"}}));
    EXPECT_EQ(f.copyWith({.source = QStringLiteral("duplicates")}).toQuery(DocumentTypeMeta::invoices()),
              Json::object());

    DocumentListFilters three =
        f.copyWith({.from = std::optional<QDate>(QDate(2025, 1, 1)), .amountMax = std::optional<double>(50),
                    .validated = true});
    EXPECT_EQ(three.activeCount(), 3);
    EXPECT_EQ(three.copyWith({.from = std::optional<QDate>()}).from, std::nullopt);
    EXPECT_EQ(f.copyWith({.unsubmitted = true}).activeCount(), 0);
    EXPECT_EQ(paid.copyWith({}).statuses, paid.statuses);
    EXPECT_EQ(statusPillLabel(QStringLiteral("refused")), QStringLiteral("Refusé"));
    EXPECT_EQ(statusPillLabel(QStringLiteral("zzz")), QStringLiteral("zzz"));
}

// The key figures: cancelled documents count in the total only; what is due
// after its due date is late whatever its status says; 0.009 is nothing due.
TEST(DocumentListFiguresTest, PaidPendingAndOverdueFromTheVisibleRows)
{
    struct Row
    {
        const char *status;
        double total;
        double remaining;
        int dueInDays;
    };
    const Row rows[] = {
        {"cancelled", 100, 100, -10}, // total only
        {"paid", 50, 0, -10},         // paid
        {"sent", 80, 80, -3},         // overdue by its date
        {"sent", 40, 40, 20},         // pending
        {"sent", 30, 0.009, -3},      // nothing due
        {"partial_paid", 20, 30, 20}, // remaining above the total: paid part 0
        {"overdue", 60, 60, 5},       // overdue by its status
    };
    DocumentsListState state(DocumentTypeMeta::invoices(), nullptr);
    qint64 id = 0;
    for (const Row &r : rows) {
        DocumentSummary s;
        s.id = ++id;
        s.status = QString::fromLatin1(r.status);
        s.total = r.total;
        s.remaining = r.remaining;
        s.dueDate = QDateTime(QDate::currentDate().addDays(r.dueInDays), QTime(12, 0));
        state._rows << s;
    }
    state._loaded = true;
    DocumentsListState::resetShopCaches();
    const DocumentListFigures f = DocumentListFigures::of(state);
    EXPECT_DOUBLE_EQ(f.ttc, 380);
    EXPECT_FALSE(f.ht.has_value()); // no amount excluding VAT known yet
    EXPECT_DOUBLE_EQ(f.paid, 50 + 29.991);
    EXPECT_EQ(f.overdueCount, 2);
    EXPECT_DOUBLE_EQ(f.overdue, 140);
    EXPECT_EQ(f.pendingCount, 2);
    EXPECT_DOUBLE_EQ(f.pending, 40 + 30);
    EXPECT_EQ(documentListKpiCount(state), 5);
    EXPECT_EQ(documentListKpiCount(DocumentsListState(DocumentTypeMeta::deliveryNotes(), nullptr)), 3);

    // The "En retard" tile's filter keeps the rows whose status says so, on
    // the device; a second tap brings every row back.
    state._toggleStatusFilter(QStringLiteral("overdue"));
    ASSERT_EQ(state._visible().size(), 1);
    EXPECT_EQ(state._visible().first()->id, 7);
    state._toggleStatusFilter(QStringLiteral("overdue"));
    EXPECT_EQ(state._visible().size(), 7);
}

} // namespace
} // namespace pv::documents
