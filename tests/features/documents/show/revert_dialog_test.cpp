#include "document_show_fixture.h"

#include "core/async/detach.h"
#include "features/documents/show/history_card.h"
#include "features/documents/show/revert_dialog.h"
#include "standin_fault.h"
#include "ui/components/label.h"
#include "ui/components/text_field.h"

#include "data/repositories/documents_repository.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace pv::documents {
namespace {

class RevertDialogTest : public DocumentShowFixture
{
protected:
    // Types the reason and presses the confirm button of the open dialog.
    void submit(const QString &reason)
    {
        // The dialog of the row before has gone.
        ASSERT_TRUE(waitFor([this] { return window->findChildren<QWidget *>(QStringLiteral("revertDialog")).size() <= 1; }));
        ASSERT_TRUE(waitFor([this] { return window->findChild<PvTextArea *>(QStringLiteral("revertReason")); }));
        ASSERT_EQ(window->findChildren<QWidget *>(QStringLiteral("revertDialog")).size(), 1);
        auto *field = window->findChild<PvTextArea *>(QStringLiteral("revertReason"));
        field->input()->setPlainText(reason);
        auto *confirm = window->findChild<QAbstractButton *>(QStringLiteral("revertConfirm"));
        ASSERT_NE(confirm, nullptr);
        confirm->click();
    }
    QString message() const
    {
        auto *label = window->findChild<PvLabel *>(QStringLiteral("revertMessage"));
        return label && !label->isHidden() ? label->text() : QString();
    }
    const Json &invoice() { return *server.collection(QStringLiteral("documents")).find(1501); }
};

TEST_F(RevertDialogTest, ShortReasonsAreRefusedAndAcceptedOnesRevert)
{
    struct Row
    {
        const char *name;
        QString type;
        qint64 id;
        QString reason;
        QString path; // empty: nothing may be sent
        bool done;
        double remaining;
    };
    const Row rows[] = {
        {"two letters and spaces", QStringLiteral("payment"), 9101, QStringLiteral("ab   "), {}, false, 71},
        {"spaces around one letter", QStringLiteral("link"), 8801, QStringLiteral("  x  "), {}, false, 71},
        {"payment", QStringLiteral("payment"), 9101, QStringLiteral("  Mauvaise facture "),
         QStringLiteral("/transactions/{id}/revert"), true, 171},
        {"bank link", QStringLiteral("link"), 8801, QStringLiteral("Mauvais rapprochement"),
         QStringLiteral("/bank-links/{id}/revert"), true, 221},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PvToast::discardAll();
        DocumentHistoryRevert revert;
        revert.type = row.type;
        revert.id = row.id;
        revert.label = QStringLiteral("Annuler le paiement");
        auto dialog = std::make_shared<std::optional<bool>>();
        pv::detach([](QWidget *w, DocumentHistoryRevert r, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            *out = co_await confirmRevertPayment(w, QStringLiteral("100,00 €"), r);
        }(window.get(), revert, dialog), QStringLiteral("test dialog"));
        submit(row.reason);
        if (!row.done) {
            settle(100);
            EXPECT_EQ(message(), QStringLiteral("Indiquez le motif de l'annulation."));
            EXPECT_EQ(server.journal().size(), 0u);
            EXPECT_FALSE(dialog->has_value());
            window->findChild<QAbstractButton *>(QStringLiteral("revertBack"))->click();
            ASSERT_TRUE(waitFor([&] { return dialog->has_value(); }));
            EXPECT_FALSE(**dialog);
            ASSERT_TRUE(waitFor([this] { return !window->findChild<QWidget *>(QStringLiteral("revertDialog")); }));
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return dialog->has_value(); }));
        EXPECT_TRUE(**dialog);
        ASSERT_TRUE(waitFor([this] { return !window->findChild<QWidget *>(QStringLiteral("revertDialog")); }));
        ASSERT_EQ(requests("POST", row.path), 1u);
        Json sent = Json::object();
        sent["reason"] = row.reason.trimmed().toStdString();
        EXPECT_EQ(Json::parse(server.journalFor("POST", row.path).front().body.toStdString()).dump(), sent.dump());
        EXPECT_DOUBLE_EQ(invoice()["remaining"].get<double>(), row.remaining);
        const QStringList expected{QStringLiteral("Annulation effectuée : statut et reste dû restaurés.")};
        EXPECT_EQ(toasts(), expected);
        // The history keeps the step, as an "is_revert" entry.
        const auto history = pv::test::runTask(repos->documents->history(1501));
        EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const auto &h) { return h.isRevert; }));
    }
}

