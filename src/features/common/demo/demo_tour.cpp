#include "features/common/demo/demo_tour.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/common/demo/demo_target_registry.h"

#include <QUrl>

namespace pv::demo {

namespace {

const char *kindName(DemoCreatedKind kind)
{
    switch (kind) {
    case DemoCreatedKind::customer:
        return "customer";
    case DemoCreatedKind::supplier:
        return "supplier";
    case DemoCreatedKind::document:
        break;
    }
    return "document";
}

} // namespace

Json DemoCreated::toJson() const
{
    Json out = Json::object();
    out["kind"] = kindName(kind);
    out["id"] = id;
    out["label"] = label.toStdString();
    return out;
}

std::optional<DemoCreated> DemoCreated::fromJson(const Json &json)
{
    const Json &id = field(json, "id");
    const Json &kind = field(json, "kind");
    if (!id.is_number_integer() || !kind.is_string())
        return std::nullopt;
    DemoCreated out;
    out.id = id.get<qint64>();
    const std::string name = kind.get<std::string>();
    bool known = false;
    for (const DemoCreatedKind candidate : {DemoCreatedKind::document, DemoCreatedKind::customer, DemoCreatedKind::supplier}) {
        if (name == kindName(candidate)) {
            out.kind = candidate;
            known = true;
        }
    }
    if (!known)
        return std::nullopt;
    out.label = asText(field(json, "label"));
    return out;
}

QStringList DemoStep::targetIds() const
{
    QStringList out;
    if (targetId)
        out.append(*targetId);
    out.append(altTargetIds);
    return out;
}

QString DemoStep::textFor(const DemoStepContext &context) const
{
    if (textBuilder) {
        if (std::optional<QString> built = textBuilder(context))
            return *built;
    }
    return text;
}

QCoro::Task<void> DemoStepContext::go(QString route, std::optional<QString> waitFor) const
{
    const QString here = QUrl(location()).path();
    bool moved = false;
    if (here != QUrl(route).path() && _demo) {
        _demo->navigate(route);
        moved = true;
    }
    if (waitFor)
        co_await DemoTargetRegistry::waitFor(*waitFor, std::chrono::seconds(8));
    else if (moved)
        co_await Clock::instance().sleep(std::chrono::milliseconds(400));
}

QCoro::Task<QObject *> DemoStepContext::waitForHandleObject(QString name, std::function<bool(QObject *)> ofType,
                                                           std::chrono::milliseconds timeout) const
{
    Clock &clock = Clock::instance();
    const qint64 deadline = clock.nowMs() + timeout.count();
    DemoTourHost *demo = _demo;
    while (true) {
        QObject *object = demo ? demo->handleObject(name) : nullptr;
        if (object && ofType(object))
            co_return object;
        if (clock.nowMs() >= deadline)
            co_return nullptr;
        co_await clock.sleep(std::chrono::milliseconds(100));
    }
}

void DemoStepContext::toast(const QString &message, bool success, bool warning) const
{
    if (_demo)
        _demo->toast(pv::tr(message), success, warning);
}

void DemoStepContext::trackCreated(DemoCreatedKind kind, qint64 id, const QString &label) const
{
    if (_demo)
        _demo->trackCreated(DemoCreated{kind, id, label});
}

} // namespace pv::demo
