#pragma once

#include "features/legal_pages/legal_acceptance_gate.h"
#include "features/legal_pages/legal_acceptance_sheet.h"

#include "data/repositories/legal_repository.h"
#include "offline/network/network_status.h"
#include "standin_commercial_routes.h"
#include "support/signed_in_session.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::legal_pages {

// The stand-in with its terms texts and status, a legal repository on it and
// a shown window for the sheets.
class LegalFixture : public test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PvMotion::setReduced(true);
        PvThemeHost::instance().apply(false);
        standinInstallCommercialRoutes(server);
        legal = std::make_unique<LegalRepository>(*client);
        legal->setPreferenceStore(prefs.get());
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        legal.reset();
        SignedInFixture::TearDown();
    }
    LegalGateDeps deps()
    {
        return {.session = session.get(), .legal = legal.get(), .network = network, .isDemo = &LegalAcceptanceGate::defaultIsDemo};
    }
    LegalAcceptanceSheet *sheet() const { return window->findChild<LegalAcceptanceSheet *>(); }
    bool waitForSheet()
    {
        return QTest::qWaitFor([this] { return sheet() && sheet()->isVisible(); }, 10000);
    }
    void prompt() { (void)LegalAcceptanceGate::instance().maybePrompt(window.get(), QStringLiteral("/app/dashboard"), deps()); }

    std::unique_ptr<LegalRepository> legal;
    std::unique_ptr<QWidget> window;
    QPointer<NetworkStatus> network;
};


} // namespace pv::legal_pages
