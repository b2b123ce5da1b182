#pragma once

#include "features/common/demo/demo_tour.h"

#include <QList>
#include <functional>
#include <optional>

namespace pv::demo {

// The tours of the launcher in a fixed order of slots; each feature fills
// its own slot when it registers its pages. Tests inject their own tours.
class DemoTourRegistry
{
public:
    DemoTourRegistry() = delete;

    // The slots, in launcher order.
    static QStringList slotNames();
    // Fills one slot; an unknown slot name is ignored.
    static void fill(const QString &slotName, std::function<QList<DemoTour>()> tours);
    // Replaces every slot's tours (tests).
    static void inject(QList<DemoTour> tours);
    static QList<DemoTour> all();
    static std::optional<DemoTour> byId(const QString &id);
};

} // namespace pv::demo
