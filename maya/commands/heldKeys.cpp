#include "heldKeys.h"

#include "frame/pluginGlobals.h"

namespace {

uint32_t gHeldKeys = 0;

void publish() {
    gPluginGlobals.hotkeyHeld = gHeldKeys != 0 ? 1 : 0;
}

}  // namespace

void holdKey(HeldKey key) {
    gHeldKeys |= key;
    publish();
}

void letGoKey(HeldKey key) {
    gHeldKeys &= ~static_cast<uint32_t>(key);
    publish();
}

bool keyIsHeld(HeldKey key) {
    return (gHeldKeys & key) != 0;
}

bool anyKeyHeld(uint32_t keys) {
    return (gHeldKeys & keys) != 0;
}

void forgetHeldKeys() {
    gHeldKeys = 0;
    publish();
}
