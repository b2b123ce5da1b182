#include "features/common/demo/demo_tour_registry.h"

#include "core/process/process_state.h"

#include <map>

namespace pv::demo {

namespace {

struct TourSlots
{
    std::map<QString, std::function<QList<DemoTour>()>> filled;
    std::optional<QList<DemoTour>> injected;
};

TourSlots &tourSlots()
{
    static TourSlots held;
    return held;
}

const ProcessReset tourSlotsReset("DemoTourRegistry", [] { tourSlots() = TourSlots(); });

} // namespace

QStringList DemoTourRegistry::slotNames()
{
    return {QStringLiteral("documents"), QStringLiteral("customers"), QStringLiteral("customer_groups"),
            QStringLiteral("suppliers"),
            QStringLiteral("catalog"),   QStringLiteral("tags"),      QStringLiteral("peppol"),    QStringLiteral("bank"),
            QStringLiteral("agenda"),    QStringLiteral("settings")};
}

void DemoTourRegistry::fill(const QString &slotName, std::function<QList<DemoTour>()> tours)
{
    if (slotNames().contains(slotName))
        tourSlots().filled[slotName] = std::move(tours);
}

void DemoTourRegistry::inject(QList<DemoTour> tours)
{
    tourSlots().injected = std::move(tours);
}

QList<DemoTour> DemoTourRegistry::all()
{
    if (tourSlots().injected)
        return *tourSlots().injected;
    QList<DemoTour> out;
    for (const QString &name : slotNames()) {
        const auto it = tourSlots().filled.find(name);
        if (it != tourSlots().filled.end() && it->second)
            out.append(it->second());
    }
    return out;
}

std::optional<DemoTour> DemoTourRegistry::byId(const QString &id)
{
    for (const DemoTour &tour : all()) {
        if (tour.id == id)
            return tour;
    }
    return std::nullopt;
}

} // namespace pv::demo
