#include "demo_fixture.h"

#include "core/async/detach.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/demo/demo_bubble.h"
#include "features/demo/demo_entry_page.h"
#include "features/demo/demo_overlay.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pv::test {
namespace {

using demo::DemoOverlay;
using demo::DemoStep;
using demo::DemoTour;
using demo::PvDemoTarget;

class DemoOverlayTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        button = new QPushButton(QStringLiteral("Nouvelle facture"));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        layout->addWidget(new PvDemoTarget(QStringLiteral("documents.new"), button), 0, Qt::AlignLeft | Qt::AlignTop);
        field = new QLineEdit(window.get());
        layout->addWidget(field);
        layout->addStretch();
        demo->setRootContext(window.get());
        overlay = new DemoOverlay(*demo, window.get());
        window->show();
        processEvents();
        signInDemo();
    }
    void TearDown() override
    {
        window.reset();
        DemoFixture::TearDown();
    }
    DemoTour tour(bool interactive)
    {
        DemoStep step;
        step.title = QStringLiteral("Créer une facture");
        step.text = QStringLiteral("Cliquez sur « Nouvelle facture ».");
        step.targetId = QStringLiteral("documents.new");
        step.interactive = interactive;
        step.delay = std::chrono::milliseconds(0);
        DemoStep last = step;
        last.targetId.reset();
        DemoTour out;
        out.id = QStringLiteral("create-invoice");
        out.title = QStringLiteral("Créer une facture");
        out.steps = {step, last};
        return out;
    }
    void start(bool interactive)
    {
        runTask(demo->startTour(tour(interactive)));
        overlay->tick();
        processEvents();
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    DemoOverlay *overlay = nullptr;
    int clicks = 0;
};

TEST_F(DemoOverlayTest, ClicksReachTheTargetOnlyThroughTheHole)
{
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isFrameTimerRunning());
    struct Row
    {
        const char *name;
        bool interactive;
        int dx;
        bool reaches;
    };
    const Row rows[] = {
        {"inside the hole", true, 0, true},
        {"1 px outside the padded hole", true, 1, false},
        {"inside, step not interactive", false, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start(row.interactive);
        ASSERT_TRUE(overlay->isVisible());
        EXPECT_TRUE(overlay->isFrameTimerRunning());
        ASSERT_TRUE(overlay->hole().has_value());
        const QRect hole = overlay->hole()->toAlignedRect();
        const QPoint inside = row.dx == 0 ? hole.center() : QPoint(hole.right() + row.dx, hole.center().y());
        QWidget *receiver = window->childAt(inside);
        clicks = 0;
        if (receiver)
            QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(window.get(), inside));
        EXPECT_EQ(clicks > 0, row.reaches);
        runTask(demo->stopTour(false));
        processEvents();
    }
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isFrameTimerRunning());
}

TEST_F(DemoOverlayTest, EscapeStopsTheTourEvenWhileTyping)
{
    start(true);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(demo->index(), 0); // arrows edit the text
    QTest::keyClick(field, Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(demo->tour().has_value());

    start(true);
    window->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Right);
    ASSERT_TRUE(waitFor([this] { return demo->index() == 1 && !demo->busy(); }));
    overlay->tick();
    EXPECT_FALSE(overlay->hole().has_value()); // the last step points at nothing
}

TEST_F(DemoOverlayTest, BubbleGallery)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_demo");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            window->resize(size);
            start(true);
            overlay->tick();
            processEvents();
            const QString file = QStringLiteral("%1/demo_bubble_%2_%3.png")
                                     .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"), QLatin1String(name));
            EXPECT_TRUE(window->grab().save(file));
            const QRect bubble = overlay->bubble()->geometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(bubble)) << name;
            EXPECT_FALSE(bubble.intersects(overlay->hole()->toAlignedRect())) << name;
            runTask(demo->stopTour(false));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::test