TEST_F(RevertDialogTest, RefusedRevertKeepsTheDialogAndTheReason)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        QString message;
    };
    const Row rows[] = {
        {"refused with a message",
         StandinFault::answer(422, Json{{"success", false}, {"message", "Paiement verrouillé par le comptable."}}),
         QStringLiteral("Paiement verrouillé par le comptable.")},
        // The acknowledgement then carries the client's own failure text.
        {"success false without message", StandinFault::answer(200, Json{{"success", false}}),
         QString::fromUtf8("L'opération n'a pas abouti.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        StandinFault fault = row.fault;
        fault.remaining = 1;
        server.addFault("POST", QStringLiteral("/transactions/{id}/revert"), fault);
        DocumentHistoryRevert revert;
        revert.type = QStringLiteral("payment");
        revert.id = 9101;
        revert.label = QStringLiteral("Annuler le paiement");
        auto dialog = std::make_shared<std::optional<bool>>();
        pv::detach([](QWidget *w, DocumentHistoryRevert r, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            *out = co_await confirmRevertPayment(w, std::nullopt, r);
        }(window.get(), revert, dialog), QStringLiteral("test dialog"));
        submit(QStringLiteral("Doublon de paiement"));
        ASSERT_TRUE(waitFor([&] { return !message().isEmpty(); }, 8000));
        EXPECT_EQ(message(), row.message);
        EXPECT_FALSE(dialog->has_value());
        auto *field = window->findChild<PvTextArea *>(QStringLiteral("revertReason"));
        EXPECT_EQ(field->text(), QStringLiteral("Doublon de paiement"));
        EXPECT_TRUE(window->findChild<QAbstractButton *>(QStringLiteral("revertConfirm"))->isEnabled());
        EXPECT_EQ(invoice()["transactions"].size(), 2u);
        window->findChild<QAbstractButton *>(QStringLiteral("revertBack"))->click();
        ASSERT_TRUE(waitFor([&] { return dialog->has_value(); }));
        ASSERT_TRUE(waitFor([this] { return !window->findChild<QWidget *>(QStringLiteral("revertDialog")); }));
    }
}

TEST_F(RevertDialogTest, HistoryOffersTheUndoOfPaymentsAndBankLinks)
{
    DocumentHistoryCard card(1501, *repos, {});
    ASSERT_TRUE(waitFor([&] { return card.loaded(); }));
    QStringList kinds;
    for (const DocumentHistoryItem &item : card.items())
        if (item.revert)
            kinds << item.revert->type + QLatin1Char(':') + QString::number(item.revert->id);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("payment:9101"), QStringLiteral("link:8801")}));
    EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("historyRevert")).size(), 2);
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

using DocumentShowHistoryTest = RevertDialogTest;

