#include "document_form_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class FormDrafts : public test::DocumentFormFixture
{
protected:
    // A draft saved `age` before now, with the given party, object and lines.
    Json draftAged(std::chrono::minutes age, Json party, const char *object, Json lines) const
    {
        const QDateTime saved = clock.now().toLocalTime().addSecs(-qint64(age.count()) * 60);
        Json map = Json::object();
        map["saved_at"] = saved.toString(Qt::ISODate).toStdString();
        map["party_id"] = std::move(party);
        map["number"] = "";
        map["object"] = object;
        map["date"] = "2026-01-10";
        map["due_date"] = "2026-02-09";
        map["currency"] = "EUR";
        map["payment_term_days"] = 30;
        map["notes"] = "";
        map["lines"] = std::move(lines);
        return map;
    }
};

Json titled(const char *title, double price = 0)
{
    return Json{{"kind", "product"}, {"title", title}, {"quantity", 2}, {"unit_price", price}, {"tax_rate", 6}};
}

} // namespace

TEST_F(FormDrafts, OnlyARecentDraftWithContentIsRestored)
{
    struct Row { const char *name; Json draft; bool restored; };
    const Json untitled = Json::array({Json{{"kind", "product"}, {"tax_rate", 6}, {"unit_price", 0}}});
    const Row rows[] = {
        {"date, currency and rate only", draftAged(10min, nullptr, "", untitled), false},
        {"a party", draftAged(10min, 11, "", untitled), true},
        {"an object", draftAged(10min, nullptr, "Chantier", untitled), true},
        {"a priced line", draftAged(10min, nullptr, "", Json::array({titled("", 5)})), true},
        {"a text line", draftAged(10min, nullptr, "", Json::array({Json{{"kind", "text"}, {"text_html", "<p>x</p>"}}})),
         true},
        {"7 days 23 hours old", draftAged(7 * 24h + 23h, nullptr, "Chantier", untitled), true},
        {"8 days old", draftAged(8 * 24h, nullptr, "Chantier", untitled), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentDraftStore::saveDraft(QStringLiteral("invoices"), row.draft);
        auto &c = loaded(DocumentTypeMeta::invoices());
        EXPECT_EQ(c.draftRestored, row.restored);
        EXPECT_EQ(c.dueTermTouched, row.restored);
        EXPECT_FALSE(c.dirty);
        if (row.restored) {
            EXPECT_EQ(c.date.date(), QDate(2026, 1, 10));
            EXPECT_EQ(c.dueDate->date(), QDate(2026, 2, 9));
            EXPECT_EQ(c.snapshot->value("object", std::string()), row.draft.value("object", std::string()));
        } else {
            EXPECT_EQ(c.date.date(), QDate(2026, 1, 15));
            EXPECT_TRUE(c.lines[0]->title.text().isEmpty());
            EXPECT_EQ(c.lines[0]->taxRate, 21);
        }
    }
}

TEST_F(FormDrafts, RestoredDraftFillsTheFormAndFetchesItsPartysOptions)
{
    Json draft = draftAged(5min, 11, "Rénovation", Json::array({titled("Plâtre", 12.5), Json{{"kind", "section"}, {"title", "Étage"}}}));
    draft["number"] = "";
    draft["conditions"] = "";
    draft["extra_recipients"] = Json::array({"chef@lambiek.be", ""});
    draft["design_touched"] = true;
    draft["design_id"] = 82;
    DocumentDraftStore::saveDraft(QStringLiteral("invoices"), draft);
    auto &c = loaded(DocumentTypeMeta::invoices());
    ASSERT_TRUE(c.draftRestored);
    EXPECT_EQ(c.partyId, 11);
    EXPECT_EQ(c.object.text(), QStringLiteral("Rénovation"));
    EXPECT_EQ(c.number.text(), QStringLiteral("F-2026-0001")) << "an empty draft text keeps the loaded number";
    EXPECT_EQ(c.conditions.text(), QStringLiteral("Paiement à 30 jours."));
    EXPECT_EQ(c.extraRecipients, QStringList{QStringLiteral("chef@lambiek.be")});
    EXPECT_EQ(c.designId, 82);
    EXPECT_TRUE(c.designTouched);
    ASSERT_EQ(c.lines.size(), 2);
    EXPECT_EQ(c.lines[0]->title.text(), QStringLiteral("Plâtre"));
    EXPECT_TRUE(c.advancedMode) << "a section line switches to the advanced form";
    EXPECT_EQ(c._deliveryPartyId, 11) << "the draft's party has its delivery options";
    EXPECT_EQ(c.recipientEmail.text(), QStringLiteral("factures@lambiek.be"));
    QTest::qWait(100);
    EXPECT_EQ(requests("GET", "/due-terms/resolve"), 0u) << "a restored draft keeps its due date";

    // Closing the banner keeps the draft; discarding removes it.
    QSignalSpy spy(&c, &DocumentFormController::changed);
    c.dismissDraftBanner();
    EXPECT_FALSE(c.draftRestored);
    EXPECT_TRUE(DocumentDraftStore::loadDraft(QStringLiteral("invoices")));
    c.discardDraft();
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices")));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(c.dirty);

    // A party unknown in this company is dropped, the rest restored.
    DocumentDraftStore::saveDraft(QStringLiteral("invoices"), draftAged(5min, 4242, "Autre société", Json::array()));
    auto &other = loaded(DocumentTypeMeta::invoices());
    EXPECT_TRUE(other.draftRestored);
    EXPECT_EQ(other.partyId, std::nullopt);
    EXPECT_EQ(other.object.text(), QStringLiteral("Autre société"));
    ASSERT_EQ(other.lines.size(), 1);
    EXPECT_EQ(other.lines[0]->kind, LineKind::product);
}

TEST_F(FormDrafts, EditingNeverWritesADraftButDuplicatingDoes)
{
    auto &edit = loaded(DocumentTypeMeta::invoices(), 501);
    edit.object.setText(QStringLiteral("Changé"));
    edit.touch();
    clock.advance(11s);
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices")));

    auto &copy = open(DocumentTypeMeta::invoices(), std::nullopt, 501);
    test::runTask(copy.load(repos.get()));
    EXPECT_FALSE(copy.draftRestored);
    copy.object.setText(QStringLiteral("Copie"));
    copy.touch();
    clock.advance(10s);
    const auto draft = DocumentDraftStore::loadDraft(QStringLiteral("invoices"));
    ASSERT_TRUE(draft);
    EXPECT_EQ((*draft)["object"], "Copie");
}

TEST_F(FormDrafts, RestoreBringsBackTheSnapshotExactly)
{
    auto &c = open(DocumentTypeMeta::invoices(), 501);
    c.restore(); // nothing loaded yet: nothing happens
    EXPECT_TRUE(c.lines.isEmpty());
    test::runTask(c.load(repos.get()));
    const QString number = c.number.text();
    const qsizetype count = c.lines.size();
    const auto due = c.dueDate;
    ASSERT_FALSE(number.isEmpty());

    c.number.clear();
    LineDraft *extra = c.addLine(LineKind::product);
    extra->title.setText(QStringLiteral("En trop"));
    extra->quantity.setText(QStringLiteral("deux"));
    c.setDueDate(std::nullopt);
    c.validate();
    ASSERT_TRUE(c.showIssues);
    const bool dirty = c.dirty;
    c.restore();
    EXPECT_EQ(c.number.text(), number);
    EXPECT_EQ(c.lines.size(), count);
    EXPECT_EQ(c.dueDate, due);
    EXPECT_TRUE(c.issues.isEmpty());
    EXPECT_FALSE(c.showIssues);
    EXPECT_EQ(c.dirty, dirty) << "restoring leaves the dirty flag as it was";
    c.number.clear();
    c.restore();
    EXPECT_EQ(c.number.text(), number) << "the snapshot stays for another restore";
}

TEST_F(FormDrafts, OcrReadingFillsNumberDatesAndLines)
{
    auto &c = loaded(DocumentTypeMeta::purchases());
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/due-terms/resolve") == 1; }));
    QTest::qWait(50); // the server's term is in before the reading
    c.setVatReason(4); // exempting: lines without a read rate go to 0 %
    c.reviewData = Json{{"supplier_default_code", Json{{"id", 4}, {"code", "615000"}, {"label", "Frais de véhicules"}}}};
    c.dirty = false;
    const Json reading = Json{
        {"document_number", "INV-77"},
        {"date", "2026-01-02"},
        {"lines", Json::array({Json{{"description", "Pneus"}, {"quantity", 0}, {"amount", 50}, {"discount", 150}},
                               Json{{"description", "Main d'oeuvre"}, {"quantity", "2,5"}, {"amount", "40,10"},
                                    {"tax_rate", 21}, {"discount", -3}},
                               Json{{"description", 12}, {"amount", "n/a"}, {"tax_rate", "x"}}})},
    };
    const QDate dueBefore = c.dueDate->date();
    c.applyOcr(reading);
    EXPECT_EQ(c.number.text(), QStringLiteral("INV-77"));
    EXPECT_EQ(c.date.date(), QDate(2026, 1, 2));
    EXPECT_EQ(c.dueDate->date(), dueBefore) << "no due date read: the form's stays";
    EXPECT_EQ(c.dueDate->date(), QDate(2026, 2, 14));
    EXPECT_EQ(c.paymentTermDays, std::nullopt) << "43 days is no offered term";
    EXPECT_TRUE(c.dirty);

    struct Row { const char *title; const char *qty; const char *price; double rate; const char *discount; };
    const Row rows[] = {{"Pneus", "1", "50", 0, "100"}, {"Main d'oeuvre", "2,5", "40,1", 21, ""}, {"12", "1", "", 0, ""}};
    ASSERT_EQ(c.lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].title);
        const LineDraft &line = *c.lines[i];
        EXPECT_EQ(line.title.text(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(line.quantity.text(), QString::fromLatin1(rows[i].qty));
        EXPECT_EQ(line.unitPrice.text(), QString::fromLatin1(rows[i].price));
        EXPECT_EQ(line.taxRate, rows[i].rate);
        EXPECT_EQ(line.discount.text(), QString::fromLatin1(rows[i].discount));
        EXPECT_EQ(line.vatReasonId, std::nullopt);
        EXPECT_EQ(line.accountingCode.text(), QStringLiteral("615000"));
        EXPECT_EQ(line.accountingCodeId, 4);
        EXPECT_EQ(line.accountingCodeLabel, QStringLiteral("Frais de véhicules"));
    }

    // An empty reading keeps the lines and sets a missing due date.
    c.dueDate.reset();
    c.applyOcr(Json{{"lines", Json::array()}});
    EXPECT_EQ(c.lines.size(), 3);
    EXPECT_EQ(c.dueDate, c.date);
    EXPECT_EQ(c.paymentTermDays, 0);
}
