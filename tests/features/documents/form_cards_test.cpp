#include "document_form_fixture.h"
#include "features/documents/form/accounting_code_field.h"
#include "features/documents/form/fx_card.h"
#include "features/documents/form/purchase_kind_selector.h"
#include "features/documents/form/small_form_views.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class FormCards : public test::DocumentFormFixture
{
protected:
    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        PvToast::discardAll();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        repos->provideTo(window.get());
        window->show();
    }
    void TearDown() override
    {
        PvToast::discardAll();
        window.reset();
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }
    static QStringList toasts()
    {
        QStringList out;
        for (const auto &toast : PvToast::list())
            out << toast->message;
        return out;
    }
    // A currency card on the window, its review data read.
    FxCard *card(qint64 id, int *applied = nullptr)
    {
        auto *c = new FxCard(id, repos.get(), [applied]() -> QCoro::Task<void> {
            if (applied)
                ++*applied;
            co_return;
        }, window.get());
        test::runTask(c->reload());
        return c;
    }
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(FormCards, CurrencyCardShowsRateDetectionAndTotal)
{
    FxCard *c = card(507);
    EXPECT_FALSE(c->loading());
    EXPECT_EQ(c->currency(), QStringLiteral("USD"));
    EXPECT_EQ(c->rateText(), QStringLiteral("BCE au 2026-01-08 : 1 EUR = 1.0825 USD · 1 USD = 0.9238 €"));
    EXPECT_EQ(c->select()->value(), std::optional<QVariant>(QStringLiteral("USD")));
    ASSERT_NE(c->select()->chosen(), nullptr);
    EXPECT_EQ(c->select()->chosen()->name, QStringLiteral("USD · $"));
    EXPECT_FALSE(c->detectButton()->isHidden());
    EXPECT_EQ(c->detectButton()->label(), QStringLiteral("Détecté dans le document : GBP (3 occurrences)"));
    EXPECT_EQ(c->totalLabel()->text(), QStringLiteral("Total d'origine : 1234.50 USD"));
    EXPECT_EQ(c->convertButton()->label(), QStringLiteral("Convertir les montants au taux du jour"));
    EXPECT_TRUE(c->convertButton()->isEnabled());

    // Previewing the detected currency hides the button; EUR clears the rate.
    test::runTask(c->preview(*c->detectedCode()));
    EXPECT_EQ(c->currency(), QStringLiteral("GBP"));
    EXPECT_TRUE(c->detectButton()->isHidden());
    EXPECT_EQ(c->rateText(), QStringLiteral("BCE au 2026-01-14 : 1 EUR = 0.8312 GBP · 1 GBP = 1.2031 €"));
    test::runTask(c->preview(QStringLiteral("EUR")));
    EXPECT_EQ(c->rate(), std::nullopt);
    EXPECT_EQ(c->rateText(), QStringLiteral("Document en euros : aucune conversion."));
    EXPECT_TRUE(c->totalLabel()->isHidden());
    EXPECT_EQ(c->convertButton()->label(), QStringLiteral("Ramener les montants en euros"));
    EXPECT_FALSE(c->detectButton()->isHidden()) << "GBP is no longer the shown currency";
    const auto previews = server.journalFor("POST", "/documents/507/review-fx");
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].body, QByteArray(R"({"currency":"GBP","apply":false})"));
}

