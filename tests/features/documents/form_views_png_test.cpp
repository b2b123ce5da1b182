#include "document_form_fixture.h"
#include "features/documents/form/line_cells.h"
#include "features/documents/form/line_mode_controls.h"
#include "features/documents/form/summary_card.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class FormViews : public test::DocumentFormFixture
{
protected:
    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }
    static QString folder()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
        QDir().mkpath(path);
        return path;
    }
};

// One row of line cells, the way the editor's desktop line row places them.
QWidget *lineRow(DocumentFormController &form, LineDraft &line)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLineEdit(line.title.text());
    title->setMinimumWidth(160);
    h->addWidget(title, 3);
    auto *qty = new QLineEdit(line.quantity.text());
    qty->setAlignment(Qt::AlignRight);
    qty->setMaximumWidth(60);
    h->addWidget(qty);
    h->addWidget(new LinePriceField(form, line), 2);
    h->addWidget(new LineDiscountField(form, line), 1);
    h->addWidget(new LineTotalField(form, line), 2);
    return row;
}

} // namespace

TEST_F(FormViews, SummaryCardAndLineRowsInBothThemesAndWidths)
{
    auto &form = loaded(DocumentTypeMeta::invoices(), 501);
    form.lines[0]->discount.setText(QStringLiteral("10"));
    form.lines[2]->taxRate = 6;
    form.editMap["total_paid"] = 100.0;
    form.lines[2]->priceModeOverride = LinePriceMode::ttc;

    struct Shot { bool dark; int width; int height; const char *name; };
    const Shot shots[] = {{false, 1280, 800, "form_light_wide"}, {true, 1280, 800, "form_dark_wide"},
                          {false, 700, 900, "form_light_narrow"}, {true, 700, 900, "form_dark_narrow"}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, PvTheme::of(&page).background);
        page.setPalette(palette);
        auto *grid = new QGridLayout(&page);
        auto *rows = new QVBoxLayout;
        rows->addWidget(new PriceModeSwitch(form, false, true), 0, Qt::AlignLeft);
        for (LineDraft *line : form.lines)
            if (line->kind == LineKind::product)
                rows->addWidget(lineRow(form, *line));
        rows->addStretch();
        auto *card = new SummaryCard(form);
        card->setMinimumWidth(300);
        const bool wide = shot.width >= 1000;
        grid->addLayout(rows, 0, 0);
        grid->addWidget(card, wide ? 0 : 1, wide ? 1 : 0);
        grid->setColumnStretch(0, 3);
        page.resize(shot.width, shot.height);
        page.show();
        QTest::qWait(30);
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(image.save(QDir(folder()).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"))));
        EXPECT_EQ(image.width(), shot.width);
        // The card draws its own surface; the page its background.
        const QPoint inside = card->mapTo(&page, QPoint(card->width() / 2, 6));
        EXPECT_EQ(image.pixelColor(inside).rgb(), PvTheme::of(&page).surface.rgb());
        EXPECT_EQ(card->headerText(), QStringLiteral("2 lignes · qté 4"));
        EXPECT_EQ(card->vatLabels(), (QStringList{QStringLiteral("TVA 6 %"), QStringLiteral("TVA 21 %")}));
        EXPECT_TRUE(card->showsDiscount());
        EXPECT_TRUE(card->showsPaid());
        EXPECT_FALSE(card->showsMention());
    }
}

TEST_F(FormViews, SummaryCardOfAnEmptyNewInvoice)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    SummaryCard card(form);
    EXPECT_EQ(card.headerText(), QStringLiteral("0 ligne · qté 1"));
    EXPECT_EQ(card.vatLabels(), QStringList{QStringLiteral("TVA")});
    EXPECT_FALSE(card.showsDiscount());
    EXPECT_FALSE(card.showsPaid());
    form.setVatReason(4); // export: zero VAT with its article's mention
    EXPECT_TRUE(card.showsMention());
    form.lines[0]->title.setText(QStringLiteral("Conseil"));
    form.lines[0]->unitPrice.setText(QStringLiteral("5,5"));
    form.lines[0]->taxRate = 5.5;
    form.touch();
    EXPECT_EQ(card.vatLabels(), QStringList{QStringLiteral("TVA 5,5 %")});
}
