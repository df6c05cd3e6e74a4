#include "mirrorRule.h"

namespace gesturecheck {

namespace {

const char* const kTool = "zemCtx1";

unsigned long long topStep(const MirrorSeen& seen) {
    return seen.done > 0 && seen.done <= seen.queue.size() ? seen.queue[seen.done - 1] : 0;
}

}  // namespace

void MirrorRule::noteNewSteps(const MirrorSeen& now) {
    // A step that enters the tool with a button already down may end another tool's drag (a mode key,
    // a typed mode, a menu row or setToolTo during a drag of Maya's move tool): what that drag moved
    // is that tool's step, unmirrored as that tool leaves it, and it may be folded into the step of a
    // mode the entry runs at once (the tool comes up in a typed extrude or bevel mode).
    const bool enteringInADrag = before_.tool != kTool && now.tool == kTool && before_.buttonDown;
    const bool inAnotherTool = (now.tool != kTool && before_.tool != kTool) || enteringInADrag;
    // A step begun with symmetry off made its edits one-sided, also when it switches symmetry on: a
    // switch-on in a drag ends the drag first, as its release would, with symmetry still off.
    const bool withSymmetryOff = !before_.symmetryOn;
    for (const unsigned long long id : now.queue) {
        if (id <= highestId_) continue;
        if (inAnotherTool || withSymmetryOff) madeUnmirrorable_.insert(id);
        highestId_ = id;
    }
}

void MirrorRule::begin(const MirrorSeen& fixture) {
    *this = MirrorRule();
    before_ = fixture;
    noteNewSteps(fixture);
    mirroredByTopStep_[topStep(fixture)] = fixture.mirrored;
}

bool MirrorRule::broken(const MirrorSeen& now) {
    noteNewSteps(now);
    const unsigned long long top = topStep(now);
    // A step that enters or leaves the tool is the tool's too: leaving ends a running drag, and a mode
    // chosen from another tool enters this one and may run its operation at once. Only a step entering
    // it with a button already down is not: another tool's drag may end in it.
    const bool entering = before_.tool != kTool && now.tool == kTool;
    bool judged = (now.tool == kTool || before_.tool == kTool) && !(entering && before_.buttonDown);
    if (now.undoOrRedo) {
        const auto known = mirroredByTopStep_.find(top);
        // The record was taken with every button up, so it tells what the step itself left. A button
        // down now may add a half-done drag, but a drag cannot mirror a step that left the mesh
        // unmirrored (one made with symmetry off, say), so such a step is not judged either way.
        if (known != mirroredByTopStep_.end())
            judged = known->second;
        else
            judged = madeUnmirrorable_.count(top) == 0;
    }
    if (!now.buttonDown) mirroredByTopStep_.emplace(top, now.mirrored);
    const bool acrossX = before_.acrossFixturePlane && now.acrossFixturePlane;
    const bool broke =
        before_.symmetryOn && now.symmetryOn && acrossX && before_.mirrored && !now.mirrored && judged;
    before_ = now;
    return broke;
}

}  // namespace gesturecheck
