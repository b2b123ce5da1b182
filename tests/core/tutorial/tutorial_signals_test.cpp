#include "core/tutorial/tutorial_signals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(TutorialSignals, DocumentCreationsAnnounceTheirMilestone)
{
    using pv::TutorialSignal;
    QObject context;
    QList<TutorialSignal> received;
    pv::TutorialSignals::listen(&context, [&](TutorialSignal s) { received << s; });
    // A failing listener is ignored and does not stop the others.
    pv::TutorialSignals::listen(&context, [](TutorialSignal) { throw std::runtime_error("boom"); });

    const pv::Json ids[] = {2, 2.0, "2", " 2 ", "6", 7, "abc", nullptr, 6.9};
    for (const auto &id : ids)
        pv::TutorialSignals::documentCreated(id);
    EXPECT_TRUE(received.isEmpty()); // delivered on a later turn of the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (QList<TutorialSignal>{TutorialSignal::invoiceCreated, TutorialSignal::invoiceCreated,
                                               TutorialSignal::invoiceCreated, TutorialSignal::invoiceCreated,
                                               TutorialSignal::estimateCreated, TutorialSignal::estimateCreated}));

    received.clear();
    pv::TutorialSignals::emitSignal(TutorialSignal::bankConnected);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QList<TutorialSignal>{TutorialSignal::bankConnected});
}
