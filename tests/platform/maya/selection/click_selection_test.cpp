// Maya's click and marquee selection behind MPxSelectionContext: what each gesture takes in object
// and component mode with each modifier, its echo, and its one undo step. The gestures are played as
// input scripts through the hooks and the view to Maya's select tool; a plug-in's tool that hands its
// press on to the base gets the same.
#include <maya/MPxSelectionContext.h>

#include "top_view_scene.h"

namespace {

using Strings = std::vector<std::string>;

// A plug-in tool that hands its presses on to Maya's selection and leaves the rest to it.
class HandOnTool : public MPxSelectionContext {
  public:
    // Only the press is overridden, so the drag and the release run the base class's handlers
    // directly. The test below relies on the base carrying a whole gesture through from a press it
    // got this way.
    MStatus doPress(MEvent& event) override { return MPxSelectionContext::doPress(event); }
};

// Bits of the modifier mask, joined with | for the gestures that hold both keys.
const unsigned int kShift = MEvent::shiftKey, kCtrl = MEvent::controlKey;

// One mouse gesture in port pixels, with y counted upwards. The test reads the end point only when
// marquee is true.
struct Gesture {
    short x0, y0, x1, y1;
    bool marquee;
};
// The end repeats the start because playClick takes one point and adds its own shake of two
// pixels.
Gesture clickAt(short x, short y) {
    return {x, y, x, y, false};
}
// The corners may come in any order: one case drags from (270, 210) down to (90, 90).
Gesture marquee(short x0, short y0, short x1, short y1) {
    return {x0, y0, x1, y1, true};
}

// The plane is hilited before the switch, so entering component mode finds a hilite list and keeps
// it. No selectType is needed, as vertices are the kind that is on at the start.
const char* const kVertexMode = "hilite pPlane1; selectMode -component";
// Each kind has a switch of its own, so vertices must be turned off as well as edges turned on.
const char* const kEdgeMode = "hilite pPlane1; selectMode -component; selectType -v 0 -eg 1";
const char* const kFaceMode = "hilite pPlane1; selectMode -component; selectType -v 0 -fc 1";
// Vertices stay on here, so an edge and a vertex can compete for the same click.
const char* const kVertexEdgeMode = "hilite pPlane1; selectMode -component; selectType -eg 1";

// One row of the table: the state before the gesture, the gesture itself, and what must be
// selected and echoed after it.
struct Case {
    const char* name;
    const char* mode;   // MEL that sets the selection mode, "" for object mode
    const char* start;  // MEL that makes the selection before the gesture
    Gesture gesture;
    unsigned int modifiers;
    // Compared as an ordered list: an object toggled or added on comes after those already there,
    // and neighbouring component indices are written as one range.
    Strings expected;
    const char* echo;  // "" when the gesture changes nothing
};

// The pixels follow from the layout in top_view_scene.h. Vertex 4 is at (150, 150), so a press at
// (152, 148) is about 2.8 pixels off and takes it, while one at (156, 150) is 6 off and misses.
// The shaken release of the first ends at (154, 146), about 5.7 off, so the pick has to go by the
// press. At (98, 98) vertex 0 and the edges ending there are equally near, and the vertex wins.
// The face marquee 120..170 holds only the centre (125, 125), as the next centres lie at 175.
const Case kCases[] = {
    {"ObjectClickReplaces", "", "select -r pCube1", clickAt(150, 150), 0, {"pPlane1"}, "select -r pPlane1 ;"},
    {"ObjectShiftClickTogglesOn",
     "",
     "select -r pCube1",
     clickAt(150, 150),
     kShift,
     {"pCube1", "pPlane1"},
     "select -tgl pPlane1 ;"},
    {"ObjectShiftClickTogglesOff",
     "",
     "select -r pCube1 pPlane1",
     clickAt(250, 150),
     kShift,
     {"pPlane1"},
     "select -tgl pCube1 ;"},
    {"ObjectCtrlClickDeselects",
     "",
     "select -r pCube1 pPlane1",
     clickAt(250, 150),
     kCtrl,
     {"pPlane1"},
     "select -d pCube1 ;"},
    {"ObjectCtrlShiftClickAdds",
     "",
     "select -r pCube1",
     clickAt(150, 150),
     kCtrl | kShift,
     {"pCube1", "pPlane1"},
     "select -add pPlane1 ;"},
    {"ObjectCtrlShiftClickKeepsWhatIsSelected",
     "",
     "select -r pPlane1",
     clickAt(150, 150),
     kCtrl | kShift,
     {"pPlane1"},
     "select -add pPlane1 ;"},
    {"ObjectClickOnNothingClears", "", "select -r pCube1", clickAt(20, 20), 0, {}, "select -cl ;"},
    {"ObjectShiftClickOnNothingKeeps", "", "select -r pCube1", clickAt(20, 20), kShift, {"pCube1"}, ""},
    {"ObjectMarqueeTakesAnObjectWithOneVertexInside",
     "",
     "select -cl",
     marquee(90, 90, 105, 105),
     0,
     {"pPlane1"},
     "select -r pPlane1 ;"},
    {"ObjectMarqueeFromAnyCorner",
     "",
     "select -cl",
     marquee(270, 210, 90, 90),
     0,
     {"pPlane1", "pCube1"},
     "select -r pPlane1 pCube1 ;"},
    {"ObjectShiftMarqueeToggles",
     "",
     "select -r pPlane1",
     marquee(90, 90, 270, 210),
     kShift,
     {"pCube1"},
     "select -tgl pPlane1 pCube1 ;"},
    {"ObjectMarqueeOverNothingClears",
     "",
     "select -r pCube1",
     marquee(10, 10, 60, 60),
     0,
     {},
     "select -cl ;"},
    {"VertexClickTakesTheNearestWithinFourPixels",
     kVertexMode,
     "select -cl",
     clickAt(152, 148),
     0,
     {"pPlane1.vtx[4]"},
     "select -r pPlane1.vtx[4] ;"},
    {"VertexClickFartherAwayMisses",
     kVertexMode,
     "select -r pPlane1.vtx[0]",
     clickAt(156, 150),
     0,
     {},
     "select -cl ;"},
    {"VertexShiftClickToggles",
     kVertexMode,
     "select -r pPlane1.vtx[0:1]",
     clickAt(100, 100),
     kShift,
     {"pPlane1.vtx[1]"},
     "select -tgl pPlane1.vtx[0] ;"},
    {"VertexMarqueeTakesTheVerticesInside",
     kVertexMode,
     "select -cl",
     marquee(95, 95, 205, 155),
     0,
     {"pPlane1.vtx[0:5]"},
     "select -r pPlane1.vtx[0:5] ;"},
    {"VertexCtrlMarqueeDeselects",
     kVertexMode,
     "select -r pPlane1.vtx[*]",
     marquee(95, 95, 205, 105),
     kCtrl,
     {"pPlane1.vtx[3:8]"},
     "select -d pPlane1.vtx[0:2] ;"},
    {"VertexCtrlShiftMarqueeAdds",
     kVertexMode,
     "select -r pPlane1.vtx[8]",
     marquee(95, 95, 205, 105),
     kCtrl | kShift,
     {"pPlane1.vtx[0:2]", "pPlane1.vtx[8]"},
     "select -add pPlane1.vtx[0:2] ;"},
    {"ComponentsOfObjectsNotHilitedAreNotTaken",
     kVertexMode,
     "select -r pPlane1.vtx[0]",
     clickAt(240, 140),
     0,
     {},
     "select -cl ;"},
    {"EdgeClickTakesTheNearestEdge",
     kEdgeMode,
     "select -cl",
     clickAt(125, 102),
     0,
     {"pPlane1.e[0]"},
     "select -r pPlane1.e[0] ;"},
    {"EdgeMarqueeTakesEdgesWithTheirMidpointInside",
     kEdgeMode,
     "select -cl",
     marquee(95, 95, 205, 130),
     0,
     {"pPlane1.e[0:4]"},
     "select -r pPlane1.e[0:4] ;"},
    {"EdgeBeatsAFartherVertex",
     kVertexEdgeMode,
     "select -cl",
     clickAt(125, 101),
     0,
     {"pPlane1.e[0]"},
     "select -r pPlane1.e[0] ;"},
    {"VertexBeatsTheEdgesEndingThere",
     kVertexEdgeMode,
     "select -cl",
     clickAt(98, 98),
     0,
     {"pPlane1.vtx[0]"},
     "select -r pPlane1.vtx[0] ;"},
    {"FaceClickTakesTheFaceUnderIt",
     kFaceMode,
     "select -cl",
     clickAt(140, 110),
     0,
     {"pPlane1.f[0]"},
     "select -r pPlane1.f[0] ;"},
    {"FaceShiftClickToggles",
     kFaceMode,
     "select -r pPlane1.f[0:1]",
     clickAt(175, 125),
     kShift,
     {"pPlane1.f[0]"},
     "select -tgl pPlane1.f[1] ;"},
    {"FaceMarqueeTakesFacesWithTheirCentreInside",
     kFaceMode,
     "select -cl",
     marquee(120, 120, 170, 170),
     0,
     {"pPlane1.f[0]"},
     "select -r pPlane1.f[0] ;"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failure then shows the case's name instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The scene fixture already brings in the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring in a second one.
class mayaselection_clicks : public selectiontest::TopViewScene,
                             public ::testing::WithParamInterface<Case> {
  protected:
    // The gestures are played through the view, which playClick and playDrag need GL for.
    bool wantsGL() const override { return true; }
};

// Plays one case, then checks the selection, the echo and the undo queue, and walks the step back
// and forth.
TEST_P(mayaselection_clicks, SelectAsOneUndoStep) {
    const Case& c = GetParam();
    if (*c.mode) eval(c.mode);
    eval(c.start);
    // Taken after the start command, so that undo has to return to this selection and not merely
    // to an empty one.
    Strings before = selection();
    // The setup commands may leave undo steps of their own, so the gesture is measured against
    // this count.
    size_t steps = mayasim::undoStepNames().size();
    // Drops the setup's output; what is left at the checks comes from the gesture.
    lines.clear();

    const Gesture& g = c.gesture;
    if (g.marquee)
        playDrag(g.x0, g.y0, g.x1, g.y1, c.modifiers);
    else
        playClick(g.x0, g.y0, c.modifiers);

    EXPECT_EQ(selection(), c.expected);
    // A gesture that changes nothing must leave neither a line nor a step. The test ends here,
    // since an undo would take back something from the setup instead.
    if (!*c.echo) {
        EXPECT_EQ(lines, Strings());
        EXPECT_EQ(mayasim::undoStepNames().size(), steps);
        return;
    }
    // The whole list is compared, so a second line from the drag or the release would fail too.
    EXPECT_EQ(lines, Strings{c.echo});
    Strings names = mayasim::undoStepNames();
    // Fatal on a mismatch, because names.back() needs a list that is not empty.
    ASSERT_EQ(names.size(), steps + 1);
    // The step carries the echoed command without its ending: "select -r pPlane1" for the echo
    // "select -r pPlane1 ;".
    EXPECT_EQ(names.back() + " ;", c.echo);
    eval("undo");
    EXPECT_EQ(selection(), before);
    eval("redo");
    EXPECT_EQ(selection(), c.expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gestures, mayaselection_clicks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Here click and drag call the tool's handlers directly, with no input script in between.
class mayaselection_plugin_tool : public selectiontest::TopViewScene {};

TEST_F(mayaselection_plugin_tool, APressHandedOnToTheBaseSelectsAsMayasTool) {
    HandOnTool tool;
    eval(kVertexMode);
    lines.clear();
    // Nothing is selected yet, so the toggle of shift turns vertex 4 on.
    click(tool, 152, 148, kShift);
    EXPECT_EQ(selection(), Strings{"pPlane1.vtx[4]"});
    // The box holds the rows at y = 100 and y = 150, which are vertices 0 to 5. Vertex 4 is
    // already selected and stays so, and the echo still names the full range.
    drag(tool, 95, 95, 205, 155, kCtrl | kShift);
    EXPECT_EQ(selection(), Strings{"pPlane1.vtx[0:5]"});
    EXPECT_EQ(lines, (Strings{"select -tgl pPlane1.vtx[4] ;", "select -add pPlane1.vtx[0:5] ;"}));
}

}  // namespace
