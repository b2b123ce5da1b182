#include "data/repositories/repositories.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "features/suppliers/form/supplier_form_controller.h"
#include "features/suppliers/form/supplier_form_page.h"
#include "features/suppliers/register_suppliers.h"
#include "standin_demo_seed.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/navigation/page_registry.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::suppliers {

class SupplierScreens : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        client->setToken(server.issueToken(standinSeedDemo(server)));
        repos = std::make_unique<Repositories>(*client);
        Repositories::provideAtRoot(repos.get());
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        Repositories::provideAtRoot(nullptr);
        pv::test::processEvents();
    }
    // The page the router builds for a location.
    SupplierFormPage *openByRoute(PageRegistry &registry, const QString &pattern, PageParams params, QWidget *window)
    {
        const PageFactory *factory = registry.page(pattern);
        EXPECT_NE(factory, nullptr);
        if (!factory)
            return nullptr;
        QWidget *page = (*factory)(PageRequest{pattern, std::move(params), [this](const QString &l) { went.append(l); }});
        auto *form = qobject_cast<SupplierFormPage *>(page);
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        form->setParent(window);
        form->resize(window->size());
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->controller()._loading; }, 5000));
        QTest::qWait(200);
        return form;
    }
    std::unique_ptr<Repositories> repos;
    QStringList went;
};

TEST_F(SupplierScreens, AdvancedCardsFollowTheModeAndTheRecord)
{
    PageRegistry registry;
    registerSuppliersPages(registry);
    const struct
    {
        const char *name;
        bool editing;
        bool advanced;
        QString title;
        bool bankShown;
    } rows[] = {
        {"new, simple", false, false, QStringLiteral("Nouveau fournisseur"), false},
        {"new, advanced", false, true, QStringLiteral("Nouveau fournisseur"), true},
        {"edit, advanced", true, true, QStringLiteral("Bois & Panneaux SA"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The remembered mode is what every new supplier form opens with.
        if (SupplierFormController::lastAdvancedMode() != row.advanced) {
            SupplierFormController probe(*repos, std::nullopt);
            probe.setAdvancedMode(row.advanced);
        }
        QWidget window;
        PvOverlayHost::of(&window);
        window.resize(1280, 800);
        PageParams params;
        if (row.editing)
            params.insert(QStringLiteral("id"), QStringLiteral("1"));
        SupplierFormPage *form = openByRoute(registry, row.editing ? QStringLiteral("/suppliers/:id/edit") : QStringLiteral("/suppliers/create"),
                                             params, &window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->controller()._advancedMode, row.advanced);
        EXPECT_EQ(form->controller().editing(), row.editing);
        ASSERT_NE(form->fieldFor(QStringLiteral("iban")), nullptr);
        EXPECT_EQ(form->fieldFor(QStringLiteral("iban"))->isVisibleTo(&window), row.bankShown);
        EXPECT_TRUE(form->fieldFor(QStringLiteral("company"))->isVisibleTo(&window));
        if (row.editing) {
            EXPECT_EQ(form->fieldFor(QStringLiteral("company"))->text(), row.title);
        } else {
            EXPECT_TRUE(form->controller().displayName().isEmpty());
        }
    }
}

TEST_F(SupplierScreens, FormByRoutePngs)
{
    PageRegistry registry;
    registerSuppliersPages(registry);
    QDir().mkpath(QStringLiteral("shots/suppliers"));
    for (const bool editing : {false, true}) {
        {
            SupplierFormController probe(*repos, std::nullopt);
            probe.setAdvancedMode(editing);
        }
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE(size.width());
                QWidget window;
                PvOverlayHost::of(&window);
                window.resize(size);
                PageParams params;
                if (editing)
                    params.insert(QStringLiteral("id"), QStringLiteral("1"));
                SupplierFormPage *form = openByRoute(
                    registry, editing ? QStringLiteral("/suppliers/:id/edit") : QStringLiteral("/suppliers/create"), params, &window);
                ASSERT_NE(form, nullptr);
                EXPECT_FALSE(form->controller()._error);
                // Nothing may force the page wider than the window (clipped cards on phones).
                for (QWidget *w : form->findChildren<QWidget *>()) {
                    if (w->isVisibleTo(form)) {
                        EXPECT_LE(w->minimumSizeHint().width(), size.width()) << w->metaObject()->className();
                    }
                }
                EXPECT_TRUE(window.grab().toImage().save(
                    QStringLiteral("shots/suppliers/%1_%2_%3.png")
                        .arg(editing ? QStringLiteral("form") : QStringLiteral("create"),
                             dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
            }
        }
    }
}

} // namespace pv::suppliers