TEST_F(DocumentShowHistoryTest, RowsStylesAndTheFirstEight)
{
    Json &doc = addDocument(6001, 2, 10, 100);
    Json log = Json::array();
    log.push_back(Json{{"id", "a"}, {"kind", "status_changed"}, {"title", "Statut modifié"}, {"at_local", "01/12/2026 10:00"},
                       {"user", "An"}, {"app", "web"}, {"device", "web"},
                       {"details", Json::array({Json{{"label", "Statut"}, {"before", "Créé"}, {"after", "Envoyé"}},
                                                Json{{"label", "Note"}, {"before", "x"}, {"after", nullptr}}})}});
    log.push_back(Json{{"id", "b"}, {"kind", "payment_added"}, {"title", "Paiement"}, {"reverted", true},
                       {"app", "ios"}, {"device", "iPhone"}});
    log.push_back(Json{{"id", "c"}, {"kind", "payment_removed"}, {"title", "Annulation"}, {"is_revert", true},
                       {"reason", "Doublon"}});
    log.push_back(Json{{"id", "d"}, {"kind", "bank_link"}, {"title", "Liaison"},
                       {"revert", Json{{"type", "link"}, {"id", 5}, {"label", "Annuler la liaison"},
                                       {"blocked", "Relevé clôturé"}}}});
    for (int i = 0; i < 4; ++i)
        log.push_back(Json{{"id", "e" + std::to_string(i)}, {"kind", "printed"}, {"title", "Imprimé"}});
    doc["history_log"] = log; // with the creation: 9 entries
    DocumentHistoryCard card(6001, *repos, {});
    ASSERT_TRUE(waitFor([&] { return card.loaded(); }));
    ASSERT_EQ(card.items().size(), 9);
    EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("historyRow")).size(), DocumentHistoryCard::kFirstRows);
    ASSERT_NE(card.findChild<QAbstractButton *>(QStringLiteral("historyShowAll")), nullptr);
    card.findChild<QAbstractButton *>(QStringLiteral("historyShowAll"))->click();
    settle(20);
    EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("historyRow")).size(), 9);
    EXPECT_EQ(card.findChild<QWidget *>(QStringLiteral("historyShowAll")), nullptr);

    struct Row
    {
        const char *name;
        int at;
        QRgb colour;
        QString meta;
        bool reverted;
        bool revertButton;
    };
    const Row rows[] = {
        {"creation", 0, 0xFF6366F1, {}, false, false},
        {"status with the same device", 1, 0xFF3B82F6, QStringLiteral("01/12/2026 10:00 · An · web"), false, false},
        {"reverted payment on a phone", 2, 0xFF16A34A, QString::fromUtf8("ios · iPhone"), true, false},
        {"an undo is red whatever its kind", 3, 0xFFDC2626, {}, false, false},
        {"blocked undo", 4, 0xFF16A34A, {}, false, false},
        {"anything else", 5, 0xFF64748B, {}, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DocumentHistoryItem &item = card.items().at(row.at);
        EXPECT_EQ(HistoryStyle::of(item).colour.rgba(), row.colour);
        if (!row.meta.isEmpty()) {
            EXPECT_EQ(historyMetaLine(item), row.meta);
        }
        EXPECT_EQ(item.reverted, row.reverted);
    }
    // The blocked undo shows its reason and no button; a missing after value reads "—".
    EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("historyRevert")).size(), 0);
    auto *blocked = card.findChild<PvLabel *>(QStringLiteral("historyBlocked"));
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->text(), QStringLiteral("Relevé clôturé"));
    QStringList afters;
    for (const PvLabel *label : card.findChildren<PvLabel *>(QStringLiteral("historyAfter")))
        afters << label->text();
    EXPECT_TRUE(afters.contains(QString::fromUtf8("—")));
    EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("historyReverted")).size(), 1);
}

TEST_F(DocumentShowHistoryTest, FailedLoadOffersARetryAndAnUndoReloads)
{
    StandinFault fault = StandinFault::answer(500, Json{{"message", "Panne"}});
    fault.remaining = 1;
    server.addFault("GET", QStringLiteral("/documents/{id}/history"), fault);
    int changes = 0;
    DocumentHistoryCard card(1501, *repos, [&changes] { ++changes; });
    card.setParent(window.get());
    card.show();
    ASSERT_TRUE(waitFor([&] { return card.error().has_value(); }));
    EXPECT_EQ(*card.error(), QStringLiteral("Impossible de charger l'historique."));
    card.findChild<QAbstractButton *>(QStringLiteral("historyRetry"))->click();
    ASSERT_TRUE(waitFor([&] { return card.loaded(); }));
    EXPECT_FALSE(card.error().has_value());
    // The undo of the bank-linked payment: its amount in the dialog, then a reload.
    auto *undo = card.findChildren<QAbstractButton *>(QStringLiteral("historyRevert")).value(1);
    ASSERT_NE(undo, nullptr);
    undo->click();
    submit(QStringLiteral("Mauvais rapprochement"));
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));
    EXPECT_EQ(requests("POST", QStringLiteral("/bank-links/{id}/revert")), 1u);
    ASSERT_TRUE(waitFor([&] { return requests("GET", QStringLiteral("/documents/{id}/history")) == 3; }));
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(card.items().begin(), card.items().end(), [](const auto &h) { return h.isRevert; });
    }));
}

} // namespace
} // namespace pv::documents
