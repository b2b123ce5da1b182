#include "editor_fixture.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/mobile_document_form.h"
#include "features/documents/form/template_gallery.h"
#include "features/documents/form/general_info_card.h"
#include "features/documents/form/document_live_preview_pane.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "ui/components/button.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class TemplateGallery : public test::EditorFixture
{
protected:
    static QList<qint64> selectedIds(const QList<TemplateThumb *> &thumbs)
    {
        QList<qint64> ids;
        for (TemplateThumb *t : thumbs)
            if (t->selected())
                ids << t->documentTemplate().id;
        return ids;
    }
    static void click(QWidget *w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
};

} // namespace

// The desktop picker and the phone gallery list the company's templates,
// none on purchases; a tap chooses one, the magnifier shows its sample.
TEST_F(TemplateGallery, ThumbsChooseAndTheSampleOffersItsUse)
{
    struct Row { const char *name; const DocumentTypeMeta &type; bool advanced; int pickerThumbs; int galleryThumbs; };
    const Row rows[] = {{"invoice, advanced", DocumentTypeMeta::invoices(), true, 2, 2},
                        {"invoice, simple", DocumentTypeMeta::invoices(), false, 2, 0},
                        {"purchase", DocumentTypeMeta::purchases(), true, 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(row.type);
        form.setAdvancedMode(row.advanced);
        TemplatePicker picker(form);
        DocumentTemplateGallery gallery(form);
        EXPECT_EQ(picker.thumbs().size(), row.pickerThumbs);
        EXPECT_EQ(gallery.thumbs().size(), row.galleryThumbs);
    }

    auto &p = openPage(std::nullopt, 1280, 800);
    DocumentFormController &form = p.controller();
    // A design in force would leave every template unmarked: none here.
    form.designs.clear();
    form.defaultDesignId.reset();
    form.designId.reset();
    form.setAdvancedMode(true);
    auto *picker = p.findChild<TemplatePicker *>();
    ASSERT_NE(picker, nullptr);
    QTest::qWait(10);
    const qint64 first = form.templateId.value_or(-1);
    EXPECT_EQ(selectedIds(picker->thumbs()), QList<qint64>{first});
    TemplateThumb *other = nullptr;
    for (TemplateThumb *t : picker->thumbs())
        if (t->documentTemplate().id != first)
            other = t;
    ASSERT_NE(other, nullptr);
    const qint64 otherId = other->documentTemplate().id;

    // The magnifier opens the sample of the other template, which offers its use.
    click(other, other->zoomRect().center());
    ASSERT_TRUE(waitUntil([&] {
        auto *use = window->findChild<QAbstractButton *>(QStringLiteral("useTemplateButton"));
        return use && use->isVisible();
    }));
    EXPECT_EQ(form.templateId, first) << "looking chooses nothing";
    ASSERT_TRUE(waitUntil([&] {
        return server.journalFor("GET", QStringLiteral("/document-templates/%1/preview").arg(otherId)).size() == 1;
    }));
    window->findChild<QAbstractButton *>(QStringLiteral("useTemplateButton"))->click();
    ASSERT_TRUE(waitUntil([&] {
        auto *use = window->findChild<QAbstractButton *>(QStringLiteral("useTemplateButton"));
        return !use || !use->isVisible();
    }));
    EXPECT_EQ(form.templateId, otherId);
    QTest::qWait(10);
    EXPECT_EQ(selectedIds(picker->thumbs()), QList<qint64>{otherId});

    // A tap on a thumb chooses its template at once.
    for (TemplateThumb *t : picker->thumbs())
        if (t->documentTemplate().id == first)
            click(t, QPoint(10, 30));
    EXPECT_EQ(form.templateId, first);
}

// The gallery and the sample modal, in both themes at both window sizes.
TEST_F(TemplateGallery, Shots)
{
    struct Shot { const char *name; bool dark; int width, height; };
    const Shot shots[] = {{"light_wide", false, 1280, 800}, {"dark_wide", true, 1280, 800},
                          {"light_narrow", false, 390, 844}, {"dark_narrow", true, 390, 844}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        auto &p = openPage(std::nullopt, shot.width, shot.height);
        DocumentFormController &form = p.controller();
        form.setAdvancedMode(true);
        QTest::qWait(20);
        QList<TemplateThumb *> thumbs;
        const bool phone = p.mobileForm() && p.mobileForm()->isVisible();
        if (phone) {
            p.mobileForm()->section(3)->setOpen(true);
            QTest::qWait(20);
        }
        DocumentTemplateGallery *gallery = nullptr;
        for (auto *g : p.findChildren<DocumentTemplateGallery *>())
            if (g->isVisible())
                gallery = g;
        if (phone && gallery) {
            thumbs = gallery->thumbs();
            shoot(gallery, QStringLiteral("gallery_%1").arg(QString::fromLatin1(shot.name)));
        } else if (auto *picker = p.findChild<TemplatePicker *>()) {
            thumbs = picker->thumbs();
            shoot(p.generalCard(), QStringLiteral("gallery_%1").arg(QString::fromLatin1(shot.name)));
        }
        ASSERT_FALSE(thumbs.isEmpty());
        TemplateThumb *thumb = thumbs.last();
        QTest::mouseClick(thumb, Qt::LeftButton, {}, thumb->zoomRect().center());
        ASSERT_TRUE(waitUntil([&] {
            auto *pages = window->findChild<PdfPagesView *>();
            return pages && pages->isVisible() && pages->pageCount() > 0 && !pages->rendering();
        }));
        QTest::qWait(150);
        shoot(window.get(), QStringLiteral("template_preview_%1").arg(QString::fromLatin1(shot.name)));
        window.reset();
        page = nullptr;
    }
}

// The preview pane's appearance menu switches the template or design the
// preview shows; it is offered only in advanced mode, never on purchases.
TEST_F(TemplateGallery, PreviewAppearanceMenuSwitchesTemplateOrDesign)
{
    auto &p = openPage(std::nullopt, 1700, 1000);
    DocumentFormController &form = p.controller();
    p.setPreview(true, false);
    QTest::qWait(10);
    ASSERT_NE(p.previewPane(), nullptr);
    DocumentLivePreviewPane *pane = p.previewPane();
    form.setAdvancedMode(false);
    EXPECT_FALSE(pane->hasAppearanceChoice());
    EXPECT_FALSE(pane->appearanceButton()->isVisible());
    form.setAdvancedMode(true);
    ASSERT_TRUE(pane->hasAppearanceChoice());
    EXPECT_TRUE(pane->appearanceButton()->isVisible());

    PvMenuEntries entries = pane->appearanceEntries();
    QStringList labels;
    for (const PvMenuEntry &e : entries) {
        if (const auto *item = std::get_if<PvMenuItem>(&e))
            labels << item->label;
        else if (const auto *section = std::get_if<PvMenuSection>(&e))
            labels << QStringLiteral("[") + section->label + QStringLiteral("]");
    }
    ASSERT_GE(labels.size(), 3);
    EXPECT_EQ(labels.first(), QStringLiteral("[Modèles]"));
    EXPECT_TRUE(labels.contains(QStringLiteral("Moderne")));
    for (const PvMenuEntry &e : entries)
        if (const auto *item = std::get_if<PvMenuItem>(&e); item && item->label == QStringLiteral("Moderne"))
            item->onTap();
    EXPECT_FALSE(form.activeDesign().has_value()) << "a template drops the design choice";
    EXPECT_EQ(pane->appearanceName(), QStringLiteral("Moderne"));
}
