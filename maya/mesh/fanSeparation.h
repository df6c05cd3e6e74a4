// A vertex where faces meet as separate fans (two faces touching only at that corner) is no sound
// mesh. Deleting faces leaves such vertices; every deletion gives each fan its own vertex instead.
#pragma once

#include <maya/MObject.h>

// When some vertex of `mesh` (a mesh shape or mesh data) has its faces in more than one fan, fills
// `separated` with new mesh data in which every fan after the first at such a vertex has a vertex of
// its own at the same place, appended after the existing ones (their numbers stay), and answers
// true. The faces keep their numbers and corner order. False, `separated` untouched, otherwise.
bool separatePinchedFans(const MObject& mesh, MObject& separated);
