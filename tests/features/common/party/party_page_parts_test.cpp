#include "core/async/detach.h"
#include "features/common/party/page/party_page_parts.h"
#include "features/common/party/page/two_column.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace party_page_parts_test {

TEST(PartySeries, BarsNeverGoBelowTheBaseLine)
{
    struct Row
    {
        double amount;
        double max;
        qreal height;
    };
    for (const Row &r : std::vector<Row>{{100, 100, 124}, {50, 100, 64}, {0, 100, 4}, {0, 0, 4}, {-20, 0, 4},
                                          {-500, 100, 0}, {-1, 100, 2.8}, {std::nan(""), 100, 4}}) {
        SCOPED_TRACE(r.amount);
        EXPECT_NEAR(partySeriesBarHeight(r.amount, r.max), r.height, 1e-9);
    }
}

TEST(PartySeries, MonthsInTextOrderAcrossTheYearEnd)
{
    QMap<QString, double> series{{QStringLiteral("2025-01"), 300}, {QStringLiteral("2024-11"), 120},
                                 {QStringLiteral("2024-12"), 0}, {QStringLiteral("2024-09"), 80}, {QStringLiteral("2024-10"), 50}};
    PartySeriesCard card(series, QStringLiteral("Chiffre d'affaires par mois"));
    card.resize(600, 400);
    card.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(card.keys(), (QStringList{"2024-09", "2024-10", "2024-11", "2024-12", "2025-01"}));
    const QRectF chart = card.chartRect();
    ASSERT_FALSE(chart.isEmpty());
    const qreal slot = chart.width() / 5;
    struct Hit
    {
        qreal x;
        int month;
    };
    for (const Hit &h : {Hit{chart.left() + 1, 0}, Hit{chart.left() + slot * 3.5, 3}, Hit{chart.right() - 1, 4},
                         Hit{chart.left() - 5, -1}}) {
        SCOPED_TRACE(h.x);
        EXPECT_EQ(card.monthAt(h.x), h.month);
    }
    EXPECT_EQ(card.tipOf(4), QStringLiteral("janv. 2025 : 300,00") + QChar(0x00A0) + QStringLiteral("€"));
    PartySeriesCard empty({}, QStringLiteral("Achats par mois"));
    EXPECT_TRUE(empty.chartRect().isEmpty());
    EXPECT_EQ(empty.monthAt(10), -1);
}

TEST(PartyDocuments, RowsAndTypeLabels)
{
    const PartyDocumentRow d = PartyDocumentRow::fromJson(
        Json{{"id", 7}, {"document_number", "F-2025-007"}, {"date", "2025-03-05T10:00:00Z"}, {"due_date", "2025-04-04"},
             {"total", "121,00"}, {"remaining", 21.5}, {"status", "overdue"}, {"type_name", "Credit_Note"},
             {"download_url", "https://files.example.be/f7.pdf"}});
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.date, QDate(2025, 3, 5));
    EXPECT_EQ(d.dueDate, QDate(2025, 4, 4));
    EXPECT_DOUBLE_EQ(d.total, 121.0);
    EXPECT_EQ(d.url, QStringLiteral("https://files.example.be/f7.pdf"));
    struct Row
    {
        const char *name;
        const char *label;
    };
    for (const Row &r : {Row{"Invoice", "Facture"}, Row{"estimate", "Devis"}, Row{"QUOTE", "Devis"},
                         Row{"Credit_Note", "Note de crédit"}, Row{"credit note", "Note de crédit"}, Row{"purchase", "Achat"},
                         Row{"order", "Commande"}, Row{"delivery", "delivery"}, Row{"", ""}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(partyDocumentTypeLabel(QString::fromUtf8(r.name)), QString::fromUtf8(r.label));
    }
}

