#include "demo_fixture.h"

#include "core/async/detach.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/demo/demo_bubble.h"
#include "features/demo/demo_overlay.h"
#include "features/demo/demo_step_index.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv::test {
namespace {

using demo::DemoOverlay;
using demo::DemoStep;
using demo::DemoStepIndex;
using demo::DemoTocEntry;
using demo::DemoTocGroup;
using demo::DemoTour;
using demo::PvDemoTarget;

// A controller that offers the list of its steps, as a chaptered tour does.
class IndexedDemo : public demo::DemoController
{
public:
    using DemoController::DemoController;
    bool showsStepIndex() const override { return true; }
    QList<DemoTocGroup> stepIndexGroups() const override
    {
        QList<DemoTocGroup> groups{{QStringLiteral("Premiers pas"), {}}, {QStringLiteral("Aller plus loin"), {}}};
        for (int i = 0; tour() && i < tour()->steps.size(); ++i)
            groups[i < 2 ? 0 : 1].entries.append(DemoTocEntry{i, tour()->steps.at(i).title, i < index()});
        return groups;
    }
};

// Two targets far apart, a four-step tour over them and an overlay.
class DemoBubbleTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        demo = std::make_unique<IndexedDemo>(*repos, *session,
                                             demo::DemoCredentials{QStringLiteral("demo@pelvaro.be"), demoPassword},
                                             prefs.get());
        demo->go = [this](const QString &location) { here = location; };
        demo->currentLocation = [this] { return here; };
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(new PvDemoTarget(QStringLiteral("a"), new QPushButton(QStringLiteral("Nouvelle facture"))), 0,
                          Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
        layout->addWidget(new PvDemoTarget(QStringLiteral("b"), new QPushButton(QStringLiteral("Clients"))), 0,
                          Qt::AlignRight | Qt::AlignBottom);
        demo->setRootContext(window.get());
        overlay = new DemoOverlay(*demo, window.get());
        window->show();
        processEvents();
        signInDemo();
    }
    void TearDown() override
    {
        window.reset();
        PvMotion::setReduced(true);
        DemoFixture::TearDown();
    }
    static DemoTour fourSteps()
    {
        DemoTour out;
        out.id = QStringLiteral("tour-four");
        out.title = QStringLiteral("Créer une facture");
        const char *titles[] = {"Le bouton", "Les clients", "Le bouton encore", "La fin"};
        for (int i = 0; i < 4; ++i) {
            DemoStep step;
            step.title = QString::fromUtf8(titles[i]);
            step.text = QStringLiteral("Cliquez sur « Nouvelle facture ».");
            step.targetId = i % 2 == 0 ? QStringLiteral("a") : QStringLiteral("b");
            step.delay = std::chrono::milliseconds(0);
            out.steps.append(step);
        }
        return out;
    }
    void start(DemoTour tour, int at = 0)
    {
        runTask(demo->startTour(std::move(tour), at));
        overlay->tick();
        processEvents();
    }
    template<typename T>
    T *named(const QString &name) const
    {
        return window->findChild<T *>(name);
    }

    std::unique_ptr<QWidget> window;
    DemoOverlay *overlay = nullptr;
};

