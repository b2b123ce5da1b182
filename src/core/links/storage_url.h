#pragma once

#include <QString>
#include <optional>

namespace pv {

// The web address of a file the server stores: none for no path, an address
// already starting with "http" unchanged, else the web base, "/storage/" and
// the path (one leading "/" dropped); none without a web base. Pictures at such addresses are fetched
// without the session's token.
std::optional<QString> storageUrl(const std::optional<QString> &path);

} // namespace pv