TEST(PartyShowHeader, ContactLinksAreBuiltHereAndOnlyPlainOnes)
{
    struct Row
    {
        const char *scheme;
        std::optional<QString> value;
        std::optional<QString> link;
    };
    const std::vector<Row> rows = {
        {"mailto", QStringLiteral(" an@example.be "), QStringLiteral("mailto:an@example.be")},
        {"mailto", QStringLiteral("an@example.be?bcc=x@evil.example"), std::nullopt},
        {"mailto", QStringLiteral("a@b.be, c@d.be"), std::nullopt},
        {"mailto", QStringLiteral("   "), std::nullopt},
        {"mailto", std::nullopt, std::nullopt},
        {"tel", QStringLiteral("+32 (0)471 12.34.56"), QStringLiteral("tel:+320471123456")},
        {"tel", QStringLiteral("abc"), std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.scheme) + " " + r.value.value_or(QStringLiteral("none")).toStdString());
        EXPECT_EQ(partyContactLink(QString::fromLatin1(r.scheme), r.value), r.link);
    }
}

QCoro::Task<std::optional<EnterpriseStatus>> slowVerify(int *calls, std::optional<EnterpriseStatus> answer)
{
    ++*calls;
    co_await Clock::instance().sleep(std::chrono::milliseconds(500));
    co_return answer;
}

TEST(PartyShowHeader, BadgesAndOneRefreshAtATime)
{
    pv::test::FakeClock clock;
    PartyShowHeaderOptions bare;
    bare.name = QStringLiteral("Solo");
    PartyShowHeader plain(bare);
    EXPECT_EQ(plain.badgeTexts(), QStringList{QStringLiteral("Actif")});
    EXPECT_FALSE(plain.hasVerdictChip());
    EXPECT_TRUE(plain.links().isEmpty());
    bare.archived = true;
    EXPECT_EQ(PartyShowHeader(bare).badgeTexts(), QStringList{QStringLiteral("Archivé")});

    int calls = 0;
    EnterpriseStatus fresh;
    fresh.activityStatus = QStringLiteral("active");
    std::optional<EnterpriseStatus> next = fresh;
    PartyShowHeaderOptions o;
    o.name = QStringLiteral("Zuriru");
    o.code = QStringLiteral("C001");
    o.peppolIdentity = QStringLiteral("0208:0123456789");
    o.companyNumber = QStringLiteral("BE0123456789");
    o.email = QStringLiteral("info@zuriru.be");
    o.verify = [&calls, &next](bool) { return slowVerify(&calls, next); };
    PartyShowHeader header(o);
    EXPECT_EQ(header.badgeTexts(), (QStringList{"C001", "Actif", "Peppol 0208:0123456789", "BE0123456789"}));
    EXPECT_TRUE(header.hasVerdictChip());
    EXPECT_EQ(header.links(), QStringList{QStringLiteral("mailto:info@zuriru.be")});
    detach(header.refresh(), QStringLiteral("test"));
    detach(header.refresh(), QStringLiteral("test"));
    EXPECT_TRUE(header.refreshing());
    EXPECT_EQ(calls, 1);
    clock.advance(std::chrono::milliseconds(500));
    pv::test::FakeClock::settle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(header.refreshing());
    EXPECT_EQ(header.verdictVersion(), 1);
    // An answer of nothing keeps the status and the version.
    next.reset();
    detach(header.refresh(), QStringLiteral("test"));
    clock.advance(std::chrono::milliseconds(500));
    pv::test::FakeClock::settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(header.verdictVersion(), 1);
}

