#include "editor_fixture.h"
#include "features/documents/form/quick_service_form.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class QuickServiceTest : public test::EditorFixture
{
protected:
    static QList<Tax> taxes()
    {
        return {Tax{.id = 1, .name = QStringLiteral("0 %"), .rate = 0}, Tax{.id = 2, .name = QStringLiteral("6 %"), .rate = 6},
                Tax{.id = 3, .name = QStringLiteral("21 %"), .rate = 21, .isDefault = true}};
    }
    int creates() const { return int(server.journalFor("POST", QStringLiteral("/products/full")).size()); }
};

TEST_F(QuickServiceTest, InitialRateFollowsTheLine)
{
    struct Row
    {
        const char *name;
        QList<Tax> taxes;
        double lineRate;
        std::optional<qint64> expected;
    };
    QList<Tax> noDefault = taxes();
    noDefault[2].isDefault = false;
    const Row rows[] = {{"same rate", taxes(), 6, 2},       {"default rate", taxes(), 12, 3},
                        {"last rate", noDefault, 12, 3},    {"no rate", {}, 21, std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuickServiceForm::initialTax(row.taxes, row.lineRate), row.expected);
    }
}

// Refusals stay in the form; only a readable price is sent, as a service.
TEST_F(QuickServiceTest, RefusesWhatItCannotSendAndCreatesAService)
{
    struct Row
    {
        const char *name;
        QString title, price;
        std::optional<StandinFault> fault;
        int requests;
        QString error;
    };
    const Row rows[] = {
        {"empty name", QString(), QStringLiteral("50"), std::nullopt, 0, QStringLiteral("Le nom est obligatoire.")},
        {"empty price", QStringLiteral("Pose"), QString(), std::nullopt, 0,
         QStringLiteral("Le prix de vente est obligatoire.")},
        {"unreadable price", QStringLiteral("Pose"), QStringLiteral("12,5,0"), std::nullopt, 0,
         QStringLiteral("Prix de vente illisible.")},
        {"server refusal", QStringLiteral("Pose"), QStringLiteral("50"),
         StandinFault::answer(422, Json{{"success", false}, {"message", "Nom déjà utilisé"}}), 1,
         QStringLiteral("Nom déjà utilisé")},
        {"answer without id", QStringLiteral("Pose"), QStringLiteral("50"),
         StandinFault::answer(200, Json{{"success", true}}), 1, QStringLiteral("Enregistrement refusé.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        server.clearFaults();
        if (row.fault)
            server.addFault("POST", "/products/full", *row.fault);
        int finished = 0;
        QuickServiceForm form(row.title, taxes(), 21, *repos, [&](std::optional<Product>) { ++finished; });
        form.priceField()->input()->setText(row.price);
        test::runTask(form.save());
        EXPECT_EQ(creates(), row.requests);
        EXPECT_EQ(form.error().value_or(QString()), row.error);
        EXPECT_FALSE(form.saving());
        EXPECT_EQ(finished, 0);
    }

    server.clearFaults();
    server.clearJournal();
    server.addFault("POST", "/products/full",
                    StandinFault::answer(201, Json{{"success", true}, {"data", Json{{"id", 812}}}}));
    std::optional<Product> made;
    QuickServiceForm form(QStringLiteral("Pose de parquet"), taxes(), 6, *repos,
                          [&](std::optional<Product> p) { made = p; });
    form.priceField()->input()->setText(QStringLiteral("40,5"));
    EXPECT_EQ(form.ttcNote(), QStringLiteral("TTC : 42,93 €"));
    test::runTask(form.save());
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->id, 812);
    EXPECT_TRUE(made->isService());
    EXPECT_EQ(made->taxId, std::optional<qint64>(2));
    const Json body = Json::parse(server.journalFor("POST", QStringLiteral("/products/full")).front().body.toStdString());
    EXPECT_EQ(body.value("sale_price", 0.0), 40.5);
    EXPECT_EQ(body.value("is_service", false), true);
    EXPECT_EQ(body.value("product_type_id", 0), 2);
    EXPECT_EQ(body.value("tax_id", 0), 2);
}

} // namespace
