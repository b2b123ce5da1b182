#include "core/async/detach.h"
#include "features/documents/payments/bulk_paid.h"
#include "payments_fixture.h"
#include "standin_fault.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

using namespace pv;
using namespace pv::documents;

namespace bulk_paid_test {

class BulkPaid : public paytest::PaymentsFixture
{
protected:
    static QCoro::Task<void> runInto(QWidget *context, QList<qint64> ids, std::function<void()> onDone,
                                     std::optional<bool> *out)
    {
        auto flow = bulkMarkPaid(context, std::move(ids), std::move(onDone));
        *out = co_await std::move(flow);
    }
    void start(QList<qint64> ids)
    {
        result.reset();
        detach(runInto(window.get(), std::move(ids), [this] { ++reloads; }, &result), QStringLiteral("test bulk paid"));
    }
    PvButton *confirmButton() const
    {
        auto *b = window->findChild<PvButton *>(QStringLiteral("bulk-paid-confirm"));
        return b && b->isVisible() ? b : nullptr;
    }
    QStringList recapTexts() const
    {
        QStringList out;
        if (auto *recap = window->findChild<QWidget *>(QStringLiteral("bulkPaidRecap")))
            for (auto *l : recap->findChildren<PvLabel *>())
                out << l->text();
        return out;
    }
    Json body(const QByteArray &method, const QString &path, size_t at = 0) const
    {
        const auto entries = server.journalFor(method, path);
        return at < entries.size() ? Json::parse(entries[at].body.toStdString()) : Json();
    }
    std::optional<bool> result;
    int reloads = 0;
};

TEST_F(BulkPaid, PreviewRecapApplyAndUndoThroughTheToast)
{
    const qint64 a = invoice(100, 100, "F-1");
    const qint64 b = invoice(250.5, 200, "F-2", Json{{"peppol_sent", true}});
    const qint64 c = invoice(80, 80, "F-3");
    const qint64 paid = invoice(50, 0, "F-4");
    const qint64 draft = invoice(60, 60, "F-5", Json{{"status", "draft"}});
    start({a, b, c, paid, draft});
    ASSERT_TRUE(waitFor([&] { return confirmButton() != nullptr; }));
    EXPECT_TRUE(confirmButton()->isActive());
    const QStringList recap = recapTexts();
    for (const char *expected : {"Total réglé", "380,00 €", "Paiement non précisé", "Date de chaque document", "Ignorés",
                                 "déjà payé", "brouillon, jamais émis",
                                 "1 document Peppol : le statut payé sera transmis au réseau et ne pourra pas être annulé d'ici."}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(recap.contains(QString::fromUtf8(expected))) << recap.join(u'|').toStdString();
    }
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/document-actions/bulk-paid/apply")).size(), 0u);
    click(confirmButton());
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(body("POST", QStringLiteral("/document-actions/bulk-paid/apply"))["ids"],
              Json::array({a, b, c, paid, draft}));
    EXPECT_EQ(server.collection(QStringLiteral("documents")).find(a)->value("remaining", -1.0), 0.0);

    ASSERT_FALSE(PvToast::list().empty());
    const auto toast = PvToast::list().back();
    EXPECT_EQ(toast->message, QStringLiteral("3 document(s) marqué(s) payé(s), 2 ignoré(s)"));
    EXPECT_EQ(toast->options.durationMs, 12000);
    EXPECT_EQ(toast->options.actionLabel, QStringLiteral("Annuler"));
    ASSERT_TRUE(toast->options.onAction);
    toast->options.onAction();
    ASSERT_TRUE(waitFor([&] { return reloads == 2; }));
    const auto undo = server.journalFor("POST", QStringLiteral("/document-actions/bulk-paid/{batch}/undo"));
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(Json::parse(undo[0].body.toStdString())["ids"], Json::array({a, b, c}));
    // The Peppol document keeps its payment.
    EXPECT_TRUE(toasts().contains(
        QString::fromUtf8("2 paiement(s) annulé(s), 1 conservé(s) (Peppol, TVA ou modifié depuis).")));
    EXPECT_EQ(server.collection(QStringLiteral("documents")).find(a)->value("remaining", -1.0), 100.0);
    EXPECT_EQ(server.collection(QStringLiteral("documents")).find(b)->value("remaining", -1.0), 0.0);
}

TEST_F(BulkPaid, CancelNothingPayableAndMissingRoutes)
{
    const qint64 open = invoice(100, 100, "F-10");
    const qint64 paid = invoice(40, 0, "F-11");
    struct Row
    {
        const char *name;
        QList<qint64> ids;
        int previewStatus; // 0: the route answers
        bool confirmEnabled;
        const char *toast;
    };
    const Row rows[] = {
        {"cancelled confirmation", {open}, 0, true, nullptr},
        {"nothing payable", {paid}, 0, false, nullptr},
        {"server without the route", {open}, 404, false,
         "Action indisponible pour le moment : le serveur n'a pas encore reçu la mise à jour."},
        {"method refused", {open}, 405, false,
         "Action indisponible pour le moment : le serveur n'a pas encore reçu la mise à jour."},
        {"server failure", {open}, 500, false, "Panne du serveur"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        reloads = 0;
        if (row.previewStatus) {
            StandinFault fault = StandinFault::answer(row.previewStatus, Json{{"message", "Panne du serveur"}});
            fault.remaining = 1;
            server.addFault("POST", QStringLiteral("/document-actions/bulk-paid/preview"), fault);
        }
        start(row.ids);
        if (row.toast) {
            ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
            EXPECT_TRUE(toasts().contains(QString::fromUtf8(row.toast))) << toasts().join(u'|').toStdString();
        } else {
            ASSERT_TRUE(waitFor([&] { return confirmButton() != nullptr; }));
            EXPECT_EQ(confirmButton()->isActive(), row.confirmEnabled);
            if (!row.confirmEnabled) {
                EXPECT_FALSE(recapTexts().contains(QString::fromUtf8("Total réglé")));
            }
            // "Annuler" closes with false.
            for (auto *b : window->findChildren<PvButton *>())
                if (b->isVisible() && b->label() == QStringLiteral("Annuler")) {
                    click(b);
                    break;
                }
            ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        }
        EXPECT_FALSE(*result);
        EXPECT_EQ(reloads, 0);
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/document-actions/bulk-paid/apply")).size(), 0u);
        waitFor([&] { return !confirmButton(); }, 2000);
    }
}

TEST(BulkPaidSummaryReading, AnswersAndLabels)
{
    struct Row
    {
        const char *name;
        const char *answer;
        bool readable;
        qint64 payable;
        std::vector<std::pair<QString, qint64>> reasons;
        QList<qint64> ids;
    };
    const Row rows[] = {
        {"full", R"({"data":{"payable_count":3,"ignored_count":3,"total":"12,5","payable":[{"id":1},{"id":2.0},{"id":3}],
                    "ignored":[{"reason":"already_paid"},{"reason":"already_paid"},{}],"batch":"b1","undoable":3}})",
         true, 3, {{QStringLiteral("already_paid"), 2}, {QStringLiteral("other"), 1}}, {1, 2, 3}},
        {"no data", R"({"success":true})", true, 0, {}, {}},
        {"data not a map", R"({"data":[1]})", false, 0, {}, {}},
        {"ignored not a list", R"({"data":{"ignored":{"reason":"x"}}})", false, 0, {}, {}},
        {"entry not a map", R"({"data":{"payable":[4]}})", false, 0, {}, {}},
        {"id not a number", R"({"data":{"payable":[{"id":"4"}]}})", false, 0, {}, {}},
        {"count not a number", R"({"data":{"payable_count":"3"}})", false, 0, {}, {}},
        {"numeric reason", R"({"data":{"payable_count":2.9,"ignored":[{"reason":7}]}})", true, 2,
         {{QStringLiteral("7"), 1}}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto s = BulkPaidSummary::fromJson(Json::parse(row.answer));
        ASSERT_EQ(s.has_value(), row.readable);
        if (!s)
            continue;
        EXPECT_EQ(s->payableCount, row.payable);
        EXPECT_EQ(s->reasons, row.reasons);
        EXPECT_EQ(s->payableIds, row.ids);
    }
    const auto full = BulkPaidSummary::fromJson(Json::parse(rows[0].answer));
    EXPECT_DOUBLE_EQ(full->total, 12.5);
    EXPECT_EQ(full->batch, QStringLiteral("b1"));

