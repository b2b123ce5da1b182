#include "editor_fixture.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_demo_handle.h"
#include "features/documents/form/form_field_blocks.h"
#include "features/documents/form/general_info_card.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "features/documents/form/document_live_preview_pane.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class EditorBlocks : public test::EditorFixture
{
protected:
    // A widget alone on a shown window, so that its children lay out.
    template <typename W>
    W *shown(W *widget, int width = 900)
    {
        hosts.push_back(std::make_unique<QWidget>());
        auto *box = new QVBoxLayout(hosts.back().get());
        box->addWidget(widget);
        hosts.back()->resize(width, 900);
        hosts.back()->show();
        QCoreApplication::processEvents();
        return widget;
    }
    static QList<QString> switchLabels(QWidget *w)
    {
        QList<QString> labels;
        if (w)
            for (PvSwitch *s : w->findChildren<PvSwitch *>())
                labels << s->label();
        return labels;
    }
    void TearDown() override
    {
        hosts.clear();
        EditorFixture::TearDown();
    }
    std::vector<std::unique_ptr<QWidget>> hosts;
};

} // namespace

// What the general card offers follows the document's type and the form mode.
TEST_F(EditorBlocks, GeneralCardFieldsFollowTheTypeAndTheMode)
{
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        bool advanced;
        bool currency, category, original, sendSwitches, recurring, advancedArea;
    };
    const Row rows[] = {
        {"invoice simple", DocumentTypeMeta::invoices(), false, false, false, false, true, false, false},
        {"invoice advanced", DocumentTypeMeta::invoices(), true, false, false, false, true, true, true},
        {"estimate advanced", DocumentTypeMeta::estimates(), true, false, false, false, true, false, true},
        {"credit note", DocumentTypeMeta::creditNotes(), false, false, false, true, true, false, false},
        {"purchase advanced", DocumentTypeMeta::purchases(), true, true, true, false, false, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(row.type);
        form.setAdvancedMode(row.advanced);
        auto *card = shown(new GeneralInfoCard(form));
        QWidget *grid = card->partySelect()->parentWidget()->parentWidget();
        EXPECT_EQ(grid->findChild<PvSelect *>(QStringLiteral("currencySelect")) != nullptr, row.currency);
        EXPECT_EQ(grid->findChild<PvSelect *>(QStringLiteral("purchaseCategorySelect")) != nullptr, row.category);
        EXPECT_EQ(grid->findChild<PvSelect *>(QStringLiteral("originalInvoiceSelect")) != nullptr, row.original);
        EXPECT_EQ(card->sendSwitches() != nullptr && card->sendSwitches()->isVisible(), row.sendSwitches);
        EXPECT_EQ(card->recurringBlock()->isVisibleTo(card), row.recurring);
        EXPECT_EQ(card->advancedArea()->isVisibleTo(card), row.advancedArea);
        EXPECT_EQ(card->partySelect()->options().label,
                  row.type.id() == 7 ? QStringLiteral("Fournisseur") : QStringLiteral("Client"));
    }
}

