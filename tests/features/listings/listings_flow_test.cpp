#include "features/listings/listing_detail_controller.h"
#include "features/listings/listing_detail_page.h"
#include "features/listings/listings_page.h"
#include "features/listings/listings_page_controller.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/views/table/data_table.h"
#include "listings_fixture.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::listings;
using namespace pv::test;

namespace listings_flow_test {

using ListingsFlowTest = ListingsFixture;

// Generate, open, export the XML through the save dialog, find the export in
// the history, mark filed with a reference, then remove the mark.
TEST_F(ListingsFlowTest, GenerateExportHistoryFileAndUnfile)
{
    QWidget screen;
    const ListingDetail generated = run(api->generate(2023, ListingType::national));
    ASSERT_TRUE(generated.listing.id.has_value());
    EXPECT_EQ(bodyOf(last()), R"({"year":2023,"type":"national"})");
    const qint64 id = *generated.listing.id;

    ListingDetailController detail(*api, id, &screen);
    run(detail.load());
    ASSERT_TRUE(detail.detail().has_value());
    EXPECT_EQ(detail.title(), QStringLiteral("Listing clients TVA 2023"));
    EXPECT_TRUE(detail.statusLine().endsWith(QStringLiteral("À déposer avant le 31/03/2024")));
    const qsizetype before = run(api->history(id)).size();

    EXPECT_TRUE(run(detail.exportXml()));
    ASSERT_EQ(asked, QStringList{QStringLiteral("listing-clients-tva-2023.xml")});
    const QString saved = folder.filePath(asked.first());
    ASSERT_TRUE(QFile::exists(saved));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), saved});
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Garage Lambert &amp; Fils SRL"));

    const QList<ListingExport> history = run(api->history(id));
    ASSERT_EQ(history.size(), before + 1);
    EXPECT_EQ(history.last().filename, QStringLiteral("listing-clients-tva-2023.xml"));
    EXPECT_EQ(detail.detail()->listing.status, ListingStatus::exported) << "the page reloads after the export";

    EXPECT_TRUE(run(detail.markFiled(QStringLiteral("  ACK-2024-0042  "))));
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/listings/{id}/mark-filed")).back()), R"({"reference":"ACK-2024-0042"})");
    EXPECT_EQ(detail.detail()->listing.status, ListingStatus::filed);
    EXPECT_EQ(detail.detail()->listing.filedReference, std::optional<QString>(QStringLiteral("ACK-2024-0042")));
    EXPECT_FALSE(detail.statusLine().contains(QStringLiteral("À déposer")));

    EXPECT_TRUE(run(detail.unmarkFiled()));
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/listings/{id}/unmark-filed")).back()), "{}");
    EXPECT_EQ(detail.detail()->listing.status, ListingStatus::exported);
    EXPECT_FALSE(detail.detail()->listing.filedReference.has_value());

    run(detail.markFiled(QStringLiteral("   ")));
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/listings/{id}/mark-filed")).back()), "{}");
}

TEST_F(ListingsFlowTest, TwoQuickRefreshesRunOne)
{
    server.addFault("POST", QStringLiteral("/listings/generate"), StandinFault::delayed(std::chrono::milliseconds(120)));
    ListingDetailController detail(*api, 1);
    run(detail.load());
    auto first = detail.regenerate();
    auto second = detail.regenerate();
    EXPECT_TRUE(detail.busy());
    EXPECT_FALSE(run(std::move(second)));
    EXPECT_TRUE(run(std::move(first)));
    EXPECT_FALSE(detail.busy());
    EXPECT_EQ(count("POST", QStringLiteral("/listings/generate")), 1u);
}

