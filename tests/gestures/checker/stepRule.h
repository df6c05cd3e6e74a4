// The checker's rule that one gesture makes one undo step: a tool gesture's edit (a symmetric cut with
// its mirror image, an extrusion with its drag) is taken back by one undo, so a gesture that changes
// the meshes and leaves two or more new edit steps done has split one edit in two. A gesture made while
// a drag runs may also end the drag, and one that leaves a mode may commit the mode's edit: their steps
// then come with it.
#pragma once

#include <cstddef>
#include <string>

namespace gesturecheck {

// Whether an undo step of this name (the command as the queue shows it) may change a mesh: selection,
// hilite and tool steps do not.
bool editStepName(const std::string& name);
// Whether the step of this note is one gesture: not a double click (two clicks), not idle time or a
// wait, nor a relation block's mark, which ends in idle time (they run what earlier gestures queued),
// not an undo or redo.
bool oneGesture(const std::string& note);
// Whether a gesture that left `newEdits` new edit steps done has split an edit: `mayEnd`, how many
// operations it may have ended besides its own (a drag running before it, a mode or the tool it left,
// whose edit the leaving commits); `meshesChanged`, the meshes differ from before it.
bool splitEdit(size_t newEdits, int mayEnd, bool meshesChanged);

// Whether an undo or redo (`replay`) that found symmetry on and left it off took away symmetry the step
// it lands on had. `landedDoneWithSymmetry`: symmetry was on when that step was done. `onSinceSwitchOn`:
// symmetry has been on since a switch-on by hand, not since an undo or redo brought it back. An undo
// past that switch-on gives back meshes symmetry was never on for, and one the map cannot follow
// switches it off. A redo of a step done with symmetry off, or of a weld never seen done
// (`unseenWeld`), may switch it off as the step did.
bool symmetryTakenAway(const std::string& replay, bool landedDoneWithSymmetry, bool onSinceSwitchOn,
                       bool unseenWeld);

}  // namespace gesturecheck
