#include "core/codecs/xlsx_writer.h"
#include "data/repositories/repositories.h"
#include "features/common/party/import/party_import_body.h"
#include "features/common/party/import/party_import_modal.h"
#include "features/common/party/import/party_import_page.h"
#include "platform/files/fake_file_picker.h"
#include "support/signed_in_session.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using namespace std::chrono_literals;
using pv::test::processEvents;
using pv::test::runTask;

namespace party_import_screens_test {

QByteArray customersWorkbook()
{
    codecs::XlsxSheet sheet;
    sheet.headers = {QStringLiteral("Prénom"), QStringLiteral("Nom"), QStringLiteral("Entreprise"), QStringLiteral("N° TVA"),
                     QStringLiteral("Email"), QStringLiteral("Fax"), QStringLiteral("Remarque"), QStringLiteral("Statut")};
    const char *rows[][8] = {
        {"", "", "Garage Martin", "BE0111222333", "martin@garage.be", "", "client fidèle", "Actif"},
        {"Anne", "Dubois", "", "", "anne@dubois.be", "", "", "Actif"},
        {"", "", "Archivée SRL", "", "b@x.be", "", "", "Archivé"},
        {"", "", "Refusée", "", "c@x.be", "", "", ""},
        {"", "", "", "", "pas-un-mail", "", "", ""},
        {"", "", "Lente SPRL", "", "lente@x.be", "", "", ""},
        {"", "", "Coupée", "", "coupee@x.be", "", "", ""},
        {"", "", "Garage Martin", "BE0111222333", "", "", "", ""},
    };
    for (const auto &r : rows) {
        std::vector<codecs::XlsxCell> cells;
        for (const char *v : r)
            cells.emplace_back(QString::fromUtf8(v));
        sheet.rows.push_back(std::move(cells));
    }
    return codecs::buildXlsx(sheet);
}

bool waitUntil(const std::function<bool()> &condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }

class PartyImportWizardScreens : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        repositories = std::make_unique<Repositories>(*client);
        server.collection(QStringLiteral("countries")).insert(Json{{"id", 21}, {"name", "Belgique"}, {"code", "BE"}});
        existing = server.collection(QStringLiteral("customers")).create(Json{{"company", "Garage Martin"}, {"company_identification", "BE0111222333"}});
        file = dir.filePath(QStringLiteral("clients.xlsx"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(customersWorkbook());
        out.close();
        server.addFault("POST", QStringLiteral("/customers"),
                        StandinFault::answer(422, Json{{"message", "Numéro d'entreprise refusé"}}).whenBody("company", "Refusée"));
        server.addFault("POST", QStringLiteral("/customers"), StandinFault::dropped().whenBody("company", "Coupée"));
    }
    void TearDown() override
    {
        window.reset();
        pvSetSaveDialog(nullptr);
        PvThemeHost::instance().apply(false);
        repositories.reset();
        SignedInFixture::TearDown();
    }

    // Opens the wizard in a window of `size` with the caller's list holding
    // nothing (a filtered list): the wizard loads the whole list itself.
    QCoro::Task<bool> open(QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        window->show();
        processEvents();
        PartyImportModalOptions options;
        options.picker = &picker;
        options.listMayBeFiltered = true;
        auto task = showPartyImportModal(window.get(), PartyKind::customer, *repositories, options);
        processEvents();
        body = window->findChild<PartyImportBody *>();
        return task;
    }

    void shoot(const QString &step)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_party_import");
        QDir().mkpath(folder);
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            processEvents();
            const QString file = QStringLiteral("%1/party_import_%2_%3_%4x%5.png")
                                     .arg(folder, step, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(window->width())
                                     .arg(window->height());
            EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        }
        PvThemeHost::instance().apply(false);
        processEvents();
    }

    template<typename W>
    W *child(const char *name) const
    {
        return body ? body->findChild<W *>(QString::fromLatin1(name)) : nullptr;
    }
    void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        processEvents();
    }

    std::unique_ptr<Repositories> repositories;
    std::unique_ptr<QWidget> window;
    QPointer<PartyImportBody> body;
    FakeFilePicker picker;
    Json existing;
    QString file;
};

} // namespace party_import_screens_test

using namespace party_import_screens_test;

