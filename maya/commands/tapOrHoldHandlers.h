// The state the tap-or-hold mode keys share with the other key handlers.
#pragma once

#include <maya/MString.h>

// The mode a press switched to and whose release is pending; "" when none is.
extern MString gHotkeySwitchedManipType;
// The mode that was current before setManipType last changed it: a reverting release goes back to it.
extern MString gHotkeyPreviousManipType;

// Sets option manipType to `mode` (with its callback) and asks for the command panel's refresh; answers
// the mode, or "" when it was already current and nothing changed.
MString setManipType(const MString& mode);

// True when the milliseconds from `pressTick` to `nowTick` exceed `stickyKeyTime`, read across the
// 32-bit wrap of the tick counter; a negative time counts as 0.
bool heldPastStickyTime(unsigned pressTick, unsigned nowTick, int stickyKeyTime);

// Whether `mode` is one of the tool's mode names, and so safe to paste into MEL.
bool isKnownManipMode(const MString& mode);

// The manipType callback's note of every change of the mode: one that no mode key's press made is the
// user's choice, which a pending hold's release leaves as it is.
void manipTypeChosen();

// A mode's own Enter (connect, bridge) sets manipType to that mode again, so that the callback performs
// and restarts it, or leaves it. That is a choice only when it leaves the mode for another: Enter that
// starts the mode again is work inside the mode, and a held mode key's release still goes back.
void chooseModeAgainFromEnter(const MString& mode);

// Maya's hilite list holds at least one mesh: the keys switch the tool's modes only over one.
bool hiliteHoldsMesh();

// The way back of a hold's last release, run by the idle hook: "zemOpt -e manipType" of the mode before
// the holds, and the Maya tool the first press left, on Maya's idle queue.
void runOwedWayBack();
// Drops an owed way back unrun (test hosts starting over).
void forgetOwedWayBack();