TEST_F(FormCards, CurrencyCardWithoutFxOrRate)
{
    struct Row { const char *name; Json review; const char *currency; const char *rateText; bool canConvert; };
    const Row rows[] = {
        {"no fx", Json{{"success", true}}, "EUR", "Document en euros : aucune conversion.", true},
        {"no rate", Json{{"fx", Json{{"currency", "CHF"}, {"rate_date", "2026-01-03"}}}}, "CHF",
         "Taux indisponible pour CHF au 2026-01-03.", false},
        {"rate as text", Json{{"fx", Json{{"currency", "USD"}, {"rate", "1.1"}}}}, "USD",
         "Taux indisponible pour USD au .", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        form->reviewAnswers[508] = row.review;
        FxCard *c = card(508);
        EXPECT_EQ(c->currency(), QString::fromLatin1(row.currency));
        EXPECT_EQ(c->rateText(), QString::fromUtf8(row.rateText));
        EXPECT_EQ(c->convertButton()->isEnabled(), row.canConvert);
        EXPECT_TRUE(c->detectButton()->isHidden());
        EXPECT_EQ(c->currencies().size(), 4);
        EXPECT_EQ(c->currencies()[3], (std::pair{QStringLiteral("CHF"), QStringLiteral("CHF")}));
        delete c;
    }
}

TEST_F(FormCards, ConversionReloadsOnlyAfterASuccess)
{
    int applied = 0;
    FxCard *c = card(507, &applied);
    test::runTask(c->convert());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Montants convertis au taux du jour du document")});
    EXPECT_EQ(requests("GET", "/documents/507/review"), 2u) << "read again after the page's reload";
    EXPECT_FALSE(c->busy());

    // Refused by the server: its message, no reload.
    PvToast::discardAll();
    server.addFault("POST", "/documents/{id}/review-fx",
                    StandinFault::answer(200, Json{{"success", false}, {"message", "Taux manquant"}}).times(1));
    test::runTask(c->convert());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Taux manquant")});
    server.addFault("POST", "/documents/{id}/review-fx", StandinFault::answer(200, Json{{"success", false}}).times(1));
    PvToast::discardAll();
    test::runTask(c->convert());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Conversion impossible")});
    server.addFault("POST", "/documents/{id}/review-fx",
                    StandinFault::answer(500, Json{{"message", "Serveur indisponible"}}).times(1));
    PvToast::discardAll();
    test::runTask(c->convert());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Serveur indisponible")});
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(requests("GET", "/documents/507/review"), 2u);
    EXPECT_TRUE(c->convertButton()->isEnabled());

    // Back to euros: the other success text.
    test::runTask(c->preview(QStringLiteral("EUR")));
    PvToast::discardAll();
    test::runTask(c->convert());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("Montants ramenés en euros")});
    EXPECT_EQ(c->currency(), QStringLiteral("EUR"));
}

TEST_F(FormCards, CurrencyCardGoneBeforeItsAnswerWritesNothing)
{
    server.addFault("GET", "/documents/{id}/review", StandinFault::delayed(300ms));
    auto *c = new FxCard(507, repos.get(), {}, window.get());
    auto pending = c->reload();
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/documents/507/review") == 1; }));
    delete c;
    test::runTask(std::move(pending));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(FormCards, PurchaseKindSelectorFollowsTheForm)
{
    auto &purchase = loaded(DocumentTypeMeta::purchases());
    PurchaseKindSelector selector(purchase, 440);
    EXPECT_LE(selector.maximumWidth(), 440);
    EXPECT_EQ(selector.segments()->selected(), 0);
    EXPECT_FALSE(selector.showsHelp());
    EXPECT_FALSE(selector.showsHint());
    purchase.number.setText(QStringLiteral("NC_note_de_credit_12"));
    EXPECT_TRUE(selector.showsHint());
    auto *button = selector.hintBox()->findChild<PvButton *>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(purchase.creditNote);
    EXPECT_EQ(selector.segments()->selected(), 1);
    EXPECT_TRUE(selector.showsHelp());
    EXPECT_FALSE(selector.showsHint());

    auto &invoice = loaded(DocumentTypeMeta::invoices());
    PurchaseKindSelector none(invoice, 440);
    EXPECT_EQ(none.segments(), nullptr);
    EXPECT_EQ(none.sizeHint().height() <= 0 || none.maximumHeight() == 0, true);
}

TEST_F(FormCards, SmallViews)
{
    struct Row { int width; int dashes; };
    for (const Row row : {Row{95, 9}, Row{9, 0}, Row{10, 1}, Row{0, 0}, Row{1280, 128}}) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(DashedRule::dashCount(row.width), row.dashes);
    }

    LinesHeaderCell narrow(QStringLiteral("Prix unitaire HT"), 70, false);
    narrow.resize(70, 20);
    EXPECT_EQ(narrow.width(), 70);
    EXPECT_TRUE(narrow.shownText().endsWith(QChar(0x2026))) << narrow.shownText().toStdString();
    EXPECT_FALSE(narrow.shownText().contains(QLatin1Char('\n')));
    LinesHeaderCell wide(QStringLiteral("Qté"), std::nullopt, true);
    wide.resize(200, 20);
    EXPECT_EQ(wide.shownText(), QStringLiteral("QTÉ"));

    auto &c = loaded(DocumentTypeMeta::invoices());
    c.dirty = false;
    InternalNoteField note(c, 3, 8);
    note.area()->input()->setFocus();
    QTest::keyClicks(note.area()->input(), QStringLiteral("Dossier 12"));
    EXPECT_EQ(c.internalNote.text(), QStringLiteral("Dossier 12"));
    EXPECT_TRUE(c.dirty);
    c.restore();
    EXPECT_EQ(note.area()->text(), QString()) << "the restored note shows in the field";
    EXPECT_TRUE(c.internalNote.text().isEmpty());
}

