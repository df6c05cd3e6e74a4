// The checker's mirror rule under symmetry. With symmetry on before and after a step and the mirror
// mesh mirrored before it, the mesh must still be mirrored after a step of the ZEM tool (the tool
// current before or after it, but for a step entering it with a button already down, where another
// tool's drag may end) and after an undo or redo. An undo or redo is not held to it when it
// puts back a step that was not mirrored when it was done, with a button held through the undo or redo
// or not: a step outside the tool (Maya's own move tool, say) or one made with symmetry off breaks
// nothing there, and its undo and redo only put back what was. Nor when it puts back
// a step made in another tool (the ZEM tool current neither before nor after it, or a step entering it
// with a button already down, which ends that tool's drag) that the checker never saw done with every
// button up: the right click that cancels a drag of Maya's move tool records the drag and undoes it at
// once, a mode key pressed in the drag ends it as it enters the tool, and a redo puts back what Maya's
// tool did, unmirrored as it was. The same holds for a step begun with symmetry off that the checker
// never saw done with every button up: symmetry switched on in a drag ends the drag first, one-sided.
// Nor while symmetry was last switched on from an edge off the plane x = 0: a switch-on by hand forgets
// every seam the tool kept for undo and redo, so until the next one its seam's plane is the mirror.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gesturecheck {

// What the rule reads after a step.
struct MirrorSeen {
    bool undoOrRedo = false;                // the step was an undo or a redo
    bool buttonDown = false;                // a mouse button is down: a drag may be half done
    std::vector<unsigned long long> queue;  // the undo queue's step ids, oldest first
    size_t done = 0;                        // how many of them are done; the rest can be redone
    std::string tool;                       // the current tool
    bool symmetryOn = false;
    // Symmetry was last switched on from an edge lying on the mirror mesh's plane x = 0 (the fixture's
    // seam). Switched on from another edge, it mirrors across the plane that edge's seam lies in, which
    // the checker does not know: the mesh's mirror across x = 0 is not its concern then.
    bool acrossFixturePlane = true;
    bool mirrored = false;  // the mirror mesh is its own mirror image across x = 0
};

class MirrorRule {
  public:
    // The fixture, before the first step.
    void begin(const MirrorSeen& fixture);
    // After each step: whether the step broke the mirror.
    bool broken(const MirrorSeen& now);

  private:
    void noteNewSteps(const MirrorSeen& now);

    // Whether the mesh was mirrored when each step was the last one done with every button up, by the
    // step's id (0: none done since the fixture).
    std::map<unsigned long long, bool> mirroredByTopStep_;
    // The steps made in another tool, in a step entering the tool in another tool's drag, or in a step
    // begun with symmetry off; ids are never given twice, so the steps above the highest id seen are the
    // ones the last step made.
    std::set<unsigned long long> madeUnmirrorable_;
    unsigned long long highestId_ = 0;
    MirrorSeen before_;
};

}  // namespace gesturecheck
