#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pv {

// The file name that a "Content-Disposition" header gives, percent-decoded:
// from the first "filename=" or "filename*=" parameter, skipping an optional
// UTF-8'' prefix and one opening quote. None when there is no such parameter.
// The name is the sender's: reduce it to a safe plain name before it names a
// file on disk.
std::optional<QString> contentDispositionFileName(const QByteArray &header);

} // namespace pv
