#include "features/common/party/page/party_document_kinds.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace party_document_kinds_test {

PartyDocument doc(qint64 id, std::optional<QString> slug, std::optional<qint64> typeId, std::optional<QString> name = {})
{
    PartyDocument d;
    d.id = id;
    d.typeSlug = std::move(slug);
    d.typeId = typeId;
    d.typeName = std::move(name);
    return d;
}

TEST(PartyDocumentKinds, PathsTrySlugThenIdThenName)
{
    struct Row
    {
        const char *name;
        PartyDocument d;
        bool supplier;
        const char *path;
    };
    const std::vector<Row> rows = {
        {"slug with capitals and underscore", doc(5, QStringLiteral("Credit_Notes"), std::nullopt), false,
         "/documents/credit-notes/5"},
        {"alias", doc(6, QStringLiteral("quotes"), std::nullopt), false, "/documents/estimates/6"},
        {"type id", doc(7, std::nullopt, 12), false, "/documents/delivery-notes/7"},
        {"slug before id", doc(8, QStringLiteral("purchases"), 2), false, "/documents/purchases/8"},
        {"French name", doc(9, std::nullopt, std::nullopt, QStringLiteral(" Bon de commande ")), false, "/documents/orders/9"},
        {"supplier fallback", doc(10, std::nullopt, std::nullopt), true, "/documents/purchases/10"},
        {"customer fallback", doc(11, QStringLiteral("mystery"), 99), false, "/documents/invoices/11"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(partyDocumentPath(r.d, r.supplier), QString::fromUtf8(r.path));
    }
    const QList<PartyDocument> list = {doc(1, QStringLiteral("estimates"), 6)};
    EXPECT_EQ(partyDocumentPathById(1, list), QStringLiteral("/documents/estimates/1"));
    EXPECT_EQ(partyDocumentPathById(42, list, true), QStringLiteral("/documents/purchases/42"));
}

TEST(PartyDocumentKinds, PayableAndTypeLabels)
{
    struct Row
    {
        const char *name;
        PartyDocument d;
        bool payable;
        const char *label;
    };
    const std::vector<Row> rows = {
        {"estimate id whatever the slug", doc(1, QStringLiteral("invoices"), 6), false, "Facture"},
        {"receipts slug, id 0", doc(2, QStringLiteral("receipts"), 0), true, "Reçu"},
        {"untrimmed slug", doc(3, QStringLiteral(" invoices"), std::nullopt), false, ""},
        {"name only", doc(4, std::nullopt, std::nullopt, QStringLiteral(" Credit_Note ")), true, "Note de crédit"},
        {"proforma by id", doc(5, std::nullopt, 3), false, "Proforma"},
        {"unlisted name as received", doc(6, std::nullopt, std::nullopt, QStringLiteral(" Divers ")), false, " Divers "},
        {"French name", doc(7, std::nullopt, std::nullopt, QStringLiteral(" Facture ")), false, "Facture"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(partyDocIsPayable(r.d), r.payable);
        EXPECT_EQ(partyDocTypeLabel(r.d), QString::fromUtf8(r.label));
    }
}

} // namespace party_document_kinds_test
