#pragma once

#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace pv::bench {

// The main of a benchmark of painted widgets: offscreen unless told
// otherwise, without animations, in the light theme.
inline int widgetBenchMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PvMotion::setReduced(true);
    PvThemeHost::instance().apply(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pv::bench