TEST_F(FormCards, AccountCodeMenuListsRecentThenCommonCodes)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    struct Row { QStringList recent; QStringList labels; };
    const QStringList common{QStringLiteral("700000"), QStringLiteral("701000"), QStringLiteral("604000"),
                             QStringLiteral("610000"), QStringLiteral("611000"), QStringLiteral("612000"),
                             QStringLiteral("615000"), QStringLiteral("620000")};
    const Row rows[] = {
        {{}, QStringList{QStringLiteral("# Comptes courants (PCMN)")} + common},
        {{QStringLiteral("611000"), QString(), QStringLiteral("455")},
         QStringList{QStringLiteral("# Récents"), QStringLiteral("611000"), QStringLiteral("455"),
                     QStringLiteral("# Comptes courants (PCMN)")} + common},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.recent.join(QLatin1Char(',')).toStdString());
        c.recentAccountingCodes = row.recent;
        AccountingCodeField field(c, *c.lines[0], repos.get());
        QStringList labels;
        QStringList hints;
        for (const PvMenuEntry &entry : field.menuEntries()) {
            if (const auto *section = std::get_if<PvMenuSection>(&entry))
                labels << QStringLiteral("# ") + section->label;
            else if (const auto *item = std::get_if<PvMenuItem>(&entry)) {
                labels << item->label;
                hints << item->hint;
            }
        }
        EXPECT_EQ(labels, row.labels);
        if (!row.recent.isEmpty()) {
            EXPECT_EQ(hints.first(), QStringLiteral("Loyers et charges locatives"));
        }
    }

    // Choosing 612000 shows its common name at once, then the server's account.
    AccountingCodeField field(c, *c.lines[0], repos.get());
    const PvMenuEntries entries = field.menuEntries();
    for (const PvMenuEntry &entry : entries)
        if (const auto *item = std::get_if<PvMenuItem>(&entry); item && item->label == QStringLiteral("612000"))
            item->onTap();
    EXPECT_EQ(c.lines[0]->accountingCode.text(), QStringLiteral("612000"));
    EXPECT_EQ(field.helpText(), QStringLiteral("Fournitures de bureau"));
    ASSERT_TRUE(waitUntil([&] { return c.lines[0]->accountingCodeId == 2; }));
    EXPECT_EQ(field.helpText(), QStringLiteral("Loyers et charges locatives"));
}

