#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace pv::documents {

struct DocumentActionTarget;

// Whether this device can render a provisional document's PDF itself (the
// on-device export engine installs it; none means it cannot).
struct ProvisionalPdf
{
    static std::function<bool()> canRender;
    static bool available() { return canRender && canRender(); }
};

// Why the PDF entries of `target` are disabled (French source text), or none.
std::optional<QString> pdfActionLock(const DocumentActionTarget &target);

} // namespace pv::documents