// The wizard from file to report, through its screens: the picker is the
// platform's (faked), the writes go one at a time to the stand-in, a slow
// row shows the running step (which cannot be closed), a refused and a
// dropped row are reported while the run goes on, and the report is saved.
TEST_F(PartyImportWizardScreens, WalksEveryStepWritesInFileOrderAndSavesTheReport)
{
    server.addFault("POST", QStringLiteral("/customers"), StandinFault::delayed(2500ms).whenBody("company", "Lente SPRL"));
    auto closed = open(QSize(1280, 800));
    ASSERT_NE(body, nullptr);
    shoot(QStringLiteral("1_select"));

    // A cancelled dialog changes nothing; a refused type shows the picker's
    // message; the spreadsheet is then taken.
    picker.answers = {std::nullopt, dir.filePath(QStringLiteral("liste.pdf")), file};
    click(child<QWidget>("pv-import-file-zone"));
    EXPECT_FALSE(body->run().fileName().has_value());
    click(child<QWidget>("pv-import-file-zone"));
    ASSERT_TRUE(waitUntil([&] { return body->run().error().has_value(); }));
    EXPECT_EQ(*body->run().error(), QStringLiteral("Formats acceptés : .xlsx, .csv"));
    shoot(QStringLiteral("1_select_error"));
    click(child<QWidget>("pv-import-file-zone"));
    ASSERT_TRUE(waitUntil([&] { return body->run().fileName().has_value(); }));
    EXPECT_EQ(*body->run().fileName(), QStringLiteral("clients.xlsx"));
    ASSERT_EQ(picker.requests.size(), 3);
    EXPECT_EQ(picker.requests[0].label, QStringLiteral("Excel / CSV"));
    EXPECT_EQ(picker.requests[0].extensions, (QStringList{"csv", "xlsx", "xls", "txt"}));
    EXPECT_EQ(picker.requests[0].systemTypes.size(), 4);
    shoot(QStringLiteral("1_select_file"));

    click(child<QWidget>("pv-import-analyze"));
    ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::preview; }))
        << body->run().error().value_or(QString()).toStdString();
    // The caller handed no party over: the existing one was found all the same.
    const ImportPlan &plan = *body->run().plan();
    EXPECT_EQ(plan.count(ImportAction::update), 1);
    EXPECT_EQ(plan.count(ImportAction::create), 5);
    EXPECT_EQ(plan.count(ImportAction::error), 1);
    EXPECT_EQ(plan.count(ImportAction::skip), 1);
    EXPECT_EQ(plan.unrecognisedHeadings, QStringList{QStringLiteral("Remarque")});
    EXPECT_EQ(plan.unsupportedHeadings, QStringList{QStringLiteral("Fax")});
    shoot(QStringLiteral("2_preview"));

    // Unticking the update choice moves the match to the skipped rows at once.
    auto *update = child<QWidget>("pv-import-update-existing");
    click(update);
    EXPECT_FALSE(body->run().updateExisting());
    EXPECT_EQ(body->run().plan()->count(ImportAction::update), 0);
    EXPECT_EQ(body->run().plan()->count(ImportAction::skip), 2);
    click(update);
    EXPECT_EQ(body->run().plan()->count(ImportAction::update), 1);

    server.clearJournal();
    auto *start = child<PvButton>("pv-import-start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->label(), QStringLiteral("Importer 6 ligne(s)"));
    click(start);
    ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::running && body->run().done() >= 4; }));
    shoot(QStringLiteral("3_running"));
    // Closing is refused while rows are being written.
    PvOverlayEntry *entry = PvOverlayEntry::of(body);
    ASSERT_NE(entry, nullptr);
    QTest::keyClick(entry, Qt::Key_Escape);
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(2, 2));
    processEvents();
    EXPECT_FALSE(closed.isReady());
    EXPECT_FALSE(body->close());
    auto *panel = qobject_cast<PvModalPanel *>(body->parentWidget()->parentWidget());
    for (QWidget *w = body->parentWidget(); w && !panel; w = w->parentWidget())
        panel = qobject_cast<PvModalPanel *>(w);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->closeButton()->isVisible());

    ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::done; }));
    EXPECT_TRUE(panel->closeButton()->isVisible());
    shoot(QStringLiteral("4_done"));

    // One write at a time, in file order; the archive is a second PUT.
    std::vector<std::string> writes;
    for (const auto &e : server.journal()) {
        if (e.method == "GET")
            continue;
        const Json sent = Json::parse(e.body.toStdString(), nullptr, false);
        const std::string write = e.method.toStdString() + " " + sent.value("company", sent.value("last_name", std::string())) +
                         (sent.value("is_archived", false) ? " archived" : "");
        // The network layer sends a request again once when its connection
        // closes before any answer: the dropped row may show twice in a row.
        if (writes.empty() || writes.back() != write || write != "POST Coupée")
            writes.push_back(write);
    }
    const std::vector<std::string> expected = {"PUT Garage Martin", "POST Dubois", "POST Archivée SRL", "PUT Archivée SRL archived",
                                               "POST Refusée", "POST Lente SPRL", "POST Coupée"};
    EXPECT_EQ(writes, expected);

    const struct
    {
        int line;
        const char *result;
    } report[] = {{2, "Mise à jour"}, {3, "Créé"}, {4, "Créé"}, {5, "Erreur"}, {6, "Erreur"}, {7, "Créé"}, {8, "Erreur"}, {9, "Ignorée"}};
    ASSERT_EQ(body->run().report().size(), std::size(report));
    for (size_t i = 0; i < std::size(report); ++i) {
        SCOPED_TRACE(report[i].line);
        EXPECT_EQ(body->run().report()[i].line, report[i].line);
        EXPECT_EQ(body->run().report()[i].result, QString::fromUtf8(report[i].result));
    }
    EXPECT_EQ(body->run().report()[3].detail, QStringLiteral("Numéro d'entreprise refusé"));
    EXPECT_FALSE(body->run().report()[6].detail.isEmpty());
    auto *counts = child<QLabel>("pv-import-counts");
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->text(), QStringLiteral("1 ligne(s) ignorée(s), 3 ligne(s) en erreur."));

    // The report goes where the save dialog says, as CSV with a byte-order mark.
    const QString saved = dir.filePath(QStringLiteral("rapport.csv"));
    std::optional<PvSaveRequest> asked;
    pvSetSaveDialog([&asked, saved](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
        asked = request;
        co_return saved;
    });
    click(child<QWidget>("pv-import-report"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(saved); }));
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(asked->suggestedName.startsWith(QStringLiteral("rapport_import_clients_")));
    EXPECT_TRUE(asked->suggestedName.endsWith(QStringLiteral(".csv")));
    QFile in(saved);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" + QStringLiteral("Ligne;Nom;Résultat;Détail\r\n2;Garage Martin;Mise à jour;Garage Martin\r\n").toUtf8()))
        << bytes.left(120).toStdString();

    // A save that fails says so.
    pvSetSaveDialog([this](PvSaveRequest) -> QCoro::Task<std::optional<QString>> {
        co_return dir.filePath(QStringLiteral("absent/rapport.csv"));
    });
    PvToast::clear();
    click(child<QWidget>("pv-import-report"));
    ASSERT_TRUE(waitUntil([] { return !PvToast::list().empty(); }));
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Export impossible."));
    PvToast::discardAll();

    click(child<QWidget>("pv-import-close"));
    EXPECT_TRUE(runTask(std::move(closed)));
}