// Party, Peppol, currency and terms: the card follows each change of the form.
TEST_F(EditorBlocks, GeneralCardFollowsPartyCurrencyAndTerms)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    auto *card = shown(new GeneralInfoCard(form));
    EXPECT_EQ(card->numberHelper(), QStringLiteral("Numéro suivant proposé automatiquement"));
    EXPECT_EQ(card->numberField()->messageText(), QStringLiteral("Numéro suivant proposé automatiquement"));

    struct PartyRow { const char *name; std::optional<qint64> party; bool peppol; bool edit; QStringList switches; };
    const PartyRow parties[] = {
        {"peppol customer", 11, true, true,
         {"Envoyer par e-mail après enregistrement", "Envoyer via Peppol après enregistrement"}},
        {"plain customer", 13, false, true, {"Envoyer par e-mail après enregistrement"}},
        {"cleared", std::nullopt, false, false, {"Envoyer par e-mail après enregistrement"}},
    };
    for (const PartyRow &row : parties) {
        SCOPED_TRACE(row.name);
        if (row.party)
            form.setParty(*row.party);
        else {
            form.partyId.reset();
            form.touch();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(card->peppolBadge()->isVisibleTo(card), row.peppol);
        EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("editPartyButton")) != nullptr, row.edit);
        EXPECT_EQ(switchLabels(card->sendSwitches()), row.switches);
    }

    // The create and edit buttons ask for the party modal; nothing is selected by asking.
    form.setParty(11);
    QCoreApplication::processEvents();
    int created = 0;
    QList<qint64> edited;
    QObject::connect(card, &GeneralInfoCard::createPartyRequested, [&] { ++created; });
    QObject::connect(card, &GeneralInfoCard::editPartyRequested, [&](qint64 id) { edited << id; });
    auto *create = card->findChild<QAbstractButton *>(QStringLiteral("createPartyButton"));
    auto *edit = card->findChild<QAbstractButton *>(QStringLiteral("editPartyButton"));
    ASSERT_TRUE(create && edit);
    create->click();
    edit->click();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(edited, QList<qint64>{11});
    EXPECT_EQ(form.partyId, 11);

    // A 20-day term is offered between 15 and 30; a hand-set due date leaves the term free.
    struct TermRow { const char *name; std::function<void()> act; std::optional<QVariant> shown; };
    const TermRow terms[] = {
        {"20 days", [&] { form.setPaymentTerm(20); }, QVariant(20)},
        {"end of month", [&] { form.setPaymentTerm(-1); }, QVariant(-1)},
        {"hand-set due date", [&] { form.setDueDate(form.date.addDays(10)); }, std::nullopt},
    };
    for (const TermRow &row : terms) {
        SCOPED_TRACE(row.name);
        row.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(card->termsSelect()->value(), row.shown);
    }
    form.setPaymentTerm(20);
    QCoreApplication::processEvents();
    const QList<int> options = form.paymentTermOptions();
    EXPECT_TRUE(options.contains(20));
    EXPECT_LT(options.indexOf(15), options.indexOf(20));
    EXPECT_LT(options.indexOf(20), options.indexOf(30));
}

