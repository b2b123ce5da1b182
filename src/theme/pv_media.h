#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace pv {

// The single place where stored media paths become loadable addresses. The
// application installs the media URL resolver at start-up.
class PvMedia
{
public:
    using Resolver = std::function<QString(const QString &)>;

    static void setResolver(Resolver resolver); // none restores the identity
    static QString resolve(const QString &path);
    // None for a missing or empty path, without calling the resolver.
    static std::optional<QString> resolveOrNull(const std::optional<QString> &path);
};

} // namespace pv
