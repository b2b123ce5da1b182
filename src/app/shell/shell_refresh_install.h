#pragma once

namespace pv {

class ShellController;

// Lets the features ask this shell for its refreshes (ShellRefresh).
void installShellRefresh(ShellController &shell);

} // namespace pv
