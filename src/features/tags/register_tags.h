#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::tags {

// Adds the tags page ("/tags", "create=1" opens the form), its sidebar entry
// and the phone search page ("/search").
void registerTagsPages(PageRegistry &registry);

} // namespace pv::tags
