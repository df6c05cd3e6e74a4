// Which of the tool's hold keys are down. Several can be held at once (a mode key and Tab, two mode
// keys), so the shared "a tool key is held" flag follows the set rather than the last press or
// release, and a key's release can tell whether its own press went through.
//
// Every hold ends at its own key's release, whatever modifiers are down then: Maya's hotkey table runs
// a release only when the modifiers held at that moment match its binding (the cut key let go with
// Ctrl down would never come up). So a hold remembers the key the keyboard was putting down when it
// began, and the keyboard hook runs the hold's release when that key comes up.
#pragma once

#include <cstdint>

enum HeldKey : uint32_t {
    kHeldWeldKey = 1u << 0,
    kHeldCutKey = 1u << 1,
    kHeldQuadDrawKey = 1u << 2,
    kHeldConnectKey = 1u << 3,
    kHeldBridgeKey = 1u << 4,
    kHeldExtrudeKey = 1u << 5,
    kHeldBevelKey = 1u << 6,
    kHeldExtrudeBevelKey = 1u << 7,
    kHeldTweakKey = 1u << 8,
    kHeldSelectMenuKey = 1u << 9,
    kHeldMoveMenuKey = 1u << 10,
    kHeldRotateMenuKey = 1u << 11,
    kHeldScaleMenuKey = 1u << 12,
    kHeldPaintKey = 1u << 13,
    kHeldSoftStickyKey = 1u << 14,
    kHeldCurveSnapKey = 1u << 15,
    kHeldGridSnapKey = 1u << 16,
    kHeldPointSnapKey = 1u << 17,
    kHeldTabKey = 1u << 18,
};

// The keys whose press can leave a mode switch pending.
constexpr uint32_t kHeldModeKeys = kHeldWeldKey | kHeldCutKey | kHeldQuadDrawKey | kHeldConnectKey |
                                   kHeldBridgeKey | kHeldExtrudeKey | kHeldBevelKey | kHeldExtrudeBevelKey;

// What ends a hold: the handler of the key's release row (or the hook's own, for Tab).
typedef void (*HeldKeyRelease)();

// Marks the key down with the release that ends it, tied to the key the keyboard is putting down (if
// any, and still down), and sets the plug-in's hotkeyHeld to whether a tool hotkey is down.
void holdKey(HeldKey key, HeldKeyRelease release);
// Marks the key up; answers whether it was down (its own press went through).
bool letGoKey(HeldKey key);
bool keyIsHeld(HeldKey key);
// Whether any of the keys in `keys` is down.
bool anyKeyHeld(uint32_t keys);
// Every key up (for hosts that start over).
void forgetHeldKeys();

// The keyboard hook's part, before the key reaches Maya: a hold that its press (or auto-repeat) starts
// belongs to this key.
void noteKeyGoingDown(int virtualKey);
// A key came up: runs the release of every hold tied to it and answers whether there was one (the
// hook then keeps the key-up from Maya, whose hotkey table would run the release a second time).
bool releaseHoldsOfKey(int virtualKey);
// The key that went down has been handed on (the hook's idle point): later holds are not its.
void forgetKeyGoingDown();
