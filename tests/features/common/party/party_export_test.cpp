#include "core/codecs/csv_codec.h"
#include "core/codecs/xlsx_reader.h"
#include "core/codecs/zip_codec.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "features/common/party/party_export.h"
#include "features/common/party/party_io.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using pv::test::runTask;

namespace party_export_test {

Country belgium()
{
    Country be;
    be.id = 21;
    be.name = QStringLiteral("Belgique");
    be.code = QStringLiteral("BE");
    return be;
}

QList<Customer> someCustomers()
{
    Customer a;
    a.id = 11;
    a.customerCode = QStringLiteral("C011");
    a.firstName = QStringLiteral("Jeanne");
    a.lastName = QStringLiteral("Martin");
    a.company = QStringLiteral("Martin & Fils SRL");
    a.displayName = *a.company;
    a.vatNumber = QStringLiteral("BE0123456789");
    a.email = QStringLiteral("jeanne@martin.be");
    a.phone = QStringLiteral("+3221234567");
    a.mobile = QStringLiteral("0470 12 34 56");
    a.address = QStringLiteral("Rue Haute 5");
    a.postalCode = QStringLiteral("1000");
    a.city = QStringLiteral("Bruxelles");
    a.countryId = 21;
    a.country = belgium();
    a.birthdate = QDateTime(QDate(1980, 2, 3), QTime(0, 0));
    a.vatReasonId = 1;
    Customer b;
    b.id = 12;
    b.lastName = QStringLiteral("Solo");
    b.displayName = QStringLiteral("Solo");
    b.isArchived = true;
    b.postalCode = QStringLiteral("0470");
    return {a, b};
}

QList<Supplier> someSuppliers()
{
    Supplier s;
    s.id = 3;
    s.company = QStringLiteral("Outils Pro SA");
    s.displayName = s.company;
    s.contactPerson = QStringLiteral("Paul");
    s.vatNumber = QStringLiteral("BE0987654321");
    s.email = QStringLiteral("paul@outils.be");
    s.phone = QStringLiteral("02 987 65 43");
    s.website = QStringLiteral("https://outils.example");
    s.countryId = 21;
    s.country = belgium();
    s.iban = QStringLiteral("BE12 3456 7890 1234");
    s.bic = QStringLiteral("GEBABEBB");
    s.raw = Json{{"category", {{"name", "Quincaillerie"}}}};
    Supplier t;
    t.id = 4;
    t.company = QStringLiteral("Ancien SPRL");
    t.displayName = t.company;
    t.isArchived = true;
    t.raw = Json{{"category_name", "Bureau"}};
    return {s, t};
}

ImportLookups lookups()
{
    ImportLookups l;
    l.countries = {belgium()};
    VatReason r;
    r.id = 1;
    r.label = QStringLiteral("Assujetti");
    l.vatReasons = {r};
    return l;
}

} // namespace party_export_test

using namespace party_export_test;

TEST(PartyIo, ExportedFilesImportAgainUnchanged)
{
    const QHash<qint64, QString> labels = {{1, QStringLiteral("Assujetti")}};
    std::vector<codecs::CellRow> customerRows, supplierRows;
    for (const auto &c : someCustomers())
        customerRows.push_back(customerExportRow(c, labels));
    for (const auto &s : someSuppliers())
        supplierRows.push_back(supplierExportRow(s));

    const struct
    {
        const char *what;
        PartyKind kind;
        QStringList headings;
        const std::vector<codecs::CellRow> *rows;
    } kinds[] = {
        {"customers", PartyKind::customer, customerExportHeadings(), &customerRows},
        {"suppliers", PartyKind::supplier, supplierExportHeadings(), &supplierRows},
    };
    for (const auto &k : kinds) {
        for (const bool xlsx : {true, false}) {
            SCOPED_TRACE(::testing::Message() << k.what << (xlsx ? " xlsx" : " csv"));
            QByteArray bytes;
            if (xlsx) {
                bytes = codecs::buildXlsx(exportSheet(k.headings, QStringLiteral("10B981"), QStringLiteral("Clients"), *k.rows));
            } else {
                std::vector<codecs::CellRow> all = {{}};
                for (const auto &h : k.headings)
                    all[0].emplace_back(h);
                all.insert(all.end(), k.rows->begin(), k.rows->end());
                bytes = codecs::encodeCsv(all).toUtf8();
            }
            const auto table = codecs::parseSpreadsheet(xlsx ? QStringLiteral("export.xlsx") : QStringLiteral("export.csv"), bytes);
            const ImportPlan plan = buildImportPlan(someCustomers(), k.kind, lookups(), someSuppliers(), table, true);
            EXPECT_TRUE(plan.unrecognisedHeadings.isEmpty()) << plan.unrecognisedHeadings.join(QLatin1Char(',')).toStdString();
            for (std::size_t i = 0; i < plan.fields.size(); ++i)
                EXPECT_TRUE(plan.fields[i].has_value()) << i;
            ASSERT_EQ(plan.rows.size(), k.rows->size());
            for (const auto &row : plan.rows) {
                SCOPED_TRACE(row.line);
                EXPECT_EQ(row.action, ImportAction::unchanged) << row.payload.dump();
                EXPECT_EQ(row.matchReason.value_or(QString()), QStringLiteral("ID"));
            }
        }
    }
}

