// Temporary until the neighbours land: declarations of services that other parts of the tool provide.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEvent.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>

#include "overlay/hiliteRedraw.h"

double worldSizeOfPixel(M3dView& view, const MPoint& point);
int activeHandleOfMode();
bool isShiftExtrudeGesture(MEvent& event);
void updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode = nullptr,
                       const MDagPath* restrictTo = nullptr);
void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list);
void clearHiliteAndRedraw(hiliteRedraw* hilite);
MMatrix inverseWorldMatrixOfPath(const MDagPath& path);
