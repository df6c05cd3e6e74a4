// The sticky actions: snaps held while their hotkey is down, the pixel nudges, and the test that tells a
// hotkey from a toolbar button click.
#pragma once

// kind 2 points, 3 curves, 4 grids, 6 angles; on 1 starts the snap, 0 ends it.
void setStickySnap(int kind, int on);

enum NudgeDirection { nudgeUp, nudgeDown, nudgeLeft, nudgeRight };
// One press (or key repeat) of a pixel-nudge hotkey: moves the selection one pixel in screen space.
void pixelNudge(NudgeDirection direction);

// The cursor rests on a 3ds Max toolbar button, so an action was started by a click, not a hotkey.
bool isCursorOverCustButton();
