#pragma once

namespace pv {

class PageRegistry;

// Calls `pv::<name>::register<Name>Pages(registry)` of every feature listed in
// src/features/CMakeLists.txt (the list is generated at configure time).
void registerFeaturePages(PageRegistry &registry);

} // namespace pv
