// Mirroring selections and the highlighted component across the symmetry map.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>

// Adds the mirrors of the vertices, edges and faces that the list holds on the symmetry mesh;
// activeSide ends as the side of the last one handled off the seam.
void addMirroredComponents(MSelectionList& list);
// Completes `after` with mirrors according to the list adjustment (0 replace, 1 toggle, 2 add,
// 3 remove) and makes it the active selection; nothing while symmetry is off.
void mergeSelectionSymmetric(const MSelectionList& before, MSelectionList& after, int adjustment);
void collectSymComponents(const MSelectionList& list, int componentType, MObject& component);
void splitComponentsByMembership(const MObject& component, const MSelectionList& reference,
                                 MSelectionList& outside, MSelectionList& inside);

// The walker-independent part of mirroring a highlighted component: for a component of `kind`
// (a Maya mesh component type) at `index` on the mesh at `path`, the index the second walker must
// move to. `polygonVertices` is the polygon's vertex list (faces only). False: no mirror to show.
bool mirrorHitIndex(const MDagPath& path, int kind, int index, const MIntArray& polygonVertices,
                    int& mirrorIndex);
