#pragma once

namespace pv {

// The bank, card and payment marks as gallery pages, at the desktop size
// (1280×800) and the phone size (390×844).
void registerBrandGallery();

} // namespace pv
