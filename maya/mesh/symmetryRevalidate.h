// Re-validating the symmetry map after the symmetry mesh's topology changed, and the "ZEM: " error.
#pragma once

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>

// Rebuilds the map for the mesh as it is now, or switches symmetry off with a warning or an error.
// Switched off by a topology change, the seam is kept for resumeSymmetry.
void revalidateSymmetry();
// The map rebuilt now when a topology change of the symmetry mesh is still waiting for the next quiet
// moment. Every reader that is about to pair vertices by the map calls it first: a map built for the
// mesh before an edit names other vertices, or none, for the ones the edit added or renumbered.
void settleSymmetryMap();
// The same right after an edit of the symmetry mesh: the mesh is read first, so that a change of its
// faces that no one has read yet reaches the map too.
void settleSymmetryMapNow();
// The seam's places, by which a rebuild finds it again, read anew from the mesh while the map still
// fits its faces: points moved since the last build (a move of the seam, its undo) would leave the
// places stale, and the next change of the faces could not find the seam. settleSymmetryMap calls it
// when no change of the faces is waiting.
void refreshSeamPlaces();
// The map settled right after an undo or redo, for the mesh it gave back; an undo from the mesh the last
// switch-off found is noted for resumeSymmetry.
void settleSymmetryAfterUndoRedo(bool undo);
// After an undo or redo: when a topology change switched symmetry off and the mesh is now one symmetry
// was on for (a build saw it, or the undo went back from the switch-off's mesh into the edits checked
// with it), symmetry is switched on again, quietly, with the seam it had. True when it was. Faces an
// edit made with symmetry off gave as well (a bevel's segments changed and changed back) tell the two
// meshes apart no longer: for them it comes back only with an undo past the switch-off.
bool resumeSymmetry();
// An undo or redo under a running gesture gives its symmetry back at the first quiet moment after the
// gesture: owed until then, even should the tool be left first, since the undo was made in it.
void oweSymmetryResume();
bool symmetryResumeOwed();
// Symmetry is on for the mesh as the last build found it: an undo or redo that gives back these faces
// gives back this seam.
void rememberSymmetryMoment();
bool hasSuspendedSymmetry();
// The symmetry mesh left the scene (a deletion): symmetry is switched off with a warning, and the seam
// is kept for the deletion's undo to switch it on again.
void symmetryMeshRemoved();
// Forgets the kept seam and the symmetry of every undo step.
void forgetSuspendedSymmetry();
// Forgets the kept seam only: symmetry switched on by hand from an edge replaces the seam, while the
// undo steps made before keep the seams they had.
void forgetSuspendedSeam();
// Finds the stored seam edge again by the positions of its end vertices.
bool refindSymmetryEdge(const MFnMesh& mesh);
bool sameIntSet(const MIntArray& a, const MIntArray& b);
void showZemError(const MString& message);
