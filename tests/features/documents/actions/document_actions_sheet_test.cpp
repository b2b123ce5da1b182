#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/actions/document_actions_sheet.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QDir>

namespace pv::documents {
namespace {

class ActionsSheetTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        width = 390;
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentActionHooks::navigate = nullptr;
        DocumentActionsFixture::TearDown();
    }
    DocumentActionsSheet *sheet() const { return window->findChild<DocumentActionsSheet *>(); }
    DocumentActionRow *row(const QString &label) const
    {
        for (DocumentActionRow *r : sheet()->rows())
            if (r->row().label == label)
                return r;
        return nullptr;
    }
};

TEST_F(ActionsSheetTest, DisabledEntriesExplainAndEnabledOnesCloseThenRun)
{
    QStringList visited;
    DocumentActionHooks::navigate = [&visited](QWidget *, QString path) { visited << path; };
    DocumentActionTarget t = seeded(Meta::invoices());
    t.isProvisional = true;
    std::optional<bool> result;
    auto drive = [](QWidget *w, DocumentActionTarget target, std::optional<bool> *out) -> QCoro::Task<void> {
        *out = co_await showDocumentActionsSheet(w, target, [] {});
    };
    auto running = drive(window.get(), t, &result);
    ASSERT_TRUE(waitFor([this] { return sheet() != nullptr; }));

    DocumentActionRow *email = row(QStringLiteral("Envoyer par e-mail"));
    ASSERT_NE(email, nullptr);
    EXPECT_FALSE(email->row().enabled);
    QTest::mouseClick(email, Qt::LeftButton, {}, email->rect().center());
    EXPECT_EQ(toasts(),
              QStringList{QStringLiteral("Document provisoire : disponible après validation par le serveur")});
    EXPECT_NE(sheet(), nullptr);
    EXPECT_FALSE(result.has_value());
    // Nothing that needs the server is offered to a provisional document.
    EXPECT_EQ(row(QStringLiteral("Envoyer au comptable")), nullptr);

    DocumentActionRow *edit = row(QStringLiteral("Modifier"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
    EXPECT_EQ(result, std::optional<bool>(true));
    ASSERT_TRUE(waitFor([&visited] { return !visited.isEmpty(); }));
    EXPECT_EQ(visited, QStringList{Meta::invoices().editPath(t.id)});
    EXPECT_EQ(server.journal().size(), 0u);
}

TEST_F(ActionsSheetTest, ScreensInBothThemesAndWidths)
{
    DocumentActionTarget t = seeded(Meta::invoices());
    t.dueDate = QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0));
    t.partyEmail = QStringLiteral("compta@brasserie-dupont.be");
    t.partyName = QStringLiteral("Brasserie Dupont");
    struct Look
    {
        bool dark;
        int w, h;
        const char *name;
    };
    const Look looks[] = {{false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"},
                          {false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.w, look.h);
        paintBackground();
        std::optional<bool> result;
        auto drive = [](QWidget *w, DocumentActionTarget target, std::optional<bool> *out) -> QCoro::Task<void> {
            *out = co_await showDocumentActionsSheet(w, target, [] {});
        };
        auto running = drive(window.get(), t, &result);
        ASSERT_TRUE(waitFor([this] { return sheet() != nullptr; }));
        QTest::qWait(40);
        EXPECT_TRUE(window->grab().toImage().save(shot(QStringLiteral("actions_sheet_") + QString::fromLatin1(look.name))));
        EXPECT_GE(sheet()->rows().size(), 15);
        PvOverlayEntry::popFrom(sheet(), std::nullopt);
        ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
        EXPECT_EQ(result, std::optional<bool>(false));
        ASSERT_TRUE(waitFor([this] { return sheet() == nullptr; }));
    }
}

} // namespace
} // namespace pv::documents