// The screens of every step at the other widths (a centred dialog down to
// tablet widths, a bottom sheet on a phone), light and dark.
TEST_F(PartyImportWizardScreens, ShowsEveryStepAtNarrowWidths)
{
    for (const QSize size : {QSize(760, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        server.collection(QStringLiteral("customers")).clear();
        server.collection(QStringLiteral("customers")).create(Json{{"company", "Garage Martin"}, {"company_identification", "BE0111222333"}});
        server.clearFaults();
        server.addFault("POST", QStringLiteral("/customers"), StandinFault::answer(422, Json{{"message", "Numéro d'entreprise refusé"}}).whenBody("company", "Refusée"));
        server.addFault("POST", QStringLiteral("/customers"), StandinFault::delayed(2500ms).whenBody("company", "Lente SPRL"));
        auto closed = open(size);
        ASSERT_NE(body, nullptr);
        shoot(QStringLiteral("1_select"));
        picker.answers = {file};
        click(child<QWidget>("pv-import-file-zone"));
        ASSERT_TRUE(waitUntil([&] { return body->run().fileName().has_value(); }));
        shoot(QStringLiteral("1_select_file"));
        click(child<QWidget>("pv-import-analyze"));
        ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::preview; }));
        shoot(QStringLiteral("2_preview"));
        click(child<QWidget>("pv-import-start"));
        ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::running && body->run().done() >= 4; }));
        // Nothing on the dialog or the sheet offers to close it meanwhile.
        const auto closers = [&] {
            int shown = 0;
            for (PvIconButton *button : window->findChildren<PvIconButton *>())
                shown += button->isVisible() && !body->isAncestorOf(button) ? 1 : 0;
            return shown;
        };
        EXPECT_EQ(closers(), 0);
        shoot(QStringLiteral("3_running"));
        ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::done; }));
        EXPECT_EQ(closers(), 1);
        shoot(QStringLiteral("4_done"));
        click(child<QWidget>("pv-import-close"));
        EXPECT_TRUE(runTask(std::move(closed)));
    }
}