// A purchase in another currency shows the rate with the currency in its helper.
TEST_F(EditorBlocks, PurchaseCurrencyShowsTheRateRow)
{
    auto &form = loaded(DocumentTypeMeta::purchases());
    auto *card = shown(new GeneralInfoCard(form));
    const struct { const char *code; bool rate; } rows[] = {{"EUR", false}, {"USD", true}, {"EUR", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        form.setCurrency(QString::fromLatin1(row.code));
        QCoreApplication::processEvents();
        auto *rate = card->findChild<PvTextField *>(QStringLiteral("exchangeRateField"));
        ASSERT_EQ(rate != nullptr, row.rate);
        if (rate) {
            EXPECT_EQ(rate->messageText(), QStringLiteral("1 USD = x EUR ; vide = taux BCE du jour"));
        }
    }
}

// The VAT block: warning for a party always charged VAT, danger when a
// blocked reason is in force, the exemption fields for an exempting reason.
TEST_F(EditorBlocks, VatRegimeBlockFollowsReasonAndParty)
{
    enum class Banner { none, warning, danger };
    struct Row
    {
        const char *name;
        qint64 party;
        std::function<void(DocumentFormController &)> reason;
        Banner banner;
        bool exempting;
        QString title;
    };
    const Row rows[] = {
        {"normal party, VAT applies", 11, [](DocumentFormController &f) { f.setVatReason(1); }, Banner::none, false, {}},
        {"normal party, export", 11, [](DocumentFormController &f) { f.setVatReason(4); }, Banner::none, true, {}},
        {"franchise party", 12, [](DocumentFormController &f) { f.setVatReason(1); }, Banner::warning, false,
         QStringLiteral("Client franchisé (petite entreprise)")},
        {"franchise party, blocked reason in force", 12,
         [](DocumentFormController &f) {
             f.vatReasonId = 3;
             f.touch();
         },
         Banner::danger, true, QStringLiteral("Client franchisé (petite entreprise)")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(DocumentTypeMeta::invoices());
        form.setParty(row.party);
        row.reason(form);
        auto *block = shown(new VatRegimeBlock(form));
        QCoreApplication::processEvents();
        auto *banner = block->findChild<PvBanner *>(QStringLiteral("vatBlockedBanner"));
        EXPECT_EQ(banner != nullptr, row.banner != Banner::none);
        if (banner) {
            EXPECT_EQ(banner->variant(), row.banner == Banner::danger ? PvBannerVariant::danger : PvBannerVariant::warning);
            EXPECT_EQ(banner->title(), row.title);
        }
        EXPECT_EQ(block->exempting(), row.exempting);
        EXPECT_EQ(block->articleSelect() != nullptr, row.exempting);
        EXPECT_EQ(block->mentionArea() != nullptr, row.exempting);
        EXPECT_EQ(block->reasonSelect()->options().error.isEmpty(), row.banner != Banner::danger);
    }

    // Typing the mention copies it, trimmed, into every product line.
    auto &form = loaded(DocumentTypeMeta::invoices());
    form.setParty(11);
    form.setVatReason(4);
    auto *block = shown(new VatRegimeBlock(form));
    ASSERT_NE(block->mentionArea(), nullptr);
    block->mentionArea()->input()->setPlainText(QStringLiteral("  Exportation hors UE  "));
    for (const LineDraft *line : form.lines) {
        if (line->kind == LineKind::product) {
            EXPECT_EQ(line->vatExemptionMention, QStringLiteral("Exportation hors UE"));
        }
    }
}

// The recurring block shows a real day whatever is stored, and says when.
TEST_F(EditorBlocks, RecurringBlockClampsTheDayAndNamesTheNextIssue)
{
    constexpr int kIssueDay = 0; // the issue date's day
    struct Row { const char *name; bool on; int stored; std::optional<QDate> next; int shownDay; QString line; };
    const Row rows[] = {
        {"off", false, 5, std::nullopt, -1, QStringLiteral("Générer automatiquement cette facture à intervalle régulier.")},
        {"day 0", true, 0, std::nullopt, kIssueDay, QStringLiteral("Une nouvelle facture sera générée automatiquement.")},
        {"day 40", true, 40, QDate(2026, 2, 28), 31, QStringLiteral("Prochaine émission automatique : 28-02-2026")},
        {"day 1", true, 1, std::nullopt, 1, QStringLiteral("Une nouvelle facture sera générée automatiquement.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(DocumentTypeMeta::invoices());
        form.recurringDayOfMonth = row.stored;
        if (row.next)
            form.nextRecurringDate = QDateTime(*row.next, QTime(0, 0));
        auto *block = shown(new RecurringBlock(form));
        form.setRecurring(row.on); // switching on with no day takes the issue date's day
        QCoreApplication::processEvents();
        EXPECT_EQ(block->secondLine(), row.line);
        ASSERT_EQ(block->daySelect() != nullptr, row.on);
        if (block->daySelect()) {
            EXPECT_EQ(block->daySelect()->value(),
                      QVariant(row.shownDay == kIssueDay ? form.date.date().day() : row.shownDay));
        }
    }
}

// Notes: the conditions stand beside the internal note only once the server's
// key for them is known; the default text link only when there is one.
TEST_F(EditorBlocks, NotesCardShowsConditionsOnceTheirKeyIsKnown)
{
    struct Row { const char *name; std::optional<QString> key; bool conditions; };
    const Row rows[] = {{"key unknown", std::nullopt, false}, {"key known", QStringLiteral("general_conditions"), true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentFormController::conditionsKey = row.key;
        auto &form = loaded(DocumentTypeMeta::invoices());
        auto *card = shown(new NotesCard(form));
        EXPECT_EQ(card->showsConditions(), row.conditions);
        card->notesArea()->input()->setPlainText(QStringLiteral("Merci pour votre confiance"));
        EXPECT_EQ(form.notes.text(), QStringLiteral("Merci pour votre confiance"));
        EXPECT_TRUE(form.dirty);
        // The text written elsewhere (a restore) shows in the area.
        form.notes.setText(QStringLiteral("Restauré"));
        EXPECT_EQ(card->notesArea()->text(), QStringLiteral("Restauré"));
        if (row.conditions) {
            auto *conditions = card->findChild<ConditionsField *>();
            ASSERT_NE(conditions, nullptr);
            EXPECT_EQ(conditions->offersDefault(), !form.defaultConditions().isEmpty());
        }
    }
}

// The page: the mode switch, the summary actions by type, and the tour handle
// that lives exactly as long as the page.
TEST_F(EditorBlocks, PageOffersModeSaveAndSendAndTheTourHandle)
{
    auto &p = openPage();
    ASSERT_NE(p.modeSwitch(), nullptr);
    EXPECT_TRUE(p.modeSwitch()->isVisible());
    ASSERT_NE(p.saveAndSendButton(), nullptr) << "invoices can be saved and sent";
    // A form narrower than 640 beside the preview moves the mode into "Plus d'actions".
    struct Width { int window; bool preview; bool compact; };
    for (const Width &w : {Width{1700, false, false}, Width{1100, true, true}, Width{1700, false, false}}) {
        SCOPED_TRACE(w.window);
        p.setPreview(w.preview, false);
        window->resize(w.window, 1000);
        QTest::qWait(10);
        EXPECT_EQ(p.modeSwitch()->isVisible(), !w.compact);
        EXPECT_EQ(p.moreActionsButton()->isVisible(), w.compact);
    }
    auto *handle = qobject_cast<DocumentFormDemoHandle *>(demo::DemoHandleRegistry::find(QStringLiteral("documents.form")));
    ASSERT_EQ(handle, p.demoHandle());
    EXPECT_EQ(handle->controller(), &p.controller());

    // A save through the handle posts once and clears the last error.
    DocumentFormController &c = p.controller();
    c.setParty(11);
    c.pickProduct(c.lines.isEmpty() ? *c.addProductLine() : *c.lines.first(), c.refs.products.first());
    const std::optional<qint64> id = test::runTask(handle->save());
    ASSERT_TRUE(id.has_value()) << p.status().toStdString();
    EXPECT_EQ(documentPosts(), 1);
    EXPECT_TRUE(handle->lastErrorCode().isEmpty());
    EXPECT_EQ(locations.last(), QStringLiteral("/documents/invoices/%1").arg(*id));

    window.reset();
    page = nullptr;
    EXPECT_EQ(demo::DemoHandleRegistry::find(QStringLiteral("documents.form")), nullptr);
}

// A purchase in a vehicle category offers the vehicle, the route sheet and,
// once the sheet is on, the distance; without vehicles the select is off.
TEST_F(EditorBlocks, VehiclePurchaseShowsVehicleRouteSheetAndDistance)
{
    struct Row { const char *name; bool vehicles; bool sheet; bool distance; bool enabled; };
    const Row rows[] = {{"sheet off", true, false, false, true},
                        {"sheet on", true, true, true, true},
                        {"no vehicles", false, false, false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(DocumentTypeMeta::purchases());
        const QSet<qint64> categories = form.refs.vehicleCategoryIds();
        ASSERT_FALSE(categories.isEmpty());
        if (!row.vehicles)
            form.refs.vehicles.clear();
        form.setPurchaseCategory(*categories.begin());
        form.inRouteSheet = row.sheet;
        form.touch();
        auto *card = shown(new GeneralInfoCard(form));
        auto *vehicle = card->findChild<PvSelect *>(QStringLiteral("vehicleSelect"));
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->isEnabledSelect(), row.enabled);
        EXPECT_EQ(vehicle->options().placeholder, row.enabled ? QStringLiteral("Choisir le véhicule")
                                                              : QStringLiteral("Aucun véhicule enregistré"));
        EXPECT_NE(card->findChild<QWidget *>(QStringLiteral("routeSheetSwitch")), nullptr);
        bool distance = false;
        for (PvTextField *f : card->findChildren<PvTextField *>())
            distance = distance || f->width() == 130;
        EXPECT_EQ(distance, row.distance);
    }
    // Another category hides them all.
    auto &form = loaded(DocumentTypeMeta::purchases());
    auto *card = shown(new GeneralInfoCard(form));
    EXPECT_EQ(card->findChild<PvSelect *>(QStringLiteral("vehicleSelect")), nullptr);
}
