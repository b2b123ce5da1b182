#include "offline/controller/offline_controller.h"
#include "offline/writes/offline_device_writer.h"

namespace pv {

std::optional<OfflineWriteContext> OfflineDeviceWriter::currentControllerContext()
{
    OfflineController *controller = OfflineController::current();
    if (!controller || !controller->started())
        return std::nullopt;
    OfflineWriteContext context;
    context.store = controller->store();
    context.queue = controller->queue();
    context.gateway = controller->gateway();
    context.network = &controller->network();
    context.shopId = controller->shopId().value_or(0);
    context.engineReady = controller->engine() != nullptr;
    return context;
}

void OfflineDeviceWriter::installForCurrentController()
{
    install(&OfflineDeviceWriter::currentControllerContext);
}

} // namespace pv
