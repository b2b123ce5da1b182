#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::vcard {

// Adds the business card page at "/vcard".
void registerVcardPages(PageRegistry &registry);

} // namespace pv::vcard