TEST_F(ListingsFlowTest, ACancelledSaveStillReloadsAndAFailedLoadShowsTheError)
{
    cancelSave = true;
    ListingDetailController detail(*api, 1);
    run(detail.load());
    const size_t loads = count("GET", QStringLiteral("/listings/{id}"));
    EXPECT_TRUE(run(detail.exportIntracom()));
    EXPECT_EQ(asked, QStringList{QStringLiteral("releve-intracom-2024.xml")});
    EXPECT_EQ(count("GET", QStringLiteral("/listings/{id}")), loads + 1);

    server.addFault("GET", QStringLiteral("/listings/{id}"), StandinFault::answer(500, Json{{"message", "panne"}}));
    run(detail.load());
    EXPECT_EQ(detail.error(), std::optional<QString>(QStringLiteral("Impossible de charger ce listing.")));
}

// A listing the server announces without id is generated, then opened.
TEST_F(ListingsFlowTest, ASummaryWithoutIdGeneratesInsteadOfOpening)
{
    QStringList went;
    ListingsPage page(*client, [&went](const QString &location) { went.append(location); }, 2026);
    QTRY_VERIFY(!page.controller().loading());
    const QList<ListingSummary> items = page.controller().index()->items;
    const auto announced = std::find_if(items.begin(), items.end(), [](const ListingSummary &s) { return !s.id; });
    ASSERT_NE(announced, items.end());
    const auto existing = std::find_if(items.begin(), items.end(), [](const ListingSummary &s) { return s.id.has_value(); });
    ASSERT_NE(existing, items.end());

    page.open(*existing);
    EXPECT_EQ(went, QStringList{QStringLiteral("/listings/") + QString::number(*existing->id)});
    EXPECT_EQ(count("POST", QStringLiteral("/listings/generate")), 0u);

    page.open(*announced);
    EXPECT_TRUE(page.controller().busyKey().has_value());
    page.open(*existing); // ignored while a generation runs
    QTRY_VERIFY(!page.controller().busyKey().has_value());
    EXPECT_EQ(count("POST", QStringLiteral("/listings/generate")), 1u);
    EXPECT_EQ(bodyOf(last().method == "POST" ? last() : server.journalFor("POST", QStringLiteral("/listings/generate")).back()),
              R"({"year":2025,"type":"national"})");
    ASSERT_EQ(went.size(), 2);
    EXPECT_TRUE(went.last().startsWith(QStringLiteral("/listings/")));
    EXPECT_NE(went.last(), went.first());
}

TEST_F(ListingsFlowTest, SearchAndFiltersPickListings)
{
    ListingsPageController page(*api);
    run(page.load());
    run(api->markFiled(1, QStringLiteral("ACK-77")));
    run(page.load());
    struct Row
    {
        const char *name;
        QString query;
        QMap<QString, QSet<QString>> filters;
        int visible;
    };
    const Row rows[] = {
        {"all", {}, {}, 3},
        {"year", QStringLiteral("2024"), {}, 2},
        {"filed label any case", QStringLiteral("DÉPOSÉ"), {}, 1},
        {"part of a reference", QStringLiteral("ack-7"), {}, 1},
        {"filed intracom", {}, {{QStringLiteral("status"), {QStringLiteral("filed")}}, {QStringLiteral("type"), {QStringLiteral("intracom")}}}, 0},
        {"emptied section shows all", {}, {{QStringLiteral("type"), {}}}, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        page.setQuery(row.query);
        page.setFilters(row.filters);
        EXPECT_EQ(page.visible().size(), row.visible);
    }
    page.setQuery({});
    page.setFilters({});
    const QList<ListingGroup> groups = page.groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].year, 2025);
    EXPECT_EQ(groups[1].year, 2024);
    EXPECT_TRUE(groups[1].hasNational);
}

