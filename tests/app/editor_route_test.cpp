#include "app/routing/router.h"
#include "app/shell/shell_controller.h"
#include "app_composition_fixture.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_page.h"
#include "standin_document_form_routes.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

using EditorRouteTest = AppCompositionFixture;

// The composed application opens the editor on its route, tells the shell a
// form is open, and after a save shows the new document's page.
TEST_F(EditorRouteTest, CreateRouteOpensTheEditorAndSavingMovesOn)
{
    auto form = installDocumentFormRoutes(server);
    signIn();
    app->router()->go(QStringLiteral("/documents/invoices/create"));
    settle();
    ASSERT_NE(app->frame(), nullptr);
    documents::DocumentFormPage *page = nullptr;
    ASSERT_TRUE(TaskRunner::waitUntil([&] {
        page = app->frame()->findChild<documents::DocumentFormPage *>();
        return page && !page->controller().loading;
    }));
    EXPECT_EQ(app->shell().openDocumentForms(), 1);
    auto &c = page->controller();
    ASSERT_FALSE(c.refs.parties.isEmpty());
    c.setParty(c.refs.parties.first().id);
    documents::LineDraft *line = c.lines.isEmpty() ? c.addProductLine() : c.lines.first();
    line->title.setText(QStringLiteral("Conseil"));
    line->unitPrice.setText(QStringLiteral("100"));
    c.touch();
    const auto saved = runTask(page->save());
    ASSERT_TRUE(saved.has_value());
    settle();
    EXPECT_EQ(app->router()->currentLocation(), QStringLiteral("/documents/invoices/%1").arg(*saved));
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/documents")).size(), 1u);
    ASSERT_TRUE(TaskRunner::waitUntil([&] { return app->shell().openDocumentForms() == 0; }));

    // The edit route opens the same editor on an existing document.
    app->router()->go(QStringLiteral("/documents/invoices/501/edit"));
    settle();
    ASSERT_TRUE(TaskRunner::waitUntil([&] {
        page = app->frame()->findChild<documents::DocumentFormPage *>();
        return page && !page->controller().loading;
    }));
    EXPECT_EQ(page->controller().documentId, std::optional<qint64>(501));
    EXPECT_FALSE(page->controller().loadError.has_value());
}

} // namespace
} // namespace pv::test
