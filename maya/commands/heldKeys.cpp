#include "heldKeys.h"

#include <windows.h>

#include "frame/pluginGlobals.h"

namespace {

// The keys that the plug-in's hotkeyHeld reports: the mode, tweak, marking-menu and paint keys.
constexpr uint32_t kHotkeyHeldKeys = (kHeldPaintKey << 1) - 1;
constexpr int kHeldKeyCount = 19;
static_assert(kHeldTabKey == 1u << (kHeldKeyCount - 1), "one slot per held key");

struct Hold {
    int virtualKey = 0;  // 0: no key of the keyboard (a press from MEL or a menu)
    HeldKeyRelease release = nullptr;
};

uint32_t gHeldKeys = 0;
Hold gHolds[kHeldKeyCount];
int gKeyGoingDown = 0;

int slotOf(HeldKey key) {
    int slot = 0;
    while ((1u << slot) != key) ++slot;
    return slot;
}

void publish() {
    gPluginGlobals.hotkeyHeld = (gHeldKeys & kHotkeyHeldKeys) != 0 ? 1 : 0;
}

bool isDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

void holdKey(HeldKey key, HeldKeyRelease release) {
    Hold& hold = gHolds[slotOf(key)];
    if (!(gHeldKeys & key)) hold.virtualKey = 0;
    hold.release = release;
    if (gKeyGoingDown != 0 && isDown(gKeyGoingDown)) hold.virtualKey = gKeyGoingDown;
    gHeldKeys |= key;
    publish();
}

bool letGoKey(HeldKey key) {
    const bool wasHeld = (gHeldKeys & key) != 0;
    gHeldKeys &= ~static_cast<uint32_t>(key);
    gHolds[slotOf(key)] = Hold();
    publish();
    return wasHeld;
}

bool keyIsHeld(HeldKey key) {
    return (gHeldKeys & key) != 0;
}

bool anyKeyHeld(uint32_t keys) {
    return (gHeldKeys & keys) != 0;
}

void forgetHeldKeys() {
    gHeldKeys = 0;
    for (Hold& hold : gHolds) hold = Hold();
    gKeyGoingDown = 0;
    publish();
}

void noteKeyGoingDown(int virtualKey) {
    // A modifier is no key of its own here: Ctrl pressed during a hold must not take the next one.
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU) return;
    gKeyGoingDown = virtualKey;
}

bool releaseHoldsOfKey(int virtualKey) {
    if (gKeyGoingDown == virtualKey) gKeyGoingDown = 0;
    bool any = false;
    for (int slot = 0; slot < kHeldKeyCount; ++slot) {
        const HeldKey key = static_cast<HeldKey>(1u << slot);
        if (!(gHeldKeys & key) || gHolds[slot].virtualKey != virtualKey) continue;
        any = true;
        // The release row's handler lets go of its key itself; one without a handler just ends.
        if (HeldKeyRelease release = gHolds[slot].release) release();
        letGoKey(key);
    }
    return any;
}

void forgetKeyGoingDown() {
    gKeyGoingDown = 0;
}
