#include "editor_fixture.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_live_preview_pane.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/mobile_document_form.h"
#include "features/documents/form/preview_scheduler.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class EditorShots : public test::EditorFixture
{
protected:
    void fill(DocumentFormController &c)
    {
        c.setParty(c.refs.parties.first().id);
        LineDraft *first = c.lines.isEmpty() ? c.addProductLine() : c.lines.first();
        c.pickProduct(*first, c.refs.products.first());
        c.addLine(LineKind::section)->title.setText(QStringLiteral("Prestations"));
        LineDraft *free = c.addLine(LineKind::product);
        free->title.setText(QStringLiteral("Déplacement chez le client"));
        free->quantity.setText(QStringLiteral("2"));
        free->unitPrice.setText(QStringLiteral("40"));
        c.object.setText(QStringLiteral("Installation du poste de travail"));
        c.touch();
    }
};

// The new invoice in both themes at the two window sizes, the split preview,
// and the lines card in each of its width classes.
TEST_F(EditorShots, NewInvoiceSplitPreviewAndLinesCard)
{
    struct Shot
    {
        const char *name;
        bool dark;
        int width, height;
        bool preview;
    };
    const Shot shots[] = {
        {"editor_new_light_wide", false, 1280, 800, false},  {"editor_new_dark_wide", true, 1280, 800, false},
        {"editor_new_light_narrow", false, 390, 844, false}, {"editor_new_dark_narrow", true, 390, 844, false},
        {"editor_split_light", false, 1280, 800, true},      {"editor_split_dark", true, 1280, 800, true},
    };
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        auto &p = openPage(std::nullopt, shot.width, shot.height);
        fill(p.controller());
        p.setPreview(shot.preview, false);
        if (shot.preview) {
            clock.advance(0ms);
            test::FakeClock::settle();
            ASSERT_TRUE(waitUntil([&] { return p.previewPane()->scheduler().bytes().has_value(); }));
            clock.advance(1000ms);
            test::FakeClock::settle();
            waitUntil([&] { return !p.previewPane()->scheduler().loading(); });
            QTest::qWait(300);
            EXPECT_TRUE(p.splitShown());
            EXPECT_TRUE(p.previewPane()->statusText().startsWith(QStringLiteral("À jour")));
        }
        shoot(window.get(), QString::fromLatin1(shot.name));
    }
    for (const int width : {560, 760, 1100}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(width);
            PvThemeHost::instance().apply(dark);
            auto &c = loaded(DocumentTypeMeta::invoices());
            fill(c);
            QWidget host;
            host.setAutoFillBackground(true);
            QPalette pal = host.palette();
            pal.setColor(QPalette::Window, PvTheme::of(&host).surface);
            host.setPalette(pal);
            auto *box = new QVBoxLayout(&host);
            auto *card = new LinesCard(c, {}, &host);
            box->addWidget(card);
            box->addStretch(1);
            host.resize(width, 420);
            host.show();
            QTest::qWait(20);
            EXPECT_EQ(card->widthClass(), LinesCard::widthClassFor(card->width()));
            shoot(&host, QStringLiteral("lines_card_%1_%2").arg(width).arg(dark ? QStringLiteral("dark")
                                                                                : QStringLiteral("light")));
        }
    }
}

// The advanced form: terms, advanced area with the VAT block's warning for a
// party always charged VAT, the recurring block, the notes and tags cards,
// with the draft banner above; scrolled so that each part shows in turn.
TEST_F(EditorShots, AdvancedFormWithBlocksAndBanners)
{
    struct Shot { const char *name; bool dark; int width, height; };
    const Shot shots[] = {{"editor_advanced_light_wide", false, 1280, 800}, {"editor_advanced_dark_wide", true, 1280, 800},
                          {"editor_advanced_light_narrow", false, 390, 844},
                          {"editor_advanced_dark_narrow", true, 390, 844}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        auto &p = openPage(std::nullopt, shot.width, shot.height);
        DocumentFormController &c = p.controller();
        fill(c);
        c.setParty(12);
        c.setAdvancedMode(true);
        c.setRecurring(true);
        c.draftRestored = true;
        c.touch();
        QTest::qWait(50);
        shoot(window.get(), QString::fromLatin1(shot.name) + QStringLiteral("_top"));
        // On a phone width the details section is unfolded for the shots.
        if (p.mobileForm() && p.mobileForm()->isVisible())
            p.mobileForm()->section(3)->setOpen(true);
        QScrollArea *scroll = nullptr;
        for (QScrollArea *area : p.findChildren<QScrollArea *>())
            if (area->isVisible() && !scroll)
                scroll = area;
        ASSERT_NE(scroll, nullptr);
        for (const int part : {1, 2, 3, 4}) {
            QTest::qWait(20);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() * part / 4);
            shoot(window.get(), QString::fromLatin1(shot.name) + QStringLiteral("_%1").arg(part));
        }
    }
}

} // namespace
