#pragma once

#include "core/auth/sensitive_auth.h"
#include "data/repositories/repositories.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/iban_guard.h"
#include "standin_document_action_routes.h"
#include "support/run_task.h"
#include "support/signed_in_session.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include "theme/pv_theme.h"

#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace pv::documents {

// A signed-in window on the stand-in whose confirmations are answered as the
// test says, the toasts it shows read back afterwards.
class DocumentActionsFixture : public pv::test::SignedInFixture
{
protected:
    using Meta = DocumentTypeMeta;

    void SetUp() override
    {
        SignedInFixture::SetUp();
        actions = standinInstallDocumentActionRoutes(server);
        signIn();
        repos = std::make_unique<Repositories>(*client);
        window = std::make_unique<QWidget>();
        window->resize(width, 800);
        repos->provideTo(window.get());
        window->show();
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this] { answerConfirm(); });
        answerer.start();
        PvToast::discardAll();
    }
    void TearDown() override
    {
        answerer.stop();
        PvToast::discardAll();
        window.reset();
        repos.reset();
        IbanGuard::instance().reset();
        SensitiveAuth::confirm = nullptr;
        SignedInFixture::TearDown();
    }

    void answerConfirm()
    {
        const char *name = accept ? "pvConfirmOk" : "pvConfirmCancel";
        auto *button = window->findChild<QWidget *>(QLatin1String(name));
        if (!button || !button->isVisible() || answered.contains(button))
            return;
        // A dialog stays on screen while it leaves: each one is answered once.
        answered.insert(button);
        QObject::connect(button, &QObject::destroyed, [this, button] { answered.remove(button); });
        ++confirmations;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    DocumentActionTarget seeded(const Meta &type, double remaining = 120)
    {
        Json doc = Json::object();
        doc["document_number"] = "F-2026-001";
        doc["document_type_id"] = type.id();
        doc["status"] = "created";
        doc["total"] = 120.0;
        doc["remaining"] = remaining;
        doc["date"] = "2026-01-10";
        doc["token"] = "tok-" + std::to_string(server.collection(QStringLiteral("documents")).size() + 1);
        const Json stored = server.collection(QStringLiteral("documents")).create(doc);
        DocumentActionTarget t;
        t.id = stored["id"].get<qint64>();
        t.number = QStringLiteral("F-2026-001");
        t.type = &type;
        t.total = 120;
        t.remaining = remaining;
        t.status = QStringLiteral("created");
        t.hasParty = true;
        t.peppolCanSend = true;
        t.canEdit = true;
        t.canDelete = true;
        t.token = QString::fromStdString(stored["token"].get<std::string>());
        t.shopId = 1;
        return t;
    }

    // Runs the event loop until `done` holds (real time, bounded).
    static bool waitFor(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Closed overlays go away through deleteLater.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }
    // The window in the current theme's page colour, for screenshots.
    void paintBackground()
    {
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, PvTheme::of(window.get()).background);
        window->setPalette(palette);
    }
    static QString shot(const QString &name)
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
        QDir().mkpath(path);
        return QDir(path).filePath(name + QStringLiteral(".png"));
    }

    QStringList toasts() const
    {
        QStringList out;
        for (const auto &toast : PvToast::list())
            out << toast->message;
        return out;
    }

    std::shared_ptr<StandinDocumentActions> actions;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
    QTimer answerer;
    int width = 1280;
    bool accept = true;
    int confirmations = 0;
    QSet<QObject *> answered;
};

} // namespace pv::documents
