#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/sending/peppol_error_sheet.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

namespace pv::documents {
namespace {

QCoro::Task<bool> fixSaved(QWidget *, DocumentPeppolFixRecipient) { co_return true; }

DocumentPeppolError peppolError(const char *title, const char *message, const char *hint = nullptr,
                                const char *raw = nullptr)
{
    DocumentPeppolError e;
    e.title = QString::fromUtf8(title);
    e.message = QString::fromUtf8(message);
    if (hint)
        e.hint = QString::fromUtf8(hint);
    if (raw)
        e.raw = QString::fromUtf8(raw);
    return e;
}

DocumentPeppolRetry retryBlock(bool canRetry)
{
    DocumentPeppolRetry r;
    r.inError = true;
    r.canRetry = canRetry;
    r.message = QStringLiteral("Corrigez d'abord l'identifiant du client.");
    r.error = peppolError("Destinataire inconnu", "Le client n'est pas inscrit sur Peppol.",
                          "Vérifiez son numéro d'entreprise.", "SMP lookup failed: 0208:0987654321");
    r.errors = {*r.error, peppolError("Adresse", "Rue manquante")};
    DocumentPeppolFixRecipient fix;
    fix.customerId = 5;
    fix.primary = true;
    r.fixRecipient = fix;
    return r;
}

TEST(PeppolErrorText, JoinsTitleAndMessage)
{
    EXPECT_EQ(peppolErrorText(peppolError(" Refus ", "Numéro TVA invalide"), QStringLiteral("x")),
              QString::fromUtf8("Refus : Numéro TVA invalide"));
    EXPECT_EQ(peppolErrorText(peppolError(" ", ""), QStringLiteral("repli")), QStringLiteral("repli"));
    EXPECT_EQ(peppolErrorText(std::nullopt, QStringLiteral("repli")), QStringLiteral("repli"));
}

TEST(PeppolRetryToast, FallsBackToItsOwnTexts)
{
    struct Row
    {
        const char *name;
        PeppolRetryResult result;
        QString toast;
    };
    const auto result = [](qint64 status, bool success, std::optional<QString> code,
                           std::optional<QString> message = std::nullopt) {
        PeppolRetryResult r;
        r.httpStatus = status;
        r.success = success;
        r.code = std::move(code);
        r.message = std::move(message);
        return r;
    };
    const Row rows[] = {
        {"accepted", result(200, true, std::nullopt), QStringLiteral("Document renvoyé via Peppol.")},
        {"in progress", result(409, false, QStringLiteral("in_progress")),
         QString::fromUtf8("Un envoi Peppol est déjà en cours pour ce document.")},
        {"already sent", result(409, false, std::nullopt), QString::fromUtf8("Ce document est déjà envoyé via Peppol.")},
        {"503 ignores the server text", result(503, false, std::nullopt, QStringLiteral("Upstream")),
         QString::fromUtf8("Réseau Peppol injoignable : réessayez dans quelques minutes.")},
        {"refused without text", result(422, false, std::nullopt), QStringLiteral("Renvoi Peppol impossible.")},
    };
    QWidget window;
    window.resize(800, 600);
    window.show();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        showPeppolRetryToast(&window, row.result);
        ASSERT_EQ(PvToast::list().size(), 1u);
        EXPECT_EQ(PvToast::list().front()->message, row.toast);
    }
    PvToast::discardAll();
}

class PeppolErrorSheetTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        answerer.stop();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        SensitiveAuth::confirm = [](QString) -> QCoro::Task<bool> { co_return true; };
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentActionsFixture::TearDown();
    }
    PeppolErrorPanel *open(qint64 id, bool canResend, std::optional<DocumentPeppolRetry> retry, bool *done,
                           bool *resent)
    {
        QCoro::connect(showPeppolErrorSheet(window.get(), id, canResend, QStringLiteral("F-2026-001"), retry),
                       window.get(), [done, resent](bool value) {
                           *resent = value;
                           *done = true;
                       });
        PeppolErrorPanel *panel = nullptr;
        waitFor([&] {
            panel = window->findChild<PeppolErrorPanel *>();
            return panel && panel->isVisible();
        });
        return panel;
    }
};

TEST_F(PeppolErrorSheetTest, WhatThePanelOffers)
{
    struct Row
    {
        const char *name;
        bool canResend;
        std::optional<DocumentPeppolRetry> retry;
        bool retryShown;
        bool fixShown;
        int boxes;
    };
    const Row rows[] = {
        // main, advice, the second error (the first repeats the main one), the lock reason
        {"block refuses the resend", true, retryBlock(false), false, true, 4},
        {"block allows it", false, retryBlock(true), true, true, 3},
        {"no block: the caller decides", true, std::nullopt, true, false, 1},
        {"no block, no permission", false, std::nullopt, false, false, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        bool done = false, resent = false;
        PeppolErrorPanel *panel = open(seeded(Meta::invoices()).id, row.canResend, row.retry, &done, &resent);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->retryButton() != nullptr, row.retryShown);
        EXPECT_EQ(panel->fixButton() != nullptr, row.fixShown);
        EXPECT_EQ(panel->boxTexts().size(), row.boxes) << panel->boxTexts().join(QLatin1Char('|')).toStdString();
        PvOverlayEntry::popFrom(panel, QVariant(false));
        ASSERT_TRUE(waitFor([&done] { return done; }));
        EXPECT_FALSE(resent);
    }
}

