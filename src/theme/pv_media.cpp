#include "theme/pv_media.h"
#include "core/process/process_state.h"

namespace pv {

namespace {

PvMedia::Resolver &resolver()
{
    static PvMedia::Resolver current;
    return current;
}

} // namespace

void PvMedia::setResolver(Resolver r)
{
    resolver() = std::move(r);
}

QString PvMedia::resolve(const QString &path)
{
    return resolver() ? resolver()(path) : path;
}

std::optional<QString> PvMedia::resolveOrNull(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    return resolve(*path);
}

namespace {
const ProcessReset mediaResolverReset("PvMedia resolver", [] {
    PvMedia::setResolver({});
});
} // namespace

} // namespace pv
