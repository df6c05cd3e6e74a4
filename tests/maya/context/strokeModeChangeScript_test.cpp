// A mode change in the middle of a paint stroke or a marquee, whichever way it comes (a mode key tapped
// or held, MEL, a marking-menu key): the drag selects what it covered so far, as its release would,
// and the rest of it selects nothing. A stroke went on picking by the new mode's rules and named
// components the plane does not have. A change that is no mode change (Tab) lets the stroke go on.
#include <string>

#include <mayasim/host.h>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

class context_StrokeModeChange : public PluginScriptTest {
  protected:
    // A 4 x 4 plane in a 400 x 400 top view, Maya in face mode, the tool in its select mode.
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel polyPlane -w 10 -h 10 -sx 4 -sy 4; select -r pPlane1\n"
            "mel hotkey -k \"k\" -name \"vL_multiCutPress\" -releaseName \"vL_multiCutRelease\"\n"
            "mel hotkey -k \"w\" -name \"vL_movePress\" -releaseName \"vL_moveRelease\"\n"
            "view top 400 400\nmel vL_DoCmd modePoly\nidle\nmel setToolTo zemCtx1\nidle\n"
            "mel zemOpt -e manipType select\nidle\nmel select -cl\nidle\n");
    }
};

TEST_F(context_StrokeModeChange, TheDragSelectsWhatItCoveredBeforeTheChange) {
    const struct {
        const char* name;
        const char* selectOption;
        int fromY;           // the drag runs from (140, fromY) to (260, 180)
        const char* change;  // played halfway along the drag
        const char* selected;
    } cases[] = {
        {"stroke, cut key tapped", "raycast", 180, "key k down\nkey k up\n", "pPlane1.f[4:6]"},
        {"stroke, cut key held", "raycast", 180, "key k down\nwait 200\n", "pPlane1.f[4:6]"},
        {"stroke, mode from MEL", "raycast", 180, "mel zemOpt -e manipType weld\n", "pPlane1.f[4:6]"},
        {"stroke, move marking-menu key", "raycast", 180, "key w down\nkey w up\n", "pPlane1.f[4:6]"},
        // No mode change: the stroke goes on, up across the row above and back.
        {"stroke, Tab tapped", "raycast", 180, "key Tab down\nkey Tab up\n", "pPlane1.f[2:7]"},
        {"marquee, cut key tapped", "", 100, "key k down\nkey k up\n", "pPlane1.f[0:1]"},
        {"marquee, nothing changes", "", 100, "", "pPlane1.f[0:3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string from = "140 " + std::to_string(c.fromY);
        play(std::string("mel zemOpt -e selectOption \"") + c.selectOption + "\"\nmove " + from + "\npress " +
             from + " left\ndrag 170 180\ndrag 200 180\n" + c.change +
             "drag 230 150\ndrag 260 180\nrelease 260 180\nkey k up\nidle\n");
        EXPECT_EQ(eval("ls -sl"), c.selected);
        EXPECT_EQ(errorLines(), 0);
        // A wait, so that the next press is no double click.
        play("mel undo\nmel zemOpt -e manipType select\nidle\nmel select -cl\nidle\nwait 1000\n");
    }
}

}  // namespace
