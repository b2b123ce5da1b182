#include "editor_fixture.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/mobile_document_form.h"
#include "features/documents/form/mobile_line_card.h"
#include "ui/components/button.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class MobileForm : public test::EditorFixture
{
protected:
    static QStringList labels(const PvMenuEntries &entries)
    {
        QStringList out;
        for (const PvMenuEntry &e : entries)
            out << (std::holds_alternative<PvMenuItem>(e) ? std::get<PvMenuItem>(e).label : QStringLiteral("—"));
        return out;
    }
    static void tap(const PvMenuEntries &entries, const QString &label)
    {
        for (const PvMenuEntry &e : entries)
            if (std::holds_alternative<PvMenuItem>(e) && std::get<PvMenuItem>(e).label == label)
                std::get<PvMenuItem>(e).onTap();
    }
};

} // namespace

// Phone-wide windows get the phone form in place of the cards and header;
// from 768 the desktop layout is back. Each width is checked on the same page.
TEST_F(MobileForm, EditorLayoutSwitchesToThePhoneFormBelow768)
{
    auto &p = openPage(std::nullopt, 390, 844);
    struct Row { int width; bool phone; };
    const Row rows[] = {{390, true}, {767, true}, {768, false}, {1280, false}, {600, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        window->resize(row.width, 844);
        QTest::qWait(10);
        EXPECT_EQ(p.phoneLayout(), row.phone);
        ASSERT_NE(p.mobileForm(), nullptr) << "made at the first phone width";
        EXPECT_EQ(p.mobileForm()->isVisible(), row.phone);
        EXPECT_EQ(p.saveButton()->isVisible(), !row.phone) << "the desktop header goes with the cards";
        EXPECT_EQ(p.linesCard()->isVisible(), !row.phone);
    }
    window->resize(390, 844);
    QTest::qWait(10);
    MobileDocumentForm *m = p.mobileForm();
    EXPECT_EQ(m->title(), QStringLiteral("Nouvelle facture"));
    EXPECT_EQ(m->saveButton()->text(), QStringLiteral("Créer le document"));
    EXPECT_TRUE(m->section(1)->body()->isVisible());
    EXPECT_FALSE(m->section(3)->body()->isVisible()) << "the details start folded";
    m->section(3)->setOpen(true);
    EXPECT_TRUE(m->section(3)->body()->isVisible());

    // The phone form saves through the page: one POST, then the detail page.
    DocumentFormController &c = p.controller();
    c.setParty(11);
    c.pickProduct(c.lines.isEmpty() ? *c.addProductLine() : *c.lines.first(), c.refs.products.first());
    QTest::qWait(10);
    EXPECT_NE(m->totalsText(), QStringLiteral("0,00 € | 0,00 € | 0,00 €"));
    m->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !locations.isEmpty(); }));
    EXPECT_EQ(documentPosts(), 1);
    EXPECT_TRUE(locations.last().startsWith(QStringLiteral("/documents/invoices/")));
}

// The card menu moves a product line one place with the drag convention, and
// offers no move past either end.
TEST_F(MobileForm, LineMenuMovesOnePlaceAndStopsAtTheEnds)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    while (form.lines.size() < 5)
        form.addLine(LineKind::product);
    for (int i = 0; i < 5; ++i)
        form.lines[i]->title.setText(QStringLiteral("L%1").arg(i));
    struct Row { int index; bool up, down; };
    const Row rows[] = {{0, false, true}, {2, true, true}, {4, true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        const QStringList shown = labels(mobileLineMenu(form, *form.lines[row.index], row.index));
        EXPECT_EQ(shown.contains(QStringLiteral("Monter")), row.up);
        EXPECT_EQ(shown.contains(QStringLiteral("Descendre")), row.down);
        EXPECT_EQ(shown.first(), QStringLiteral("Description, PCMN, catégorie..."));
        EXPECT_EQ(shown.last(), QStringLiteral("Supprimer"));
    }
    struct Move { const char *entry; int from; int to; };
    const Move moves[] = {{"Descendre", 2, 3}, {"Monter", 3, 2}, {"Monter", 2, 1}};
    for (const Move &move : moves) {
        SCOPED_TRACE(move.entry);
        LineDraft *line = form.lines[move.from];
        tap(mobileLineMenu(form, *line, move.from), QString::fromLatin1(move.entry));
        EXPECT_EQ(form.lines.indexOf(line), move.to);
    }
    // A document with one line offers neither move.
    auto &single = loaded(DocumentTypeMeta::invoices());
    while (single.lines.size() > 1)
        single.removeLine(single.lines.last());
    ASSERT_EQ(single.lines.size(), 1);
    const QStringList alone = labels(mobileLineMenu(single, *single.lines.first(), 0));
    EXPECT_FALSE(alone.contains(QStringLiteral("Monter")));
    EXPECT_FALSE(alone.contains(QStringLiteral("Descendre")));
}

// Under a product card: the other mode's amounts, none at 0 % or for a line
// worth nothing; badges of a closed drawer; unit and discount in advanced mode.
TEST_F(MobileForm, ProductCardAmountsBadgesAndAdvancedFields)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    LineDraft *line = form.lines.isEmpty() ? form.addProductLine() : form.lines.first();
    struct Row { const char *name; double rate; const char *price; LinePriceMode mode; QString amounts; };
    const Row rows[] = {
        {"21 % typed without VAT", 21, "100", LinePriceMode::ht, QStringLiteral("TVA 21,00 € · TTC 121,00 €")},
        {"21 % typed with VAT", 21, "100", LinePriceMode::ttc, QStringLiteral("HT 100,00 € · TVA 21,00 €")},
        {"0 %", 0, "100", LinePriceMode::ht, QString()},
        {"worth nothing", 21, "0", LinePriceMode::ht, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        line->quantity.setText(QStringLiteral("1"));
        line->taxRate = row.rate;
        line->priceModeOverride = row.mode;
        line->setUnitHt(QString::fromLatin1(row.price).toDouble());
        EXPECT_EQ(mobileLineAmounts(form, *line), row.amounts);
    }
    line->priceModeOverride.reset();

    line->purchaseCategoryId = 999;
    line->hideOnPdf = true;
    line->periodStart = QDate(2026, 1, 1);
    EXPECT_EQ(mobileLineBadges(form, *line),
              (QStringList{QStringLiteral("Catégorie"), QStringLiteral("Masqué sur le PDF"),
                           QStringLiteral("01-01-2026 → …")}));

    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        form.setAdvancedMode(advanced);
        QWidget host;
        auto *box = new QVBoxLayout(&host);
        auto *card = new MobileLineCard(form, *line, 0);
        box->addWidget(card);
        host.resize(390, 800);
        host.show();
        QCoreApplication::processEvents();
        auto *discount = card->findChild<PvTextField *>(QStringLiteral("mobileDiscountField"));
        ASSERT_EQ(discount != nullptr, advanced);
        if (discount) {
            QTest::keyClicks(discount->input(), QStringLiteral("10"));
            EXPECT_EQ(line->disc(), 10);
        }
    }
}
