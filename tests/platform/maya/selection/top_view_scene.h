// A scene seen from the top view with round pixel positions, and the mouse gestures that drive a tool
// context's handlers, for the selection and tool tests.
//
// The top view (modelPanel1) is made active with a 300 x 300 port: one pixel is 0.1 units, world x
// runs right and world -z up from pixel (150, 150) at the origin. pPlane1 (10 x 10, 2 x 2 faces, y = 0)
// has vertex i + 3j at pixel (100 + 50i, 100 + 50j), face i + 2j centred at (125 + 50i, 125 + 50j);
// pCube1 (2 x 2 x 2 at x = 10) covers pixels 240..260 x 140..160.
#pragma once

#include <maya/MEvent.h>
#include <maya/MPxContext.h>
#include <mayasim/input.h>
#include <mayasim/tools.h>

#include <sstream>

#include "../scene/scene_test_support.h"

namespace selectiontest {

class TopViewScene : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(mayasim::setActiveView("modelPanel1"));
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 300, 300));
        eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
        eval("polyCube -w 2 -h 2 -d 2; move -r 10 0 0");
        eval("select -cl");
    }

    static std::vector<std::string> selection() { return mayasim::activeSelectionStrings(); }
    static MEvent event(short x, short y, unsigned int modifiers = 0,
                        MEvent::MouseButtonType button = MEvent::kLeftMouse) {
        MEvent e;
        e.setPosition(x, y);
        e.setModifiers(modifiers);
        mayasim::setEventButton(e, button);
        return e;
    }
    // A click the hand shakes a little, less than a marquee needs.
    static void click(MPxContext& tool, short x, short y, unsigned int modifiers = 0) {
        MEvent press = event(x, y, modifiers), shake = event(x + 2, y - 2, modifiers);
        tool.doPress(press);
        tool.doDrag(shake);
        tool.doRelease(shake);
    }
    static void drag(MPxContext& tool, short x0, short y0, short x1, short y1, unsigned int modifiers = 0,
                     MEvent::MouseButtonType button = MEvent::kLeftMouse) {
        MEvent press = event(x0, y0, modifiers, button),
               halfway = event((x0 + x1) / 2, y0, modifiers, button), end = event(x1, y1, modifiers, button);
        tool.doPress(press);
        tool.doDrag(halfway);
        tool.doDrag(end);
        tool.doRelease(end);
    }

    // The same gestures as a user makes them, played as input scripts through the hooks and the view
    // to the current tool (needs wantsGL). The played lines are left out of `lines`.
    void playClick(short x, short y, unsigned int modifiers = 0) {
        std::ostringstream s;
        s << "press " << x << " " << y << " left" << modifierWords(modifiers) << "\n"
          << "drag " << x + 2 << " " << y - 2 << "\nrelease " << x + 2 << " " << y - 2 << "\n";
        play(s.str());
    }
    void playDrag(short x0, short y0, short x1, short y1, unsigned int modifiers = 0,
                  MEvent::MouseButtonType button = MEvent::kLeftMouse) {
        std::ostringstream s;
        s << "press " << x0 << " " << y0 << (button == MEvent::kMiddleMouse ? " middle" : " left")
          << modifierWords(modifiers) << "\n"
          << "drag " << (x0 + x1) / 2 << " " << y0 << "\ndrag " << x1 << " " << y1 << "\n"
          << "release " << x1 << " " << y1 << "\n";
        play(s.str());
    }

  private:
    static std::string modifierWords(unsigned int modifiers) {
        std::string words;
        if (modifiers & MEvent::shiftKey) words += " shift";
        if (modifiers & MEvent::controlKey) words += " ctrl";
        return words;
    }
    void play(const std::string& script) {
        size_t shown = lines.size();
        std::istringstream in(script);
        std::string error;
        EXPECT_TRUE(mayasim::playInputStream(in, "gesture", &error)) << error;
        std::vector<std::string> kept(lines.begin(), lines.begin() + shown);
        for (size_t i = shown; i < lines.size(); ++i)
            if (lines[i].rfind("> ", 0) != 0) kept.push_back(lines[i]);
        lines = kept;
    }
};

}  // namespace selectiontest