// The import pages open the wizard and hear whether parties changed.
TEST_F(PartyImportWizardScreens, ImportPageOpensTheWizard)
{
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    auto *page = new PartyImportPage(PartyKind::supplier, *repositories, &picker, window.get());
    page->resize(window->size());
    window->show();
    processEvents();
    shoot(QStringLiteral("supplier_page"));
    std::optional<bool> heard;
    QObject::connect(page, &PartyImportPage::wizardClosed, [&heard](bool changed) { heard = changed; });
    click(page->findChild<QWidget *>(QStringLiteral("pv-party-import-open")));
    body = window->findChild<PartyImportBody *>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind(), PartyKind::supplier);
    page->openWizard(); // a second press while open opens nothing more
    EXPECT_EQ(window->findChildren<PartyImportBody *>().size(), 1);
    shoot(QStringLiteral("supplier_select"));
    EXPECT_TRUE(body->close());
    ASSERT_TRUE(waitUntil([&] { return heard.has_value(); }));
    EXPECT_FALSE(*heard);
}

// The preview lists at most 300 rows and says so; the run writes them all.
// A plan with nothing to write offers nothing to start.
TEST_F(PartyImportWizardScreens, PreviewShowsTheFirst300RowsAndTheRunWritesAll)
{
    QByteArray csv = "company;ville\n";
    for (int i = 1; i <= 301; ++i)
        csv += "Fournisseur " + QByteArray::number(i) + ";Namur\n";
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *startLabel;
        bool limited;
        size_t rowsShown;
        size_t posts;
    } rows[] = {
        {"beaucoup.csv", csv, "Importer 301 ligne(s)", true, 300, 301},
        {"rien.csv", "company;ville\n;Namur\n", "Rien à importer", false, 1, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.bytes);
        out.close();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        body = new PartyImportBody(PartyKind::supplier, *repositories, {}, {}, false, picker, window.get());
        body->resize(window->size());
        window->show();
        picker.answers = {path};
        click(child<QWidget>("pv-import-file-zone"));
        ASSERT_TRUE(waitUntil([&] { return body->run().fileName().has_value(); }));
        click(child<QWidget>("pv-import-analyze"));
        ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::preview; }));
        auto *list = child<QScrollArea>("pv-import-rows");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(size_t(list->widget()->findChildren<PvBadge *>().size()), row.rowsShown);
        auto *limited = child<QLabel>("pv-import-limited");
        EXPECT_EQ(limited != nullptr, row.limited);
        if (limited) {
            EXPECT_EQ(limited->text(), QStringLiteral("Aperçu limité aux 300 premières lignes (toutes seront importées)."));
        }
        auto *start = child<PvButton>("pv-import-start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->label(), QString::fromUtf8(row.startLabel));
        EXPECT_EQ(start->isActive(), row.posts > 0);
        server.clearJournal();
        click(start);
        if (row.posts > 0) {
            ASSERT_TRUE(waitUntil([&] { return body->run().step() == PartyImportRun::Step::done; }, 30000));
        }
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/suppliers")).size(), row.posts);
    }
}
