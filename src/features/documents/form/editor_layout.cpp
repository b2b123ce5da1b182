#include "features/documents/form/editor_layout.h"

#include <algorithm>
#include <cmath>

namespace pv::documents {

int EditorLayout::clampFormWidth(int wanted, int width)
{
    const int upper = std::max(kMinFormWidth, width - kMinPreviewWidth);
    return std::clamp(wanted, kMinFormWidth, upper);
}

EditorLayout EditorLayout::of(int width, bool previewOpen, double ratio)
{
    EditorLayout out;
    out.split = previewOpen && width >= kSplitFrom;
    out.formWidth = out.split ? clampFormWidth(int(std::lround(width * ratio)), width) : width;
    // In the split the columns follow the form's own box.
    out.twoColumns = out.formWidth >= kTwoColumnsFrom;
    return out;
}

} // namespace pv::documents
