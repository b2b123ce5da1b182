#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::tags {

// Adds the tags page ("/tags", "create=1" opens the form) and its sidebar entry.
void registerTagsPages(PageRegistry &registry);

} // namespace pv::tags
