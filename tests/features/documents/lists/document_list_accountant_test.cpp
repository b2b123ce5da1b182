#include "core/links/url_launcher.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_actions.h"
#include "features/documents/lists/document_list_fixture.h"
#include "support/run_task.h"
#include "ui/components/button.h"

#include <QRadioButton>

namespace pv::documents {
namespace {

using pv::test::runTask;

class DocumentListAccountantTest : public DocumentListFixture
{
protected:
    void TearDown() override
    {
        UrlLauncher::setBackend(nullptr);
        DocumentListFixture::TearDown();
    }
    // Clicks the button or radio named `name` once a fresh one shows in the
    // window (a closed dialog stays on screen while it leaves).
    void clickWhenShown(const QString &name) { clickInTurn({name}); }
    // Clicks each named button in turn, once it shows.
    void clickInTurn(const QStringList &names)
    {
        // Buttons of a dialog still leaving from an earlier case are not ours.
        for (const QString &name : names)
            for (QAbstractButton *old : window->findChildren<QAbstractButton *>(name))
                if (!clicked.contains(old)) {
                    clicked.insert(old);
                    QObject::connect(old, &QObject::destroyed, [this, old] { clicked.remove(old); });
                }
        QTimer::singleShot(0, [this, names] {
          for (const QString &name : names) {
            const auto fresh = [this, name]() -> QAbstractButton * {
                for (QAbstractButton *w : window->findChildren<QAbstractButton *>(name))
                    if (w->isVisible() && !clicked.contains(w))
                        return w;
                return nullptr;
            };
            waitFor([&] { return fresh() != nullptr; });
            if (QAbstractButton *w = fresh()) {
                clicked.insert(w);
                QObject::connect(w, &QObject::destroyed, [this, w] { clicked.remove(w); });
                w->click();
            }
          }
        });
    }
    QSet<QObject *> clicked;
};

// Only documents not yet sent go; the modal's choice of a VAT cut-off
// reaches the server as given; the outcome is one toast and a fresh list.
TEST_F(DocumentListAccountantTest, SendsTheUnsentSelectionWithTheChosenCutoff)
{
    struct Case
    {
        const char *name;
        bool cutoff;
        bool everything; // the user takes "Toute la sélection"
        std::optional<std::string> sentCutoff;
    };
    const Case cases[] = {{"no VAT period closed", false, false, std::nullopt},
                          {"up to the cut-off", true, false, "2026-06-30"},
                          {"whole selection", true, true, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.collection(QStringLiteral("documents")).clear();
        seedInvoices(5);
        for (qint64 id = 1; id <= 5; ++id) {
            Json *record = server.collection(QStringLiteral("documents")).find(id);
            (*record)["submitted_to_fiduciary"] = id == 1;
            (*record)["peppol_required"] = id == 2;
        }
        if (c.cutoff)
            server.addFault("POST", QStringLiteral("/documents/bulk-submit-preflight"),
                            StandinFault::answer(200, Json{{"counts", Json{{"eligible", 3}, {"blocked_peppol", 1}}},
                                                           {"vat_cutoff", Json{{"end_date", "2026-06-30"},
                                                                               {"label", "T2 2026"},
                                                                               {"eligible_before", 2}}}}));
        auto state = listState();
        runTask(state->_load());
        state->setSelected({1, 2, 3, 4, 5});
        server.clearJournal();
        PvToast::discardAll();
        clickInTurn(c.everything ? QStringList{QStringLiteral("cutoffAll"), QStringLiteral("submitSend")}
                                 : QStringList{QStringLiteral("submitSend")});
        runTask(state->_bulkSubmit());

        const auto preflight = server.journalFor("POST", QStringLiteral("/documents/bulk-submit-preflight"));
        ASSERT_EQ(preflight.size(), 1u);
        EXPECT_EQ(Json::parse(preflight.front().body.toStdString())["document_ids"],
                  Json::array({"doc-5", "doc-4", "doc-3", "doc-2"})); // in the list's order
        const auto submit = server.journalFor("POST", QStringLiteral("/documents/bulk-toggle-submitted"));
        ASSERT_EQ(submit.size(), 1u);
        const Json body = Json::parse(submit.front().body.toStdString());
        EXPECT_EQ(body.contains("cutoff_date") ? std::optional<std::string>(body["cutoff_date"]) : std::nullopt,
                  c.sentCutoff);
        ASSERT_FALSE(toastTypes().isEmpty());
        EXPECT_EQ(toastTypes().last(), PvToastType::warning); // the Peppol one is refused
        EXPECT_TRUE(state->_selected.isEmpty());
        server.clearFaults();
    }
}

TEST_F(DocumentListAccountantTest, SelectionAlreadySentAsksNothing)
{
    seedInvoices(2);
    for (qint64 id = 1; id <= 2; ++id)
        (*server.collection(QStringLiteral("documents")).find(id))["submitted_to_fiduciary"] = true;
    auto state = listState();
    runTask(state->_load());
    state->setSelected({1, 2});
    runTask(state->_bulkSubmit());
    ASSERT_FALSE(toasts().isEmpty());
    EXPECT_EQ(toasts().last(), QStringLiteral("Les documents sélectionnés sont déjà transmis."));
    EXPECT_TRUE(server.journalFor("POST", QStringLiteral("/documents/bulk-submit-preflight")).empty());
    EXPECT_EQ(state->_selected.size(), 2);
}

// The archive of a period: a web link opens in the browser; anything else
// is never handed to the system; the e-mail delivery names the account.
TEST_F(DocumentListAccountantTest, ExportByPeriodOpensOnlyWebLinks)
{
    struct Case
    {
        const char *name;
        std::optional<Json> answer; // none: the stand-in's own
        bool email;
        bool opened;
        std::optional<QString> toast;
    };
    const Case cases[] = {
        {"download link", std::nullopt, false, true, std::nullopt},
        {"link of another scheme", Json{{"success", true}, {"url", "file:///etc/passwd"}}, false, false, std::nullopt},
        {"by e-mail", std::nullopt, true, false, QStringLiteral("Archive envoyée par email.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> opened;
        UrlLauncher::setBackend([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        server.clearFaults();
        server.clearJournal();
        PvToast::discardAll();
        if (c.answer)
            server.addFault("POST", QStringLiteral("/documents/export-by-period"), StandinFault::answer(200, *c.answer));
        auto state = listState();
        state->_filters.from = QDate(2026, 1, 1);
        state->_filters.to = QDate(2026, 3, 31);
        clickInTurn(c.email ? QStringList{QStringLiteral("deliveryEmail"), QStringLiteral("exportPeriodGo")}
                            : QStringList{QStringLiteral("exportPeriodGo")});
        runTask(state->_exportByPeriod());
        const auto sent = server.journalFor("POST", QStringLiteral("/documents/export-by-period"));
        ASSERT_EQ(sent.size(), 1u);
        const Json body = Json::parse(sent.front().body.toStdString());
        EXPECT_EQ(body["start_date"], "2026-01-01");
        EXPECT_EQ(body["end_date"], "2026-03-31");
        EXPECT_EQ(body["document_type_id"], 2);
        EXPECT_EQ(body["delivery"], c.email ? "email" : "download");
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_TRUE(opened.first().scheme().startsWith(QStringLiteral("http")));
        }
        if (c.toast) {
            ASSERT_FALSE(toasts().isEmpty());
            EXPECT_EQ(toasts().last(), *c.toast);
        }
        if (!c.opened && !c.email) {
            ASSERT_FALSE(toastTypes().isEmpty());
            EXPECT_EQ(toastTypes().last(), PvToastType::error);
        }
        EXPECT_FALSE(state->_busy);
    }
}

using DocumentListEmailsTest = DocumentListAccountantTest;

// The preview decides what goes; one request per document; a server that
// does not know the route stops the run with no summary.
TEST_F(DocumentListEmailsTest, SendsWhatThePreviewAllowsOneByOne)
{
    struct Case
    {
        const char *name;
        int count;
        bool rateLimited;
        qsizetype sends;
        QString toast;
        bool answer;
    };
    const Case cases[] = {
        {"eleven refused", 11, false, 0, QStringLiteral("Sélectionnez au maximum 10 documents à la fois."), false},
        {"one without address", 3, false, 2, QStringLiteral("2 e-mail(s) envoyé(s)."), true},
        {"server not updated", 3, true, 2,
         QStringLiteral("Action indisponible pour le moment : le serveur n'a pas encore reçu la mise à jour."), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.collection(QStringLiteral("documents")).clear();
        server.clearFaults();
        server.clearJournal();
        PvToast::discardAll();
        seedInvoices(c.count);
        for (qint64 id = 1; id <= c.count; ++id)
            (*server.collection(QStringLiteral("documents")).find(id))["customer_email"] =
                id == 3 ? "" : "compta@client.be";
        QList<DocumentActionTarget> targets;
        for (qint64 id = 1; id <= c.count; ++id) {
            DocumentActionTarget t;
            t.id = id;
            t.type = &DocumentTypeMeta::estimates();
            targets << t;
        }
        if (c.rateLimited) {
            // Let the first e-mail through, then limit.
            auto seen = std::make_shared<int>(0);
            server.addRoute("POST", QStringLiteral("/document-actions/send-email"), [seen](const StandinRequest &) {
                return ++*seen == 1 ? StandinResponse::json(200, Json{{"success", true}})
                                   : StandinResponse::json(405, Json{{"message", "Method Not Allowed"}});
            });
        }
        if (c.count <= 10)
            clickWhenShown(QStringLiteral("emailsSend"));
        const bool sent = runTask(DocumentListActions::sendEmails(window.get(), targets));
        EXPECT_EQ(sent, c.answer);
        EXPECT_EQ(qsizetype(server.journalFor("POST", QStringLiteral("/document-actions/send-email")).size()), c.sends);
        ASSERT_FALSE(toasts().isEmpty());
        EXPECT_EQ(toasts().last(), c.toast);
        standinInstallDocumentListRoutes(server);
    }
}

} // namespace
} // namespace pv::documents