QStringList labelsIn(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// On a phone a listing shows its clients as rows under tabs and a search,
// with the less frequent actions in the "more" menu; a wide window goes back
// to the table and the row of buttons.
TEST_F(ListingsFlowTest, PhoneLayoutListsClientsAsRowsAndKeepsActionsInTheMenu)
{
    PvMotion::setReduced(true);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *detail = new ListingDetailPage(*client, 1);
    layout->addWidget(detail);
    window.resize(390, 844);
    window.show();
    QTRY_VERIFY(detail->controller().detail().has_value());
    QTest::qWait(30);
    const ListingDetail &held = *detail->controller().detail();
    ASSERT_GE(held.lines.size(), 2);
    EXPECT_NE(detail->findChild<QWidget *>(QStringLiteral("listing-more")), nullptr);
    EXPECT_EQ(detail->findChild<QWidget *>(QStringLiteral("listing-filed")), nullptr);
    EXPECT_EQ(detail->findChild<PvDataTable *>(), nullptr);
    const auto rowsShown = [detail] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *rows = detail->findChild<QWidget *>(QStringLiteral("listing-phone-rows"));
        return rows ? int(rows->findChildren<QWidget *>(QStringLiteral("listing-phone-row")).size()
                          + rows->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^listing-line-"))).size())
                    : -1;
    };
    const struct
    {
        const char *name;
        ListingTab tab;
        const char *query;
        int rows;
    } rows[] = {
        {"included", ListingTab::included, "", int(held.lines.size())},
        {"excluded", ListingTab::excluded, "", int(held.excluded.size())},
        {"one name", ListingTab::included, "Peeters", 1},
        {"nothing", ListingTab::included, "zzz-none", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        detail->controller().setTab(row.tab);
        detail->controller().setQuery(QString::fromLatin1(row.query));
        QCoreApplication::processEvents();
        EXPECT_EQ(rowsShown(), row.rows);
        EXPECT_EQ(labelsIn(detail).contains(QStringLiteral("Aucun résultat")), row.rows == 0);
    }
    detail->controller().setQuery(QString());

    auto *more = detail->findChild<QWidget *>(QStringLiteral("listing-more"));
    ASSERT_NE(more, nullptr);
    auto *button = more->findChild<QAbstractButton *>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QTest::qWait(30);
    PvOverlayEntry *menu = PvOverlayHost::of(&window)->top();
    ASSERT_NE(menu, nullptr);
    QStringList menuTexts;
    for (QWidget *row : menu->findChildren<QWidget *>())
        if (!row->accessibleName().isEmpty())
            menuTexts << row->accessibleName();
    const bool national = held.listing.type == ListingType::national;
    for (const QString &expected : {QStringLiteral("Actualiser le listing"), QStringLiteral("Historique des exports"),
                                    held.listing.status == ListingStatus::filed ? QStringLiteral("Annuler le dépôt")
                                                                                : QStringLiteral("Marquer comme déposé")}) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_TRUE(menuTexts.contains(expected));
    }
    EXPECT_EQ(menuTexts.contains(QStringLiteral("Export Intracom ") + QString::number(held.listing.year)), national);
    menu->pop();
    QTest::qWait(30);

    window.resize(1280, 800);
    QTRY_VERIFY(detail->findChild<QWidget *>(QStringLiteral("listing-filed")) != nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(detail->findChild<QWidget *>(QStringLiteral("listing-more")), nullptr);
    EXPECT_NE(detail->findChild<PvDataTable *>(), nullptr);
}

// The listings page and a listing's page, light and dark, wide and narrow,
// as PNG files beside the test executable (gallery_listings/).
TEST_F(ListingsFlowTest, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_listings");
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            const auto paint = [&](QWidget &page) {
                page.setAutoFillBackground(true);
                QPalette pal = page.palette();
                pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
                page.setPalette(pal);
                page.resize(size);
                page.show();
            };
            ListingsPage list(*client, {}, 2026);
            paint(list);
            QTRY_VERIFY(!list.controller().loading());
            QTest::qWait(60);
            EXPECT_TRUE(list.grab().save(QDir(dir).filePath(QStringLiteral("listings_page") + suffix + QStringLiteral(".png"))));
            ListingDetailPage detail(*client, 1);
            paint(detail);
            QTRY_VERIFY(detail.controller().detail().has_value());
            QTest::qWait(60);
            EXPECT_TRUE(detail.grab().save(QDir(dir).filePath(QStringLiteral("listing_detail") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace listings_flow_test
