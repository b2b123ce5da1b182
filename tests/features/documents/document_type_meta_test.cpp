#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"

#include "support/run_task.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pv::documents::DocumentTypeMeta;

TEST(DocumentTypeMeta, IdentityAndRulesOfTheSevenTypes)
{
    struct Row
    {
        const char *slug;
        qint64 id;
        const char *flow;
        bool feminine, canCreate, signature, customer;
        const char *singular;
    };
    const Row rows[] = {
        {"invoices", 2, "exit", true, true, false, true, "Facture"},
        {"purchases", 7, "entry", false, true, false, false, "Achat"},
        {"estimates", 6, "none", false, true, true, true, "Devis"},
        {"credit-notes", 5, "entry", true, true, false, true, "Note de crédit"},
        {"receipts", 1, "exit", false, true, false, true, "Reçu"},
        {"orders", 4, "none", false, true, true, true, "Bon de commande"},
        {"delivery-notes", 12, "none", false, false, false, true, "Bon de livraison"},
    };
    ASSERT_EQ(DocumentTypeMeta::all().size(), 7);
    QTemporaryDir dir;
    QSettings prefs(dir.filePath("prefs.ini"), QSettings::IniFormat);
    pv::PvI18n::instance().setPreferenceStore(&prefs);
    pv::test::runTask(pv::PvI18n::instance().setLanguage(QStringLiteral("fr")));
    for (int i = 0; i < 7; ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.slug);
        const DocumentTypeMeta &type = *DocumentTypeMeta::all()[i];
        EXPECT_EQ(type.slug(), QString::fromLatin1(row.slug));
        EXPECT_EQ(type.id(), row.id);
        EXPECT_EQ(type.flow(), QString::fromLatin1(row.flow));
        EXPECT_EQ(type.feminine(), row.feminine);
        EXPECT_EQ(type.canCreate(), row.canCreate);
        EXPECT_EQ(type.hasPayments(), row.canCreate);
        EXPECT_EQ(type.supportsSignature(), row.signature);
        EXPECT_EQ(type.expectsCustomer(), row.customer);
        EXPECT_EQ(type.singular(), QString::fromUtf8(row.singular));
        EXPECT_EQ(type.partyHeader(), row.customer ? QStringLiteral("Client") : QStringLiteral("Fournisseur"));
        EXPECT_EQ(type.editPath(41), QStringLiteral("/documents/") + type.slug() + QStringLiteral("/41/edit"));
    }
    pv::PvI18n::instance().setPreferenceStore(nullptr);
    EXPECT_EQ(DocumentTypeMeta::invoices().numberHeader(), QStringLiteral("N\u00b0 Facture"));
    EXPECT_EQ(DocumentTypeMeta::orders().createPath(), QStringLiteral("/documents/orders/create"));
}

TEST(DocumentTypeMeta, LookupsByTextSlugAndId)
{
    struct OfRow { const char *text; const char *slug; };
    const OfRow ofRows[] = {
        {" Credit_Notes ", "credit-notes"}, {"devis", "estimates"}, {"quotes", "estimates"},
        {"expenses", "purchases"}, {"received-invoices", "purchases"}, {"deliveries", "delivery-notes"},
        {"delivery-note", "delivery-notes"}, {"sales", "invoices"}, {"", "invoices"}, {"nonsense", "invoices"},
    };
    for (const OfRow &row : ofRows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DocumentTypeMeta::of(QString::fromLatin1(row.text)).slug(), QString::fromLatin1(row.slug));
    }
    struct ByRow { std::optional<QString> slug; std::optional<qint64> id; const char *expected; };
    const ByRow byRows[] = {
        {QStringLiteral("Invoices"), 7, "invoices"},
        {QStringLiteral("credit_notes"), 5, "credit-notes"},
        {QString(), 7, "purchases"},
        {std::nullopt, 7, "purchases"},
        {QStringLiteral("unknown"), 99, nullptr},
        {std::nullopt, std::nullopt, nullptr},
    };
    for (const ByRow &row : byRows) {
        SCOPED_TRACE(row.slug.value_or(QStringLiteral("<none>")).toStdString());
        const DocumentTypeMeta *type = DocumentTypeMeta::bySlugOrId(row.slug, row.id);
        if (!row.expected) {
            EXPECT_EQ(type, nullptr);
            continue;
        }
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->slug(), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(DocumentTypeMeta::byId(std::nullopt), nullptr);
}

TEST(DocumentTypeMeta, TextsFollowTheLanguageAtEveryRead)
{
    QTemporaryDir dir;
    QSettings prefs(dir.filePath("prefs.ini"), QSettings::IniFormat);
    auto &i18n = pv::PvI18n::instance();
    i18n.setPreferenceStore(&prefs);
    pv::test::runTask(i18n.setLanguage(QStringLiteral("en")));
    EXPECT_EQ(DocumentTypeMeta::invoices().title(), QStringLiteral("Invoices"));
    EXPECT_EQ(DocumentTypeMeta::purchases().partyHeader(), QStringLiteral("Supplier"));
    pv::test::runTask(i18n.setLanguage(QStringLiteral("nl")));
    EXPECT_EQ(DocumentTypeMeta::invoices().title(), QStringLiteral("Facturen"));
    pv::test::runTask(i18n.setLanguage(QStringLiteral("fr")));
    i18n.setPreferenceStore(nullptr);
}