// The pill opens the step index; Escape first closes the index, then stops
// the tour; the barrier closes it; a row jumps to its step.
TEST_F(DemoBubbleTest, StepIndexOpensClosesAndJumps)
{
    start(fourSteps(), 1);
    auto *pill = named<QAbstractButton>(QStringLiteral("demo-step-pill"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->accessibleName(), QStringLiteral("Voir toutes les étapes"));
    ASSERT_TRUE(named<QWidget>(QStringLiteral("demo-toc-button")));
    EXPECT_TRUE(named<QWidget>(QStringLiteral("demo-toc-button"))->isVisible());

    pill->click();
    processEvents();
    ASSERT_TRUE(overlay->stepIndex());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(named<QAbstractButton>(QStringLiteral("demo-toc-row-%1").arg(i))) << i;
    EXPECT_TRUE(named<QAbstractButton>(QStringLiteral("demo-toc-row-1"))->isChecked()) << "the current step";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(overlay->stepIndex());
    EXPECT_TRUE(demo->tour().has_value()) << "the first Escape closes only the index";

    overlay->openStepIndex();
    ASSERT_TRUE(overlay->stepIndex());
    const QRect panel = overlay->stepIndex()->panel()->geometry();
    EXPECT_EQ(panel.width(), 520);
    QTest::mouseClick(overlay->stepIndex(), Qt::LeftButton, {}, QPoint(5, 5));
    processEvents();
    EXPECT_FALSE(overlay->stepIndex()) << "a click on the barrier closes it";

    overlay->openStepIndex();
    named<QAbstractButton>(QStringLiteral("demo-toc-row-3"))->click();
    ASSERT_TRUE(waitFor([this] { return demo->index() == 3 && !demo->busy(); }));
    processEvents();
    EXPECT_FALSE(overlay->stepIndex());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(demo->tour().has_value()) << "without the index, Escape stops the tour";
}

TEST(DemoStepIndexRows, SpokenLabels)
{
    const struct
    {
        DemoTocEntry entry;
        bool current;
        const char *label;
    } rows[] = {
        {{0, QStringLiteral("Le bouton"), false}, false, "1. Le bouton"},
        {{1, QStringLiteral("Le bouton"), true}, false, "2. Le bouton, Vue"},
        {{2, QStringLiteral("Le bouton"), false}, true, "3. Le bouton, Étape en cours"},
        {{3, QStringLiteral("Le bouton"), true}, true, "4. Le bouton, Vue, Étape en cours"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(DemoStepIndex::rowLabel(row.entry, row.current), QString::fromUtf8(row.label));
    }
}

// With motion, the spotlight glides from the previous target to the new one
// over 280 ms (ease-out cubic) and the bubble fades in over 220 ms.
TEST_F(DemoBubbleTest, SpotlightGlidesAndTheBubbleFadesIn)
{
    PvMotion::setReduced(false);
    start(fourSteps());
    elapse(std::chrono::milliseconds(400));
    ASSERT_TRUE(overlay->hole());
    const QRectF first = *overlay->hole();
    EXPECT_EQ(overlay->spotlight(), overlay->hole());
    EXPECT_EQ(overlay->bubbleOpacity(), 1);

    runTask(demo->next());
    overlay->tick();
    ASSERT_TRUE(overlay->hole());
    const QRectF second = *overlay->hole();
    ASSERT_GT((second.center() - first.center()).manhattanLength(), 200);
    const struct
    {
        int at;
        qreal share; // of the way, within 0.02
        qreal fadeLow, fadeHigh;
    } rows[] = {{0, 0.0, 0.0, 0.01}, {140, 0.875, 0.9, 0.97}, {140, 1.0, 1.0, 1.0}};
    int elapsed = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.at);
        if (row.at) {
            clock.advance(std::chrono::milliseconds(row.at));
            elapsed += row.at;
        }
        overlay->tick();
        const QRectF now = *overlay->spotlight();
        const qreal share = (now.center().x() - first.center().x()) / (second.center().x() - first.center().x());
        EXPECT_NEAR(share, row.share, 0.02) << elapsed;
        EXPECT_GE(overlay->bubbleOpacity(), row.fadeLow);
        EXPECT_LE(overlay->bubbleOpacity(), row.fadeHigh);
    }
    runTask(demo->stopTour(false));
}

