#include "document_form_fixture.h"
#include "features/documents/form/invoice_period_block.h"
#include "features/documents/form/invoice_period_presets.h"
#include "features/documents/form/recipient_tags_field.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class FormBlocks : public test::DocumentFormFixture
{
protected:
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }
    static void save(QWidget &page, const QString &name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
        QDir().mkpath(dir);
        EXPECT_TRUE(page.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
    // The widget `make` builds, alone on a page, in both themes and widths.
    static void shoot(const QString &name, const std::function<QWidget *()> &make)
    {
        for (const bool dark : {false, true})
            for (const int width : {1280, 700}) {
                PvThemeHost::instance().apply(dark);
                QWidget shot;
                paintBackground(shot);
                auto *v = new QVBoxLayout(&shot);
                v->addWidget(make());
                v->addStretch();
                shot.resize(width, 800);
                shot.show();
                QTest::qWait(20);
                save(shot, QStringLiteral("%1_%2_%3").arg(name, dark ? "dark" : "light").arg(width));
            }
    }
    static void paintBackground(QWidget &page)
    {
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, PvTheme::of(&page).background);
        page.setPalette(palette);
    }
};

} // namespace

TEST_F(FormBlocks, RecipientTagsCommitTheirPieces)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    form.setParty(11);
    ASSERT_TRUE(waitUntil([&] { return form._deliveryPartyId == 11; }));
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *tags = new RecipientTagsField(form, QStringLiteral("Destinataires supplémentaires"));
    layout->addWidget(tags);
    page.resize(700, 300);
    page.show();
    struct Row { const char *typed; const char *left; std::optional<const char *> error; QStringList tags; };
    const std::vector<Row> rows = {
        {"A@x.be; b@y.be  c@z.be", "", std::nullopt,
         {"factures@lambiek.be", "a@x.be", "b@y.be", "c@z.be"}},
        {"foo", "foo", "Adresse e-mail invalide", {"factures@lambiek.be", "a@x.be", "b@y.be", "c@z.be"}},
        {"FACTURES@lambiek.be, bar@x.y", "FACTURES@lambiek.be, bar@x.y", "Adresse e-mail invalide",
         {"factures@lambiek.be", "a@x.be", "b@y.be", "c@z.be"}},
        {"a@x.be", "a@x.be", "Adresse déjà ajoutée", {"factures@lambiek.be", "a@x.be", "b@y.be", "c@z.be"}},
        {"", "", std::nullopt, {"factures@lambiek.be", "a@x.be", "b@y.be", "c@z.be"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        tags->input()->setText(QString::fromUtf8(row.typed));
        tags->commit();
        EXPECT_EQ(tags->input()->text(), QString::fromUtf8(row.left));
        EXPECT_EQ(tags->error(), row.error ? std::optional(QString::fromUtf8(*row.error)) : std::nullopt);
        EXPECT_EQ(tags->shownTags(), row.tags);
    }
    EXPECT_EQ(form.extraRecipients, (QStringList{"a@x.be", "b@y.be", "c@z.be"}));
    shoot(QStringLiteral("recipient_tags"), [&] {
        auto *field = new RecipientTagsField(form, QStringLiteral("Destinataires supplémentaires"));
        field->input()->setText(QStringLiteral("pas-une-adresse"));
        field->commit();
        return field;
    });
}

TEST_F(FormBlocks, InvoicePeriodBlockOpensOnDataAndPresets)
{
    struct Row { const DocumentTypeMeta *type; bool orderRef; bool period; };
    const Row rows[] = {{&DocumentTypeMeta::estimates(), false, false},
                        {&DocumentTypeMeta::orders(), true, false},
                        {&DocumentTypeMeta::purchases(), false, true},
                        {&DocumentTypeMeta::invoices(), true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type->slug().toStdString());
        auto &form = loaded(*row.type);
        InvoicePeriodBlock block(form);
        EXPECT_EQ(block.showsOrderReference(), row.orderRef);
        EXPECT_EQ(block.showsPeriod(), row.period);
        EXPECT_FALSE(block.isOpen());
    }
    auto &form = loaded(DocumentTypeMeta::invoices());
    InvoicePeriodBlock block(form);
    clock.setNow(QDateTime(QDate(2026, 2, 15), QTime(10, 0), Qt::UTC));
    form.applyInvoicePeriodPreset(int(InvoicePeriodPresets::Preset::lastQuarter));
    EXPECT_EQ(form.invoicePeriodStart->date(), QDate(2025, 10, 1));
    EXPECT_EQ(form.invoicePeriodEnd->date(), QDate(2025, 12, 31));
    EXPECT_TRUE(block.isOpen()) << "a block holding a period opens by itself";
    block.toggle();
    EXPECT_EQ(block.summary(), QStringLiteral("01-10-2025 → 31-12-2025"));
    block.toggle();
    block.endEdit()->setDate(QDate(2025, 9, 1));
    EXPECT_EQ(block.errorText(),
              QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    form.setInvoicePeriodCode(QStringLiteral("35"));
    form.setInvoicePeriod(std::nullopt, std::nullopt);
    EXPECT_FALSE(form.invoicePeriodCode);

    form.applyInvoicePeriodPreset(int(InvoicePeriodPresets::Preset::thisMonth));
    form.customerOrderReference.setText(QStringLiteral("PO-2026-0451"));
    shoot(QStringLiteral("period_block"), [&] { return new InvoicePeriodBlock(form); });
}