TEST_F(FormCards, CurrencyCardPurchaseKindAndSmallViewsInBothThemesAndWidths)
{
    auto &purchase = loaded(DocumentTypeMeta::purchases(), 507);
    purchase.object.setText(QStringLiteral("Credit note 2026/4"));
    struct Shot { bool dark; int width; int height; const char *name; };
    const Shot shots[] = {{false, 1280, 800, "form_cards_light_1280"}, {true, 1280, 800, "form_cards_dark_1280"},
                          {false, 700, 900, "form_cards_light_700"}, {true, 700, 900, "form_cards_dark_700"}};
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
    QDir().mkpath(folder);
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        QWidget page;
        repos->provideTo(&page);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, PvTheme::of(&page).background);
        page.setPalette(palette);
        auto *grid = new QGridLayout(&page);
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setSpacing(16);
        auto *left = new QVBoxLayout;
        left->addWidget(new PurchaseKindSelector(purchase, 440), 0, Qt::AlignLeft);
        auto *header = new QHBoxLayout;
        header->addWidget(new LinesHeaderCell(QStringLiteral("Produit / Description"), std::nullopt, false));
        header->addWidget(new LinesHeaderCell(QStringLiteral("Qté"), 70, false));
        header->addWidget(new LinesHeaderCell(QStringLiteral("Prix unitaire HT"), 136, false));
        header->addWidget(new LinesHeaderCell(QStringLiteral("TVA"), 90, false));
        header->addWidget(new LinesHeaderCell(QStringLiteral("Total HT"), 116, true));
        left->addLayout(header);
        auto *pageBreak = new QHBoxLayout;
        pageBreak->addWidget(new DashedRule);
        auto *badge = new QLabel(QStringLiteral("Saut de page"));
        pageBreak->addWidget(badge);
        pageBreak->addWidget(new DashedRule);
        left->addLayout(pageBreak);
        left->addWidget(new InternalNoteField(purchase, 3, 8));
        auto *fx = new FxCard(507, repos.get(), {});
        test::runTask(fx->reload());
        fx->setMinimumWidth(320);
        const bool wide = shot.width >= 1000;
        grid->addLayout(left, 0, 0);
        grid->addWidget(fx, wide ? 0 : 1, wide ? 1 : 0, Qt::AlignTop);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, wide ? 2 : 0);
        grid->setRowStretch(2, 1);
        page.resize(shot.width, shot.height);
        page.show();
        QTest::qWait(30);
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(image.save(QDir(folder).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"))));
        EXPECT_EQ(image.width(), shot.width);
        EXPECT_FALSE(fx->loading());
        EXPECT_GE(fx->rateLabel()->width(), 100) << "the rate text has room beside the select";
    }
}

TEST_F(FormCards, AccountCodeMenuInBothThemesAndWidths)
{
    auto &c = loaded(DocumentTypeMeta::purchases());
    c.recentAccountingCodes = {QStringLiteral("611000"), QStringLiteral("455000")};
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
    QDir().mkpath(folder);
    struct Shot { bool dark; int width; int height; const char *name; };
    const Shot shots[] = {{false, 1280, 800, "accounting_menu_light_1280"}, {true, 1280, 800, "accounting_menu_dark_1280"},
                          {false, 700, 900, "accounting_menu_light_700"}, {true, 700, 900, "accounting_menu_dark_700"}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        QWidget page;
        repos->provideTo(&page);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, PvTheme::of(&page).background);
        page.setPalette(palette);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(24, 24, 24, 24);
        auto *field = new AccountingCodeField(c, *c.lines[0], repos.get());
        field->setFixedWidth(480);
        layout->addWidget(field, 0, Qt::AlignLeft);
        layout->addStretch();
        page.resize(shot.width, shot.height);
        page.show();
        QTest::qWait(30);
        field->openMenu();
        QTest::qWait(100);
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(image.save(QDir(folder).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"))));
        EXPECT_FALSE(field->showsSpinner());
    }
}
