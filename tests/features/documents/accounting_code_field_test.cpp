#include "document_form_fixture.h"
#include "features/documents/form/accounting_code_field.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class AccountingCode : public test::DocumentFormFixture
{
protected:
    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        form = &loaded(DocumentTypeMeta::purchases());
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        field = new AccountingCodeField(*form, *form->lines[0], repos.get());
        layout->addWidget(field);
        layout->addStretch();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        field->field()->input()->setFocus();
    }
    void TearDown() override
    {
        window.reset();
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }
    QStringList codes() const
    {
        QStringList out;
        for (const Json &entry : field->results())
            out << QString::fromStdString(entry.value("code", std::string()));
        return out;
    }

    DocumentFormController *form = nullptr;
    std::unique_ptr<QWidget> window;
    AccountingCodeField *field = nullptr;
};

} // namespace

TEST_F(AccountingCode, TypingSearchesAfterAPauseAndDropsOlderAnswers)
{
    // The answer for "6" comes back after the one for "61": it is dropped.
    server.addFault("GET", "/document-review/accounting-codes", StandinFault::delayed(400ms).times(1));
    QTest::keyClick(field->field()->input(), '6');
    EXPECT_EQ(form->lines[0]->accountingCode.text(), QStringLiteral("6"));
    EXPECT_EQ(field->helpText(), QStringLiteral("Compte 6 (saisie libre)"));
    clock.advance(249ms);
    EXPECT_EQ(requests("GET", "/document-review/accounting-codes"), 0u);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/document-review/accounting-codes") == 1; }));
    EXPECT_TRUE(field->showsSpinner()) << "a spinner in place of the menu button while searching";
    EXPECT_TRUE(field->menuButton()->isHidden());
    QTest::keyClick(field->field()->input(), '1');
    clock.advance(250ms);
    ASSERT_TRUE(waitUntil([&] { return field->results().size() == 3; }));
    QTest::qWait(600);
    EXPECT_EQ(codes(), (QStringList{"612000", "613000", "615000"}));
    EXPECT_FALSE(field->showsSpinner());
    EXPECT_FALSE(field->menuButton()->isHidden());
    ASSERT_NE(field->resultList(), nullptr);
    EXPECT_EQ(field->resultList()->parentWidget(), window.get()) << "a child of the window, not a popup";
    EXPECT_FALSE(field->resultList()->windowFlags().testFlag(Qt::Popup));
    const auto queries = server.journalFor("GET", "/document-review/accounting-codes");
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1].query.value(0).second, QStringLiteral("61"));

    field->pick(field->results().at(1));
    EXPECT_EQ(form->lines[0]->accountingCode.text(), QStringLiteral("613000"));
    EXPECT_EQ(form->lines[0]->accountingCodeId, 3);
    EXPECT_EQ(field->helpText(), QStringLiteral("Honoraires"));
    EXPECT_EQ(field->resultList(), nullptr);
}

TEST_F(AccountingCode, AMenuCodeIsConfirmedByTheServer)
{
    struct Row { const char *code; const char *helpAtOnce; std::optional<qint64> id; };
    const Row rows[] = {{"604000", "Achats de marchandises", 1}, {"620000", "Rémunérations", std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        field->pickCode(QString::fromLatin1(row.code));
        EXPECT_EQ(field->helpText(), QString::fromUtf8(row.helpAtOnce));
        EXPECT_FALSE(form->lines[0]->accountingCodeId);
        QTest::qWait(200);
        ASSERT_TRUE(waitUntil([&] { return form->lines[0]->accountingCodeId == row.id; }));
    }
}

TEST_F(AccountingCode, ResultListInBothThemesAndWidths)
{
    window.reset();
    for (const bool dark : {false, true})
        for (const int width : {1280, 700}) {
            SCOPED_TRACE(width);
            PvThemeHost::instance().apply(dark);
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette palette = page.palette();
            palette.setColor(QPalette::Window, PvTheme::of(&page).background);
            page.setPalette(palette);
            page.resize(width, 800);
            auto *layout = new QVBoxLayout(&page);
            auto *codeField = new AccountingCodeField(*form, *form->lines[0], repos.get());
            layout->addWidget(codeField);
            layout->addStretch();
            page.show();
            QApplication::setActiveWindow(&page);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            codeField->field()->input()->setFocus();
            codeField->field()->input()->clear();
            QTest::keyClicks(codeField->field()->input(), "61");
            clock.advance(250ms);
            ASSERT_TRUE(waitUntil([&] { return codeField->resultList() != nullptr; }));
            QWidget *list = codeField->resultList();
            EXPECT_LE(list->geometry().right(), width - 1) << "the list stays inside the window";
            const QString name = QStringLiteral("accounting_codes_%1_%2.png")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(width);
            const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
            QDir().mkpath(dir);
            EXPECT_TRUE(page.grab().save(QDir(dir).filePath(name)));
        }
}
