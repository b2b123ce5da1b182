#pragma once

#include "data/repositories/repositories.h"
#include "standin_commercial_routes.h"
#include "standin_document_action_routes.h"
#include "standin_finance_routes.h"
#include "standin_payment_routes.h"
#include "support/signed_in_session.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace pv::documents::paytest {

inline Json payType(qint64 id, const char *name, const char *slug, bool active = true)
{
    return Json{{"id", id}, {"name", name}, {"slug", slug}, {"is_active", active}};
}

// A signed-in window on the stand-in with its payment routes; confirmations
// are answered as the test says, toasts are read back.
class PaymentsFixture : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        standinInstallCommercialRoutes(server);
        standinInstallDocumentActionRoutes(server);
        installFinanceRoutes(server);
        payments = standinInstallPaymentRoutes(server);
        route("GET", QStringLiteral("/payment-types"),
              Json{{"data", Json::array({payType(1, "Espèces", "cash"), payType(2, "Virement bancaire", "bank_transfer"),
                                         payType(3, "Carte", "card"), payType(4, "Chèque", "cheque", false)})}});
        signIn();
        repos = std::make_unique<Repositories>(*client);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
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
        PvThemeHost::instance().apply(false);
        window.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }

    void answerConfirm()
    {
        const char *name = accept ? "pvConfirmOk" : "pvConfirmCancel";
        auto *button = window->findChild<QWidget *>(QLatin1String(name));
        if (!button || !button->isVisible() || answered.contains(button))
            return;
        answered.insert(button);
        QObject::connect(button, &QObject::destroyed, [this, button] { answered.remove(button); });
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // An invoice on the stand-in; its id.
    qint64 invoice(double total, double remaining, const char *number = "F-2026-014", Json extra = Json::object())
    {
        Json doc{{"document_number", number}, {"document_type_id", 2}, {"status", "sent"}, {"total", total},
                 {"remaining", remaining}, {"date", "2026-01-10"}};
        for (const auto &e : extra.items())
            doc[e.key()] = e.value();
        return server.collection(QStringLiteral("documents")).create(doc)["id"].get<qint64>();
    }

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
    // Lets queued work and pending answers run for a while.
    static void settle(int ms = 150) { waitFor([] { return false; }, ms); }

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
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static QString shot(const QString &name)
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/documents_shots");
        QDir().mkpath(path);
        return QDir(path).filePath(name + QStringLiteral(".png"));
    }
    // The window in the theme's page colour, grabbed to a PNG.
    void saveShot(const QString &name)
    {
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, PvTheme::of(window.get()).background);
        window->setPalette(palette);
        settle(250);
        window->grab().save(shot(name));
    }

    std::shared_ptr<StandinPayments> payments;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<QWidget> window;
    QTimer answerer;
    bool accept = true;
    QSet<QObject *> answered;
};

} // namespace pv::documents::paytest
