#include "features/documents/actions/document_menu_rules.h"
#include "features/documents/document_type_meta.h"
#include "support/fake_clock.h"

#include <QStringList>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace pv::documents {
namespace {

using Meta = DocumentTypeMeta;

const QString kProvisional = QStringLiteral("Document provisoire : disponible après validation par le serveur");
const QString kOffline = QStringLiteral("Indisponible hors ligne");

DocumentActionTarget invoice()
{
    DocumentActionTarget t;
    t.id = 12;
    t.number = QStringLiteral("F-2026-012");
    t.type = &Meta::invoices();
    t.total = 120;
    t.remaining = 120;
    t.status = QStringLiteral("created");
    t.canEdit = true;
    t.canDelete = true;
    t.hasParty = true;
    t.partyName = QStringLiteral("Brasserie Dupont");
    t.peppolCanSend = true;
    return t;
}

// "label [on|off] hint" of every item row, sections as "# label", dividers "--".
QStringList render(const std::vector<DocumentMenuRow> &rows)
{
    QStringList out;
    for (const DocumentMenuRow &row : rows) {
        if (row.kind == DocumentMenuRow::Kind::divider)
            out << QStringLiteral("--");
        else if (row.kind == DocumentMenuRow::Kind::section)
            out << QStringLiteral("# ") + row.label;
        else
            out << row.label + (row.enabled ? QStringLiteral(" [on]") : QStringLiteral(" [off]")) +
                       (row.hint.isEmpty() ? QString() : QStringLiteral(" ") + row.hint);
    }
    return out;
}

class MenuRulesTest : public ::testing::Test
{
protected:
    test::FakeClock clock; // 15 January 2026
};

TEST_F(MenuRulesTest, WholeMenusOfTypicalTargets)
{
    struct Case
    {
        const char *name;
        DocumentActionTarget target;
        DocumentMenuConditions conditions;
        QStringList expected;
    };
    DocumentActionTarget trashed = invoice();
    trashed.trashed = true;

    DocumentActionTarget paid = invoice();
    paid.status = QStringLiteral("paid");
    paid.remaining = 0;
    paid.canEdit = false;
    paid.canDelete = false;

    DocumentActionTarget overdue = invoice();
    overdue.dueDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));

    DocumentActionTarget purchaseCredit;
    purchaseCredit.id = 40;
    purchaseCredit.type = &Meta::purchases();
    purchaseCredit.total = -50;
    purchaseCredit.remaining = -50;
    purchaseCredit.canEdit = true;
    purchaseCredit.canDelete = true;
    purchaseCredit.hasParty = true;

    const Case cases[] = {
        {"trashed", trashed, {}, {"Restaurer [on]", "Supprimer définitivement [on]"}},
        {"paid invoice",
         paid,
         {},
         {"Paiements [on]", "--", "Statut final : une note de crédit est nécessaire pour modifier. [off]",
          "Modification verrouillée [off]", "Voir les détails [on]", "Envoyer par e-mail [on]", "Télécharger [on]",
          "Imprimer [on]", "Exporter XML [on]", "Générer la note de crédit [on]", "Dupliquer [on]", "--",
          "Envoyer via Peppol [on]", "Suppression verrouillée [off]"}},
        {"overdue invoice",
         overdue,
         {},
         {"Marquer payé · aujourd'hui [on] Solde {amount}, virement, annulable", "Ajouter un paiement [on]", "--",
          "Marquer comme envoyé (manuel) [on]", "Marquer comme payé [on]", "Marquer comme annulée [on]",
          "Envoyer un rappel [on]", "Modifier [on]", "Voir les détails [on]", "Envoyer par e-mail [on]",
          "Télécharger [on]", "Imprimer [on]", "Exporter XML [on]", "Générer la note de crédit [on]", "Dupliquer [on]",
          "--", "Envoyer via Peppol [on]", "Supprimer [on]"}},
        {"purchase credit note",
         purchaseCredit,
         {.includeView = false},
         {"Paiements [on]", "--", "Modifier [on]", "Envoyer par e-mail [on]", "Imprimer [on]", "Exporter XML [on]",
          "Dupliquer [on]", "--", "Télécharger [on]", "Lier à des factures d'achat [on]", "Supprimer [on]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got = render(documentMenuRows(c.target, c.conditions));
        // The quick payment's hint carries the formatted amount.
        got.replaceInStrings(QStringLiteral("Solde 120,00 €, virement, annulable"),
                             QStringLiteral("Solde {amount}, virement, annulable"));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(MenuRulesTest, NetworkLocksDisableOnlyServerEntries)
{
    struct Case
    {
        const char *name;
        bool provisional;
        DocumentMenuConditions conditions;
        QStringList enabled;
        QStringList disabledWithReason;
        QString reason;
    };
    const Case cases[] = {
        {"offline",
         false,
         {.networkLock = kOffline},
         {"Marquer payé · aujourd'hui", "Ajouter un paiement", "Modifier", "Voir les détails", "Télécharger",
          "Imprimer", "Dupliquer", "Supprimer"},
         {"Marquer comme envoyé (manuel)", "Marquer comme payé", "Marquer comme annulée", "Envoyer un rappel",
          "Envoyer par e-mail", "Exporter XML", "Générer la note de crédit", "Envoyer via Peppol"},
         kOffline},
        {"provisional without on-device PDFs",
         true,
         {.networkLock = kProvisional, .pdfLock = kProvisional},
         {"Ajouter un paiement", "Modifier", "Supprimer"},
         {"Marquer comme envoyé (manuel)", "Envoyer par e-mail", "Exporter XML", "Envoyer via Peppol", "Dupliquer",
          "Télécharger", "Imprimer"},
         kProvisional},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentActionTarget t = invoice();
        t.dueDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        t.isProvisional = c.provisional;
        const auto rows = documentMenuRows(t, c.conditions);
        auto find = [&](const QString &label) -> const DocumentMenuRow * {
            for (const auto &row : rows)
                if (row.kind == DocumentMenuRow::Kind::item && row.label == label)
                    return &row;
            return nullptr;
        };
        for (const QString &label : c.enabled) {
            SCOPED_TRACE(label.toStdString());
            const auto *row = find(label);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->enabled);
        }
        for (const QString &label : c.disabledWithReason) {
            SCOPED_TRACE(label.toStdString());
            const auto *row = find(label);
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->enabled);
            EXPECT_EQ(row->hint, c.reason);
        }
        EXPECT_EQ(find(QStringLiteral("Ouvrir un ticket SAV")), nullptr);
    }
}

TEST_F(MenuRulesTest, SendingHintsAndPeppolStates)
{
    struct Case
    {
        const char *name;
        std::function<void(DocumentActionTarget &)> change;
        bool ibanBlocks;
        QString emailHint;
        bool emailEnabled;
        QString peppolLine;
    };
    const QString bank = QStringLiteral("Connectez votre banque pour pouvoir envoyer vos factures");
    const Case cases[] = {
        {"no party",
         [](auto &t) {
             t.hasParty = false;
             t.peppolCanSend = false;
         },
         false, QStringLiteral("Aucun destinataire"), false,
         QStringLiteral("Envoyer via Peppol [off] Aucun client associé")},
        {"bank guard", [](auto &) {}, true, bank, true, QStringLiteral("Envoyer via Peppol [on] ") + bank},
        {"peppol error", [](auto &t) { t.peppolState = QStringLiteral("REFUSED"); }, false, QString(), true,
         QStringLiteral("Erreur d'envoi Peppol [on] Voir le détail et renvoyer")},
        {"sent", [](auto &t) { t.peppolSent = true; }, false, QString(), true,
         QStringLiteral("Envoyé via Peppol [off] Envoyé via Peppol")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentActionTarget t = invoice();
        c.change(t);
        const QStringList got = render(documentMenuRows(t, {.ibanBlocks = c.ibanBlocks}));
        const QString email = QStringLiteral("Envoyer par e-mail") +
                              (c.emailEnabled ? QStringLiteral(" [on]") : QStringLiteral(" [off]")) +
                              (c.emailHint.isEmpty() ? QString() : QStringLiteral(" ") + c.emailHint);
        EXPECT_TRUE(got.contains(email)) << got.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(got.contains(c.peppolLine)) << got.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(got.filter(QStringLiteral("Envoyer par e-mail")).size(), 1);
        EXPECT_EQ(got.filter(QStringLiteral("Télécharger")).size(), 1);
        EXPECT_EQ(got.filter(QStringLiteral("Exporter XML")).size(), 1);
    }
}

TEST_F(MenuRulesTest, DeliveryNotesAndStripeDuplicates)
{
    DocumentActionTarget note;
    note.id = 5;
    note.type = &Meta::deliveryNotes();
    note.canDelete = true;
    note.hasParty = true;
    note.deliveryInvoiced = true;
    const QStringList noteRows = render(documentMenuRows(note, {}));
    EXPECT_EQ(noteRows.mid(0, 3),
              (QStringList{"# Livraison", "Bon de livraison facturé : la facture en dépend. [off]", "--"}));
    EXPECT_TRUE(noteRows.contains(QStringLiteral("Modification verrouillée [off] Un bon de livraison se corrige en "
                                                 "l'annulant (remise en stock) puis en livrant à "
                                                 "nouveau.")));
    EXPECT_TRUE(noteRows.filter(QStringLiteral("Modifier")).isEmpty());
    EXPECT_TRUE(noteRows.filter(QStringLiteral("Dupliquer")).isEmpty());

    DocumentActionTarget stripe = invoice();
    stripe.pendingDuplicateReview = true;
    stripe.paymentProvider = QStringLiteral("stripe");
    EXPECT_EQ(render(documentMenuRows(stripe, {})).mid(0, 4),
              (QStringList{"# Doublon Stripe", "Approuver (garder) [on]", "Rejeter (supprimer) [on]", "--"}));
    stripe.existingDocumentId = 3;
    EXPECT_EQ(render(documentMenuRows(stripe, {})).at(2), QStringLiteral("Fusionner avec existant [on]"));
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST_F(MenuRulesTest, PhoneSheetAgreesWithTheMenu)
{
    struct Case
    {
        const char *name;
        std::function<void(DocumentActionTarget &)> change;
        DocumentMenuConditions conditions;
    };
    const Case cases[] = {
        {"overdue invoice", [](auto &t) { t.dueDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0)); }, {}},
        {"offline", [](auto &t) { t.dueDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0)); }, {.networkLock = kOffline}},
        {"provisional",
         [](auto &t) { t.isProvisional = true; },
         {.networkLock = kProvisional, .pdfLock = kProvisional}},
        {"paid",
         [](auto &t) {
             t.status = QStringLiteral("paid");
             t.remaining = 0;
             t.canDelete = false;
         },
         {}},
        {"purchase credit note",
         [](auto &t) {
             t.type = &Meta::purchases();
             t.total = -50;
             t.remaining = -50;
         },
         {}},
        {"trashed", [](auto &t) { t.trashed = true; }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentActionTarget t = invoice();
        c.change(t);
        std::map<DocumentMenuAction, const DocumentMenuRow *> menu;
        const auto menuRows = documentMenuRows(t, c.conditions);
        for (const auto &row : menuRows)
            if (row.kind == DocumentMenuRow::Kind::item && row.action != DocumentMenuAction::none)
                menu[row.action] = &row;
        const auto groups = documentActionGroupRows(t, c.conditions);
        if (t.trashed) {
            ASSERT_EQ(groups.size(), 2u);
            EXPECT_EQ(groups[0].title, QStringLiteral("Corbeille"));
            EXPECT_EQ(groups[1].title, QStringLiteral("Danger"));
        }
        int compared = 0;
        for (const auto &group : groups) {
            for (const auto &row : group.items) {
                const auto found = menu.find(row.action);
                if (row.action == DocumentMenuAction::none || found == menu.end())
                    continue;
                SCOPED_TRACE(row.label.toStdString());
                ++compared;
                EXPECT_EQ(row.enabled, found->second->enabled);
                if (c.conditions.networkLock && !row.enabled && found->second->hint == *c.conditions.networkLock) {
                    EXPECT_EQ(row.hint, *c.conditions.networkLock);
                }
            }
        }
        // Every action of the menu has its twin in the sheet, except the menu's own view of
        // the delivery note's cancel (a danger entry there too).
        EXPECT_GE(compared, int(menu.size()) - 1);
    }
}

} // namespace
} // namespace pv::documents
