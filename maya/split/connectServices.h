// The connect mode's module values and the connect queries that zemCtx answers.
#pragma once

#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

// 1 while the connect mode is entered, 0 after it is left.
extern int connectState;

struct zemConnectOptions {
    double slide = 0.0;
    double pinch = 0.0;
    int segments = 0;
};
extern zemConnectOptions connectOptions;

// The number of pending connect paths.
int countConnectItems();
// The selection strings of pending connect path n.
MStringArray connectItemSelection(int n);
// The active selection can be connected.
bool canConnectSelection();
// The polySplit MEL for the connect paths of the given objects.
MString getConnectSplitCmd(const MSelectionList& objects);