    const std::pair<const char *, const char *> labels[] = {
        {"already_paid", "déjà payé"}, {"draft", "brouillon, jamais émis"}, {"cancelled", "annulé"},
        {"payment_plan", "réglé par un plan de paiement"}, {"type", "type de document non réglable"},
        {"status", "statut non réglable"}, {"not_found", "introuvable"}, {"other", "erreur"}, {"weird", "erreur"}};
    for (const auto &[reason, label] : labels) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(bulkPaidReasonLabel(QString::fromUtf8(reason)), QString::fromUtf8(label));
    }
    EXPECT_EQ(bulkPaidRecap(0, 4), QStringLiteral("0 document(s) marqué(s) payé(s), 4 ignoré(s)"));
}

TEST_F(BulkPaid, RecapScreenshots)
{
    const qint64 a = invoice(1452, 1452, "F-2026-031", Json{{"peppol_sent", true}});
    const qint64 b = invoice(605, 605, "F-2026-035");
    const qint64 c = invoice(90, 0, "F-2026-036");
    struct Shot
    {
        bool dark;
        int width;
        int height;
        const char *name;
    };
    const Shot shots[] = {{false, 1280, 800, "bulk_paid_recap_light_wide"}, {true, 1280, 800, "bulk_paid_recap_dark_wide"},
                          {false, 390, 844, "bulk_paid_recap_light_phone"}, {true, 390, 844, "bulk_paid_recap_dark_phone"}};
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.name);
        PvThemeHost::instance().apply(s.dark);
        window->resize(s.width, s.height);
        start({a, b, c});
        ASSERT_TRUE(waitFor([&] { return confirmButton() != nullptr; }));
        saveShot(QString::fromUtf8(s.name));
        const QImage image(shot(QString::fromUtf8(s.name)));
        EXPECT_EQ(image.size(), QSize(s.width, s.height));
        for (auto *bt : window->findChildren<PvButton *>())
            if (bt->isVisible() && bt->label() == QStringLiteral("Annuler")) {
                click(bt);
                break;
            }
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        waitFor([&] { return !confirmButton(); }, 2000);
    }
}

} // namespace bulk_paid_test