// The party page parts (header, documents table, series card), light and dark,
// wide and narrow, as PNG files beside the test executable (gallery_partykit/).
TEST(PartyPageGallery, HeaderDocumentsAndSeries)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    QList<PartyDocumentRow> docs;
    const Json rows[] = {
        Json{{"id", 1}, {"document_number", "F-2025-031"}, {"date", "2025-01-12"}, {"due_date", "2025-02-11"}, {"total", 1452.0},
             {"remaining", 1452.0}, {"status", "overdue"}, {"type_name", "invoice"}, {"share_url", "https://x.example/1"}},
        Json{{"id", 2}, {"document_number", "F-2024-288"}, {"date", "2024-12-03"}, {"due_date", "2025-01-02"}, {"total", 605.0},
             {"remaining", 0}, {"status", "paid"}, {"type_name", "invoice"}},
        Json{{"id", 3}, {"document_number", "D-2024-102"}, {"date", "2024-11-20"}, {"total", 2299.5}, {"remaining", 0},
             {"status", "accepted"}, {"type_name", "estimate"}},
        Json{{"id", 4}, {"document_number", "NC-2024-009"}, {"date", "2024-10-02"}, {"total", -120.0}, {"remaining", 0},
             {"status", "sent"}, {"type_name", "credit_note"}}};
    for (const Json &r : rows)
        docs.append(PartyDocumentRow::fromJson(r));
    const QMap<QString, double> series{{"2024-08", 820}, {"2024-09", 1320}, {"2024-10", -120}, {"2024-11", 2299.5},
                                       {"2024-12", 605}, {"2025-01", 1452}};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("wide"), QSize(1280, 800)},
                                                                               {QStringLiteral("narrow"), QSize(390, 844)}}) {
            QScrollArea page;
            page.setWidgetResizable(true);
            page.resize(size);
            auto *body = new QWidget;
            body->setAutoFillBackground(true);
            QPalette pal = body->palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            body->setPalette(pal);
            auto *col = new QVBoxLayout(body);
            col->setContentsMargins(16, 16, 16, 16);
            col->setSpacing(16);
            PartyShowHeaderOptions h;
            h.name = QStringLiteral("Zuriru SPRL");
            h.code = QStringLiteral("C001");
            h.peppolIdentity = QStringLiteral("0208:0123456789");
            h.companyNumber = QStringLiteral("BE0123.456.789");
            h.countryCode = QStringLiteral("BE");
            h.countryName = QStringLiteral("Belgique");
            h.email = QStringLiteral("info@zuriru.be");
            h.phone = QStringLiteral("+32 471 12 34 56");
            EnterpriseStatus st;
            st.activityStatus = QStringLiteral("active");
            st.viesValid = true;
            st.peppolRegistered = true;
            st.checkedAt = QDateTime(QDate(2025, 1, 14), QTime(9, 30));
            h.status = st;
            h.verify = [](bool) -> QCoro::Task<std::optional<EnterpriseStatus>> { co_return std::nullopt; };
            PvButtonOptions edit;
            edit.variant = PvButtonVariant::secondary;
            edit.icon = PvIconData{0xE3C9};
            h.actions = {new PvButton(QStringLiteral("Modifier"), [] {}, edit)};
            col->addWidget(new PartyShowHeader(h));
            auto *table = partyDocumentsTable({docs, false, {}, {}, {}});
            table->setMinimumHeight(260);
            col->addWidget(table);
            col->addWidget(new PartySeriesCard(series, QStringLiteral("Chiffre d'affaires par mois")));
            col->addStretch(1);
            page.setWidget(body);
            page.show();
            QCoreApplication::processEvents();
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("party_page") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace party_page_parts_test


namespace party_page_parts_test {

TEST(TwoColumn, SideBySideFromTheBreakpoint)
{
    struct Row
    {
        int width;
        bool side;
        int right; // width of the right side when side by side
    };
    for (const Row &r : std::vector<Row>{{1024, true, 333}, {1023, false, 0}, {1600, true, 525}, {390, false, 0}}) {
        SCOPED_TRACE(r.width);
        TwoColumn columns({new QWidget}, {new QWidget});
        columns.resize(r.width, 400);
        columns.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(columns.sideBySide(), r.side);
        if (r.side) {
            EXPECT_EQ(columns.rightSide()->width(), r.right);
            EXPECT_EQ(columns.leftSide()->width(), r.width - 24 - r.right);
        } else {
            EXPECT_EQ(columns.rightSide()->width(), r.width);
            EXPECT_LT(columns.leftSide()->y(), columns.rightSide()->y());
        }
    }
}

} // namespace party_page_parts_test
