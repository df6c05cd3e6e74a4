// The connect mode's module values and the connect queries that zemCtx answers.
#pragma once

#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

// 1 from the connect mode's entry on, 0 after a leave that found paths to connect.
extern int connectState;

// The values that shape a connect: the slide is kept as the shown slide less 0.5.
struct zemConnectOptions {
    double slide = 0.0;
    double pinch = 0.0;
    int segments = 1;
};
extern zemConnectOptions connectOptions;

// The number of pending connect paths.
int countConnectItems();
// The selection strings of pending connect path n: its vertices, then its edges; empty out of range.
MStringArray connectItemSelection(int n);
// The active selection can be connected.
bool canConnectSelection();
// The polySplit MEL for the connect paths of the given objects; "" when they give none.
MString getConnectSplitCmd(const MSelectionList& objects);
