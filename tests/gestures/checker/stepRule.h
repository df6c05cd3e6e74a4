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
// wait (they run what earlier gestures queued), not an undo or redo.
bool oneGesture(const std::string& note);
// Whether a gesture that left `newEdits` new edit steps done has split an edit: `mayEnd`, how many
// operations it may have ended besides its own (a drag running before it, a mode or the tool it left,
// whose edit the leaving commits); `meshesChanged`, the meshes differ from before it.
bool splitEdit(size_t newEdits, int mayEnd, bool meshesChanged);

}  // namespace gesturecheck
