#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "support/run_task.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/accessibility/pv_announcer.h"
#include "ui/components/button.h"
#include "ui/views/table/data_table.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <vector>

namespace pv {
namespace {

// Runs under its own session bus and X server (see tests/CMakeLists.txt):
// a reader in another process walks this program's tree over AT-SPI.
class AccessibleAtSpiTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("PV_PRIVATE_DESKTOP_SESSION") != QStringLiteral("1")
            || QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the private X server and session bus of the desktop-session run";
        test::WindowTest::SetUp();
        pvEnsureAccessibility();
    }

    // Qt speaks to the bus once a screen reader shows up: the reader walks
    // the tree once, then the bridge is waited for.
    static bool bridgeUp()
    {
        (void)read();
        QElapsedTimer clock;
        clock.start();
        while (!QAccessible::isActive() && clock.elapsed() < 10000)
            QTest::qWait(50);
        return QAccessible::isActive();
    }

    // The reader's JSON, or an error text.
    static std::pair<QJsonObject, QString> read()
    {
        const QString script = QDir(qEnvironmentVariable("PV_SOURCE_DIR"))
                                   .filePath(QStringLiteral("tests/ui/accessibility/atspi_read.py"));
        if (!QFileInfo::exists(script))
            return {{}, QStringLiteral("reader not found: ") + script};
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"), {script, QString::number(QCoreApplication::applicationPid())});
        // The bridge answers on this thread's event loop: keep it turning.
        QElapsedTimer clock;
        clock.start();
        while (reader.state() != QProcess::NotRunning && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (reader.state() != QProcess::NotRunning) {
            reader.kill();
            reader.waitForFinished(2000);
            return {{}, QStringLiteral("the reader did not finish")};
        }
        const QString err = QString::fromUtf8(reader.readAllStandardError()).trimmed();
        if (reader.exitCode() == 77)
            return {{}, QStringLiteral("skip: ") + err};
        if (reader.exitCode() != 0)
            return {{}, QStringLiteral("reader failed: ") + err};
        return {QJsonDocument::fromJson(reader.readAllStandardOutput()).object(), QString()};
    }
};

TEST_F(AccessibleAtSpiTest, AScreenReaderReadsButtonNamesAndTheTablesRowCount)
{
    auto *save = new PvButton(QStringLiteral("Enregistrer"), [] {}, {}, window.get());
    save->move(20, 20);
    auto *close = new PvIconButton(PvIconData{0xE5CD}, [] {}, {.tooltip = QStringLiteral("Fermer")}, window.get());
    close->move(200, 20);
    PvDataTableOptions o;
    PvColumn c;
    c.label = QStringLiteral("Client");
    c.text = [](const QVariant &row) { return row.toString(); };
    o.columns = {c};
    for (int i = 0; i < 1000; ++i)
        o.rows << i;
    auto *table = new PvDataTable(o, window.get());
    table->setGeometry(20, 80, 800, 500);
    window->show();
    settle();
    // The bridge registers the program with the bus shortly after start.
    std::pair<QJsonObject, QString> got;
    QElapsedTimer clock;
    clock.start();
    do {
        got = read();
        if (got.second.isEmpty() || !got.second.startsWith(QStringLiteral("skip")))
            break;
        QTest::qWait(500);
    } while (clock.elapsed() < 10000);
    if (got.second.startsWith(QStringLiteral("skip")))
        GTEST_SKIP() << "the accessibility bus is not available here: " << got.second.toStdString();
    ASSERT_TRUE(got.second.isEmpty()) << got.second.toStdString();

    QStringList buttons;
    for (const auto &v : got.first.value(QStringLiteral("buttons")).toArray())
        buttons << v.toString();
    for (const QString &name : {QStringLiteral("Enregistrer"), QStringLiteral("Fermer")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(buttons.contains(name)) << buttons.join(QStringLiteral(", ")).toStdString();
    }
    const QJsonArray tables = got.first.value(QStringLiteral("tables")).toArray();
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.at(0).toObject().value(QStringLiteral("rows")).toInt(), 1000);
}

// What a screen reader would be told: the events, recorded while active.
struct Heard
{
    QObject *object;
    QAccessible::Event type;
};
std::vector<Heard> &heardEvents()
{
    static std::vector<Heard> events;
    return events;
}

// Needs a live accessibility bridge (none on the offscreen platform).
TEST_F(AccessibleAtSpiTest, ScreenReadersHearOfAlertsAndOfRenamesAfterALanguageChange)
{
    auto *save = new PvButton(QStringLiteral("Enregistrer"), [] {}, {}, window.get());
    save->show();
    settle();
    if (!bridgeUp())
        GTEST_SKIP() << "the accessibility bridge did not come up on this bus";
    heardEvents().clear();
    const QAccessible::UpdateHandler before =
        QAccessible::installUpdateHandler([](QAccessibleEvent *e) { heardEvents().push_back({e->object(), e->type()}); });
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    const auto heard = [](QObject *o, QAccessible::Event type) {
        return std::any_of(heardEvents().begin(), heardEvents().end(),
                           [&](const Heard &h) { return h.object == o && h.type == type; });
    };

    PvAnnouncer::instance().announce(QStringLiteral("Facture envoyée"), PvPoliteness::assertive, window.get());
    QWidget *region = PvAnnouncer::regionOf(window.get());
    const bool alerted = heard(region, QAccessible::Alert);
    const bool renamedRegion = heard(region, QAccessible::NameChanged);
    test::runTask(PvI18n::instance().setLanguage(QStringLiteral("nl")));
    const bool renamedButton = heard(save, QAccessible::NameChanged);
    test::runTask(PvI18n::instance().setLanguage(QStringLiteral("fr")));

    QAccessible::installUpdateHandler(before);
    QAccessible::setActive(wasActive);
    EXPECT_TRUE(alerted);
    EXPECT_TRUE(renamedRegion);
    EXPECT_TRUE(renamedButton);
}

} // namespace
} // namespace pv
