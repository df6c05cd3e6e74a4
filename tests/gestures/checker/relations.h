// The checker's relations: what it judges about what an edit did, beyond the invariants held after
// every step. The generator's relation blocks run them as "gestureCheck -rel WORD ...":
//   mark                  remember the undo queue's place, for `back`; the tool works from one side
//                         of the symmetry mesh (see `workFromOneSide`)
//   back                  undo (or redo) to the place `mark` remembered, working from that side again
//   way KIND LABEL        the scene is one way's result of a twin: the first way's is kept, every
//                         later way's must match it up to vertex order (else `twin-KIND`)
//                         (`mirror` ways: the first with symmetry off on the selection and its mirror
//                         image, the second with it on from the same selection, else `twin-mirror`)
//   mirror add|swap       the selection's mirror image across x = 0, found by position, added to it or
//                         in its place, for the way with symmetry off
//   mirror changed        a gesture of that way since `before` changed a mesh; else the ways are not
//                         compared (it missed what it aimed at)
//   end                   the twin is over
//   before                remember the scene, the undo queue, the mode, the selection and the
//                         messages shown, before an action the user asks for
//   asked WHAT [X Y ...]  the action is over: it changed a mesh, or a message said why not (else
//                         `silent`); a refused weld must be one whose raw merge is unsound (else
//                         `unjust-refusal`); a Shift click's quad must lie under the cursor and be a
//                         proper quad, and an Enter in the connect mode must agree with `zemCtx -q -cdc`
//                         before it and leave pending paths naming edges it divided (else
//                         `twin-preview`). WHAT: enter (Enter in the connect mode),
//                         entry MODE (a mode entered with a selection), weld X1 Y1 X2 Y2 (a weld drag
//                         from the press to the release), quad X Y (Quad Draw's Shift click).
#pragma once

#include <string>
#include <vector>

namespace gesturecheck {

struct RelationFailure {
    std::string invariant, what;  // invariant "" when nothing is wrong
};

// A fresh sequence: forget every relation's state and count the messages shown from now on. `mirrorMesh`
// is the fixture's mesh that symmetry is switched on for ("" for none).
void relationsBegin(const std::string& mirrorMesh);
void relationsEnd();
// Whether symmetry was last switched on from an edge on the mirror mesh's plane x = 0: the mirror twin
// makes its way with symmetry off across that plane, so a way with symmetry across another is no twin.
void relationsSymmetryAcrossFixturePlane(bool across);
// A step checked ("gestureCheck -s NOTE"): the interrupt twins note the selection their interruption left.
void relationsStep(const std::string& note);
// One "gestureCheck -rel" call, its words after -rel. `usage` is set when the words make no call.
RelationFailure relation(const std::vector<std::string>& words, bool* usage);

}  // namespace gesturecheck
