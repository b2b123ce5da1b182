#pragma once

#include "../document_form_fixture.h"
#include "core/async/detach.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_form_page.h"
#include "features/documents/review/document_review_drawer.h"
#include "standin_docreview_routes.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"
#include "ui/navigation/content_navigator.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::test {

// The editor's stand-in with the seeded review documents and duplicate pair,
// a window whose content is a navigator, confirmations answered as the test
// says and toasts read back.
class ReviewFixture : public DocumentFormFixture
{
protected:
    using Seed = StandinDocReviewSeed;

    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        review = installDocReviewRoutes(server, form);
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        PvToast::discardAll();
        window = std::make_unique<QWidget>();
        repos->provideTo(window.get());
        opener = new QWidget;
        navigator = new PvNavigator(opener, window.get());
        auto *box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(navigator);
        window->resize(1400, 900);
        window->show();
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answerConfirm(); });
        answerer.start();
    }
    void TearDown() override
    {
        answerer.stop();
        PvToast::discardAll();
        window.reset();
        PvThemeHost::instance().apply(false);
        DocumentFormFixture::TearDown();
    }

    void answerConfirm()
    {
        if (!answering)
            return;
        const char *name = accept ? "pvConfirmOk" : "pvConfirmCancel";
        auto *button = window->findChild<QWidget *>(QLatin1String(name));
        if (!button || !button->isVisible() || answered.contains(button))
            return;
        answered.insert(button);
        ++confirmations;
        QObject::connect(button, &QObject::destroyed, [this, button] { answered.remove(button); });
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Opens the drawer of `id` from the navigator's root page; its answer
    // lands in `result` once it closes.
    documents::DocumentReviewDrawer *openDrawer(qint64 id, bool quickEdit = false)
    {
        detach(capture(opener, id, quickEdit, &result), QStringLiteral("test drawer"));
        EXPECT_TRUE(waitUntil([this] { return drawer() != nullptr; }));
        auto *d = drawer();
        if (d) {
            EXPECT_TRUE(waitUntil([d, quickEdit] { return ready(d, quickEdit); }));
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return d;
    }
    static bool ready(documents::DocumentReviewDrawer *d, bool quickEdit = false)
    {
        return !d->preview().loading && d->editor() && !d->editor()->controller().loading
               && (quickEdit || d->queue().contains("remaining"));
    }
    documents::DocumentReviewDrawer *drawer() const
    {
        return navigator ? qobject_cast<documents::DocumentReviewDrawer *>(navigator->currentWidget()) : nullptr;
    }

    // The requests of `method` whose path starts with "documents/{id}", as "PUT 8101" or "POST 8101/review-done".
    QStringList documentWrites() const
    {
        QStringList out;
        for (const StandinJournalEntry &e : server.journal()) {
            if (e.method == "GET" || e.segments.size() < 2 || e.segments.first() != u"documents")
                continue;
            out << QString::fromLatin1(e.method) + QLatin1Char(' ') + e.segments.mid(1).join(QLatin1Char('/'));
        }
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &toast : PvToast::list())
            out << toast->message;
        return out;
    }
    static void click(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isEnabled());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static void settle(int ms = 150) { waitUntil([] { return false; }, ms); }
    static QString shot(const QString &name)
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/review_shots");
        QDir().mkpath(path);
        return QDir(path).filePath(name + QStringLiteral(".png"));
    }
    void saveShot(QWidget *w, const QString &name)
    {
        settle(300);
        EXPECT_TRUE(w->grab().save(shot(name)));
    }

    std::shared_ptr<StandinDocReview> review;
    std::unique_ptr<QWidget> window;
    QWidget *opener = nullptr;
    PvNavigator *navigator = nullptr;
    QTimer answerer;
    bool answering = true;
    bool accept = true;
    int confirmations = 0;
    QSet<QObject *> answered;
    std::optional<std::optional<bool>> result;

private:
    static QCoro::Task<void> capture(QWidget *context, qint64 id, bool quickEdit, std::optional<std::optional<bool>> *out)
    {
        auto showing = documents::showDocumentReviewDrawer(context, id, documents::DocumentTypeMeta::purchases(),
                                                           quickEdit);
        *out = co_await std::move(showing);
    }
};

} // namespace pv::test
