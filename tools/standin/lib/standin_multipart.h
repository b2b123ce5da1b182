#pragma once

#include "standin_request.h"

#include <optional>
#include <vector>

namespace pv {

// The boundary of a "multipart/form-data; boundary=..." content type, or an
// empty text when the type is not multipart form data.
QByteArray standinMultipartBoundary(const QByteArray &contentType);

// Parses a multipart/form-data body; none when the body does not follow the
// format (missing boundary lines, a part without blank line after its headers,
// no closing boundary).
std::optional<std::vector<StandinPart>> standinParseMultipart(const QByteArray &boundary,
                                                              const QByteArray &body);

// Value of a parameter of a header such as Content-Type or
// Content-Disposition ("form-data; name=\"file\""); quoted values are unquoted.
std::optional<QByteArray> standinHeaderParameter(const QByteArray &headerValue, const QByteArray &name);

} // namespace pv
