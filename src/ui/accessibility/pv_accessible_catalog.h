#pragma once

namespace pv {

// Describes every control of the design system to the interface factory.
void pvRegisterAccessibleCatalog();

} // namespace pv
