#pragma once

#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/show/document_show_hooks.h"
#include "features/documents/show/document_show_page.h"
#include "standin_doclist_routes.h"
#include "standin_docshow_routes.h"
#include "standin_server.h"
#include "support/run_task.h"
#include "support/signed_in_session.h"
#include "theme/pv_theme.h"
#include "ui/components/toast.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace pv::documents {

// A signed-in window on the stand-in with the detail routes and the seeded
// invoice (1501, two payments, one of them from a bank link) and purchase (1502).
class DocumentShowFixture : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        standinInstallDocumentListRoutes(server);
        show = standinInstallDocShowRoutes(server);
        standinSeedDocShow(server);
        signIn();
        MobileDocumentView::setPreferenceStore(prefs.get());
        repos = std::make_unique<Repositories>(*client);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        repos->provideTo(window.get());
        window->show();
        PvToast::discardAll();
    }
    void TearDown() override
    {
        PvToast::discardAll();
        window.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }

    // An invoice-like record of `typeId` due `dueInDays` from today.
    Json &addDocument(qint64 id, qint64 typeId, int dueInDays, double remaining, const std::string &token = {})
    {
        const QDate today = QDate::currentDate();
        Json d = Json::object();
        d["id"] = id;
        d["document_number"] = "D-" + std::to_string(id);
        d["document_type_id"] = typeId;
        d["type_id"] = typeId;
        d["date"] = today.addDays(-30).toString(Qt::ISODate).toStdString();
        d["due_date"] = today.addDays(dueInDays).toString(Qt::ISODate).toStdString();
        d["status"] = "sent";
        d["total"] = 100.0;
        d["total_ht"] = 82.64;
        d["total_tax"] = 17.36;
        d["total_paid"] = 100.0 - remaining;
        d["remaining"] = remaining;
        d["token"] = token.empty() ? "tok-" + std::to_string(id) : token;
        server.collection(QStringLiteral("documents")).insert(d);
        return *server.collection(QStringLiteral("documents")).find(id);
    }

    // A page in the window, as the router builds it.
    DocumentShowPage *openPage(const DocumentTypeMeta &type, const QString &id, bool remind = false,
                               bool review = false)
    {
        DocumentShowInputs inputs;
        inputs.type = &type;
        inputs.id = id;
        inputs.openReminder = remind;
        inputs.openReview = review;
        delete page;
        page = new DocumentShowPage(std::move(inputs), *repos, [this](const QString &path) { visited << path; },
                                    window.get());
        page->resize(window->size());
        page->show();
        return page;
    }
    bool waitLoaded(int ms = 5000)
    {
        return waitFor([this] { return page && !page->controller().loading(); }, ms);
    }

    // Runs the event loop until `done` holds (real time, bounded).
    static bool waitFor(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }
    static void settle(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &toast : PvToast::list())
            out << toast->message;
        return out;
    }
    void paintBackground(QWidget *w)
    {
        w->setAutoFillBackground(true);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, PvTheme::of(w).background);
        w->setPalette(palette);
    }
    static QString shot(const QString &name)
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
        QDir().mkpath(path);
        return QDir(path).filePath(name + QStringLiteral(".png"));
    }

    std::shared_ptr<StandinDocShow> show;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
    QPointer<DocumentShowPage> page;
    QStringList visited;
};

} // namespace pv::documents
