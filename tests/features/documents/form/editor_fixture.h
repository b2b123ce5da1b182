#pragma once

#include "../document_form_fixture.h"
#include "features/documents/form/document_form_page.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QTest>

namespace pv::test {

// An editor page on a window over the stand-in, with the locations it went to.
class EditorFixture : public DocumentFormFixture
{
protected:
    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        PvToast::discardAll();
    }
    void TearDown() override
    {
        page = nullptr;
        window.reset();
        PvToast::discardAll();
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }
    documents::DocumentFormPage &openPage(std::optional<qint64> id = std::nullopt, int width = 1700,
                                          int height = 1000, documents::DocumentFormPageOptions options = {})
    {
        window = std::make_unique<QWidget>();
        repos->provideTo(window.get());
        options.id = id;
        options.go = [this](const QString &location) { locations << location; };
        page = new documents::DocumentFormPage(*documents::DocumentTypeMeta::bySlugOrId(QStringLiteral("invoices"), 2),
                                               *repos, std::move(options), window.get());
        auto *box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(page);
        window->resize(width, height);
        window->show();
        EXPECT_TRUE(waitUntil([this] { return !page->controller().loading; }));
        QTest::qWait(10);
        return *page;
    }
    static QString shotsFolder()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/editor_shots");
        QDir().mkpath(path);
        return path;
    }
    void shoot(QWidget *w, const QString &name)
    {
        QTest::qWait(30);
        const QImage image = w->grab().toImage();
        EXPECT_TRUE(image.save(QDir(shotsFolder()).filePath(name + QStringLiteral(".png"))));
    }
    int documentPosts() const { return int(server.journalFor("POST", QStringLiteral("/documents")).size()); }

    std::unique_ptr<QWidget> window;
    documents::DocumentFormPage *page = nullptr;
    QStringList locations;
};

} // namespace pv::test