TEST_F(PeppolErrorSheetTest, AFixedRecipientUnlocksTheResend)
{
    PeppolErrorHooks::fixRecipient = [](QWidget *w, DocumentPeppolFixRecipient f) { return fixSaved(w, f); };
    bool done = false, resent = false;
    PeppolErrorPanel *panel = open(seeded(Meta::invoices()).id, true, retryBlock(false), &done, &resent);
    ASSERT_TRUE(panel && panel->fixButton());
    EXPECT_EQ(panel->fixButton()->options().variant, PvButtonVariant::primary);
    panel->fixButton()->click();
    ASSERT_TRUE(waitFor([panel] { return panel->retryButton() != nullptr; }));
    EXPECT_EQ(panel->fixButton()->options().variant, PvButtonVariant::secondary);
    EXPECT_TRUE(panel->boxTexts().contains(
        QString::fromUtf8("Destinataire mis à jour : vous pouvez renvoyer le document via Peppol.")));
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(window->grab().save(shot(QStringLiteral("peppol_error_fixed_light_wide"))));
    PvOverlayEntry::popFrom(panel, QVariant(false));
    ASSERT_TRUE(waitFor([&done] { return done; }));
}

TEST_F(PeppolErrorSheetTest, ResendAnswersCloseOrExplain)
{
    struct Row
    {
        const char *name;
        int status;
        std::optional<std::string> code;
        Json error;
        bool closes;
        QString toast;
        std::optional<QString> redBox;
    };
    const Row rows[] = {
        {"accepted", 200, std::nullopt, Json::object(), true, QStringLiteral("Document renvoyé via Peppol."),
         std::nullopt},
        {"already running", 409, std::string("in_progress"), Json::object(), true,
         QString::fromUtf8("Envoi Peppol en cours."), std::nullopt},
        {"already sent", 409, std::nullopt, Json::object(), true,
         QString::fromUtf8("Document déjà envoyé via Peppol."), std::nullopt},
        {"network down", 503, std::nullopt, Json::object(), false,
         QString::fromUtf8("Réseau Peppol injoignable : réessayez dans quelques minutes."), std::nullopt},
        {"refused", 422, std::nullopt, Json{{"title", "Refus"}, {"message", "TVA invalide"}}, false,
         QStringLiteral("Refus : TVA invalide"), QStringLiteral("Refus\nTVA invalide")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        actions->peppolRetryStatus = row.status;
        actions->peppolRetryCode = row.code;
        actions->peppolRetryError = row.error;
        bool done = false, resent = false;
        PeppolErrorPanel *panel = open(seeded(Meta::invoices()).id, true, std::nullopt, &done, &resent);
        ASSERT_TRUE(panel && panel->retryButton());
        panel->retryButton()->click();
        ASSERT_TRUE(waitFor([&] { return done || (!panel->retrying() && !toasts().isEmpty()); }));
        EXPECT_EQ(done, row.closes);
        EXPECT_EQ(toasts(), QStringList{row.toast});
        if (row.closes) {
            EXPECT_TRUE(resent);
            continue;
        }
        EXPECT_EQ(panel->boxTexts().contains(row.redBox.value_or(QStringLiteral("-"))), row.redBox.has_value())
            << panel->boxTexts().join(QLatin1Char('|')).toStdString();
        PvOverlayEntry::popFrom(panel, QVariant(false));
        ASSERT_TRUE(waitFor([&done] { return done; }));
    }
    EXPECT_EQ(requests("POST", QStringLiteral("/documents/{id}/peppol/retry")), std::size(rows));
}

TEST_F(PeppolErrorSheetTest, Screens)
{
    struct Look
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Look looks[] = {{false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        bool done = false, resent = false;
        PeppolErrorPanel *panel = open(seeded(Meta::invoices()).id, true, retryBlock(true), &done, &resent);
        ASSERT_TRUE(panel);
        waitFor([] { return false; }, 100);
        EXPECT_TRUE(window->grab().save(shot(QStringLiteral("peppol_error_%1").arg(look.name))));
        PvOverlayEntry::popFrom(panel, QVariant(false));
        ASSERT_TRUE(waitFor([&done] { return done; }));
        waitFor([this] { return !window->findChild<PeppolErrorPanel *>(); }, 1000);
    }
}

} // namespace
} // namespace pv::documents