TEST(PartyIo, ExportCellsAndSheetStyles)
{
    const auto row = customerExportRow(someCustomers()[1], {});
    QStringList texts;
    for (const auto &v : row)
        texts.append(codecs::cellText(v));
    EXPECT_EQ(texts, (QStringList{"12", "", "", "Solo", "", "", "", "", "", "", "", "0470", "", "", "", "", "Archivé"}));
    EXPECT_EQ(row[0].index(), 2u); // the id is a number
    const auto first = customerExportRow(someCustomers()[0], {{1, QStringLiteral("Assujetti")}});
    EXPECT_EQ(codecs::cellText(first[14]), QStringLiteral("1980-02-03"));
    EXPECT_EQ(codecs::cellText(first[15]), QStringLiteral("Assujetti"));
    EXPECT_EQ(supplierCategoryName(someSuppliers()[0]), QStringLiteral("Quincaillerie"));
    EXPECT_EQ(supplierCategoryName(someSuppliers()[1]), QStringLiteral("Bureau"));
    EXPECT_EQ(supplierCategoryName(Supplier()), QString());

    std::vector<codecs::CellRow> rows;
    for (const auto &c : someCustomers())
        rows.push_back(customerExportRow(c, {}));
    const auto sheet = exportSheet(customerExportHeadings(), QStringLiteral("10B981"), QStringLiteral("Clients"), rows);
    EXPECT_TRUE(sheet.zebra && sheet.freezeHeader && sheet.autoFilter);
    EXPECT_EQ(sheet.rows[0][0].style, codecs::XlsxStyle::muted);
    EXPECT_EQ(sheet.rows[0][16].style, codecs::XlsxStyle::success);
    EXPECT_EQ(sheet.rows[1][16].style, codecs::XlsxStyle::neutral);
    EXPECT_EQ(sheet.rows[0][5].style, codecs::XlsxStyle::normal);
}

TEST(PartyIo, SavesExportsAndTemplatesWithTheirToasts)
{
    QTemporaryDir dir;
    QWidget screen;
    screen.resize(900, 600);
    screen.show();
    pv::test::FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    Clock::setInstance(&clock);
    std::vector<PvSaveRequest> asked;
    pvSetSaveDialog([&](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
        asked.push_back(request);
        co_return dir.filePath(request.suggestedName);
    });
    std::vector<codecs::CellRow> rows;
    for (const auto &c : someCustomers())
        rows.push_back(customerExportRow(c, {}));

    const QString stamp = exportStamp();
    EXPECT_EQ(stamp, clock.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
    const struct
    {
        const char *what;
        std::function<QCoro::Task<void>()> run;
        QString file;
        QString toast;
        QByteArray starts;
        QByteArray lineEnd;
    } cases[] = {
        {"csv export", [&] { return exportPartyRows(&screen, std::nullopt, QStringLiteral("csv"), customerExportHeadings(), PartyKind::customer, rows); },
         QStringLiteral("clients_") + stamp + QStringLiteral(".csv"), QStringLiteral("2 ligne(s) exportée(s)."), "\xEF\xBB\xBFID;Code client;", "\r\n"},
        {"one row named by the list", [&] { return exportPartyRows(&screen, QStringLiteral("client_C011.xlsx"), QStringLiteral("xlsx"), customerExportHeadings(), PartyKind::customer, {rows[0]}); },
         QStringLiteral("client_C011.xlsx"), QStringLiteral("1 ligne(s) exportée(s)."), "PK\x03\x04", ""},
        {"csv template", [&] { return downloadPartyTemplate(&screen, PartyKind::supplier, QStringLiteral("csv")); },
         QStringLiteral("fournisseurs_template.csv"), QStringLiteral("Modèle téléchargé."), "\xEF\xBB\xBFid;company;contact_person;", "\n"},
        {"xlsx template", [&] { return downloadPartyTemplate(&screen, PartyKind::customer, QStringLiteral("xlsx")); },
         QStringLiteral("clients_template.xlsx"), QStringLiteral("Modèle téléchargé."), "PK\x03\x04", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PvToast::discardAll();
        runTask(c.run());
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().suggestedName, c.file);
        QFile saved(dir.filePath(c.file));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith(c.starts));
        if (c.lineEnd == "\n") {
            EXPECT_FALSE(bytes.contains("\r\n"));
        } else if (!c.lineEnd.isEmpty()) {
            EXPECT_TRUE(bytes.contains(c.lineEnd));
        }
        ASSERT_FALSE(PvToast::list().empty());
        EXPECT_EQ(PvToast::list().back()->message, c.toast);
    }
    // The templates themselves import: every heading is recognised.
    for (const PartyKind kind : {PartyKind::customer, PartyKind::supplier}) {
        const auto plan = buildImportPlan({}, kind, std::nullopt, {}, codecs::parseCsv(templateCsv(kind)), true);
        EXPECT_TRUE(plan.unrecognisedHeadings.isEmpty());
        ASSERT_EQ(plan.rows.size(), 1u);
        EXPECT_EQ(plan.rows[0].action, ImportAction::create);
    }

    // Nothing to export: a warning and no dialog.
    const auto before = asked.size();
    PvToast::discardAll();
    runTask(exportPartyRows(&screen, std::nullopt, QStringLiteral("xlsx"), customerExportHeadings(), PartyKind::customer, {}));
    EXPECT_EQ(asked.size(), before);
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Aucune ligne à exporter."));

    // A failing write: "Export impossible.".
    pvSetSaveDialog([&](PvSaveRequest) -> QCoro::Task<std::optional<QString>> {
        co_return dir.filePath(QStringLiteral("missing/folder/x.csv"));
    });
    PvToast::discardAll();
    runTask(downloadPartyTemplate(&screen, PartyKind::customer, QStringLiteral("csv")));
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Export impossible."));
    pvSetSaveDialog({});
    Clock::setInstance(nullptr);
}
