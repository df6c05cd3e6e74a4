// Which of the tool's hold keys are down. Several can be held at once (a mode key and Tab, two mode
// keys), so the shared "a tool key is held" flag follows the set rather than the last press or
// release, and a key's release can tell whether its own press went through.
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
};

// The keys whose press can leave a mode switch pending.
constexpr uint32_t kHeldModeKeys = kHeldWeldKey | kHeldCutKey | kHeldQuadDrawKey | kHeldConnectKey |
                                   kHeldBridgeKey | kHeldExtrudeKey | kHeldBevelKey | kHeldExtrudeBevelKey;

// Marks the key down (or up) and sets the plug-in's hotkeyHeld to whether any key is still down.
void holdKey(HeldKey key);
void letGoKey(HeldKey key);
bool keyIsHeld(HeldKey key);
// Whether any of the keys in `keys` is down.
bool anyKeyHeld(uint32_t keys);
// Every key up (for hosts that start over).
void forgetHeldKeys();