// A step whose target lies below the fold of a scrolling list is brought into
// view first; the spotlight's glide then ends where the target has moved to,
// inside the window, not where it was before the scroll.
TEST_F(DemoBubbleTest, TheRevealScrollsBeforeTheSpotlightMoves)
{
    auto *scroll = new QScrollArea;
    auto *tall = new QWidget;
    tall->setMinimumHeight(2400);
    auto *column = new QVBoxLayout(tall);
    column->addStretch();
    column->addWidget(new PvDemoTarget(QStringLiteral("deep"), new QPushButton(QStringLiteral("Exporter"))), 0, Qt::AlignLeft);
    scroll->setWidgetResizable(true);
    scroll->setWidget(tall);
    scroll->setFixedHeight(500);
    static_cast<QVBoxLayout *>(window->layout())->insertWidget(1, scroll);
    processEvents();
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);

    DemoTour tour = fourSteps();
    tour.steps[1].targetId = QStringLiteral("deep");
    start(tour);
    elapse(std::chrono::milliseconds(400));
    runTask(demo->next());
    overlay->tick();
    processEvents();
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(overlay->hole());
    const QRectF windowBox(QPointF(0, 0), QSizeF(window->size()));
    EXPECT_TRUE(windowBox.contains(*overlay->hole())) << overlay->hole()->y();
    // Later frames find it where the glide ends: nothing jumps.
    const QRectF revealed = *overlay->hole();
    overlay->tick();
    EXPECT_EQ(overlay->hole(), std::optional<QRectF>(revealed));
    runTask(demo->stopTour(false));
}

// Pill and progress follow the index; the last step finishes with "Terminer";
// keyboard hints show while a keyboard is present; a scene step is 600 wide
// and its scene box grows only with the screen.
TEST_F(DemoBubbleTest, ContentFollowsTheStep)
{
    start(fourSteps(), 2);
    demo::DemoBubble *bubble = overlay->bubble();
    EXPECT_EQ(named<PvButton>(QStringLiteral("demo-step-pill"))->label(), QStringLiteral("Étape 3/4"));
    EXPECT_DOUBLE_EQ(bubble->progressShown(), 0.75);
    EXPECT_TRUE(named<QWidget>(QStringLiteral("demo-kbd-hints")));
    EXPECT_TRUE(named<QWidget>(QStringLiteral("demo-kbd-hints"))->isVisible());
    runTask(demo->next());
    overlay->tick();
    bool finishing = false;
    for (PvButton *button : bubble->findChildren<PvButton *>())
        if (button->isVisible() && button->label() == QStringLiteral("Terminer"))
            finishing = button->isActive();
    EXPECT_TRUE(finishing);
    runTask(demo->stopTour(false));

    const struct
    {
        QSize screen;
        int height;
    } sizes[] = {{{1280, 800}, 236}, {{480, 800}, 196}, {{1280, 500}, 150}, {{390, 540}, 150}};
    for (const auto &row : sizes) {
        SCOPED_TRACE(row.height);
        EXPECT_EQ(demo::DemoBubble::sceneHeight(row.screen), row.height);
    }

    DemoTour scene = fourSteps();
    scene.steps[0].scene = [] {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("scene-body"));
        return w;
    };
    start(scene);
    EXPECT_EQ(bubble->width(), 600);
    EXPECT_TRUE(named<QWidget>(QStringLiteral("demo-scene-tour-four-0-true")));
    EXPECT_TRUE(named<QWidget>(QStringLiteral("scene-body")));
    EXPECT_EQ(overlay->placement().side, demo::BubbleSide::none) << "a scene is centred";
    runTask(demo->stopTour(false));
}

// The bubble with its step index open, and a scene step (gallery_demo/).
TEST_F(DemoBubbleTest, StepIndexGallery)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_demo");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            SCOPED_TRACE(name);
            window->resize(size);
            processEvents();
            start(fourSteps(), 2);
            overlay->openStepIndex();
            processEvents();
            ASSERT_TRUE(overlay->stepIndex());
            const QRect panel = overlay->stepIndex()->panel()->geometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(panel));
            if (size.width() < 640) {
                EXPECT_EQ(panel.bottom(), size.height() - 1) << "a bottom sheet";
            }
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            EXPECT_TRUE(window->grab().save(
                QStringLiteral("%1/demo_step_index_%2_%3.png").arg(folder, theme, QLatin1String(name))));
            overlay->closeStepIndex();
            processEvents();
            EXPECT_TRUE(window->grab().save(
                QStringLiteral("%1/demo_bubble_step_%2_%3.png").arg(folder, theme, QLatin1String(name))));
            runTask(demo->stopTour(false));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::test
