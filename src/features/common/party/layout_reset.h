#pragma once

class QLayout;

namespace pv::party {

// Empties a layout that is about to be filled again: its widgets (and those of
// nested layouts) leave the tree at once and are deleted later, since one of
// them may be the sender of the event being handled.
void resetLayout(QLayout *layout);

} // namespace pv::party
