// The connect mode performs what the selection of the moment asks, however that selection was made
// while the mode was on: typed MEL, a click and a Shift click, a Shift marquee, an undo of a selection,
// and a second selection after an Enter. Each Enter is one undo step that gives the plane back exactly,
// redo makes the same connect, the mesh stays sound and, with symmetry on, mirrored.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j); edges 1, 10, 19, 28 and 37 are the ring
// across the second column of faces, 3, 12, 21, 30 and 39 the ring across the fourth; vertices 0 and 6
// are opposite corners of face 0.
#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

const char* const kRing =
    "mel select -r pPlane1.e[1] pPlane1.e[10] pPlane1.e[19] pPlane1.e[28] pPlane1.e[37]\n";
const char* const kOtherRing =
    "mel select -r pPlane1.e[3] pPlane1.e[12] pPlane1.e[21] pPlane1.e[30] pPlane1.e[39]\n";
const char* const kEnter = "key Return down\nkey Return up\nidle\n";

enum class Selection { ringTyped, clickAndShiftClick, clickAndShiftMarquee, undoneClear, secondAfterEnter };

struct SelectionCase {
    const char* name;
    const char* selType;
    Selection selection;
    bool symmetry;
    int newFaces;  // by the last Enter
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

const SelectionCase kCases[] = {
    {"the ring typed", "edge", Selection::ringTyped, false, 4},
    {"the ring typed, symmetry on", "edge", Selection::ringTyped, true, 8},
    {"a click and a Shift click on two corners of a face", "vertex", Selection::clickAndShiftClick, false, 1},
    {"a click and a Shift click, symmetry on", "vertex", Selection::clickAndShiftClick, true, 2},
    {"a click and a Shift marquee", "vertex", Selection::clickAndShiftMarquee, false, 1},
    {"a selection cleared and the clearing undone", "edge", Selection::undoneClear, false, 4},
    {"a second ring after an Enter", "edge", Selection::secondAfterEnter, false, 4},
    {"a second ring after an Enter, symmetry on", "edge", Selection::secondAfterEnter, true, 8},
};

class ConnectSelection : public PlaneScriptTest, public ::testing::WithParamInterface<SelectionCase> {
  protected:
    std::string selectInMode(Selection selection) {
        switch (selection) {
            case Selection::ringTyped:
                return kRing;
            case Selection::clickAndShiftClick:
                return clickVertex(0) + clickVertex(6, "shift");
            case Selection::clickAndShiftMarquee: {
                // A box around vertex 6 alone.
                const std::string box = "press" + offset(vertexAt(6), -8, -8) + " left shift\ndrag" +
                                        offset(vertexAt(6), 0, 2) + "\ndrag" + offset(vertexAt(6), 8, 8) +
                                        "\nrelease" + offset(vertexAt(6), 8, 8) + " left\n";
                return clickVertex(0) + box;
            }
            case Selection::undoneClear:
                return std::string(kRing) + "mel select -cl\nmel undo\n";
            case Selection::secondAfterEnter:
                return kOtherRing;
        }
        return "";
    }
    static std::string offset(const std::string& place, int dx, int dy) {
        const size_t space = place.rfind(' ');
        return " " + std::to_string(std::stoi(place.substr(0, space)) + dx) + " " +
               std::to_string(std::stoi(place.substr(space + 1)) + dy);
    }
};

TEST_P(ConnectSelection, EnterConnectsWhatIsSelectedNow) {
    const SelectionCase& c = GetParam();
    makePlane(c.selType, c.symmetry);
    // The mode is entered with nothing selected: its preview is empty.
    play("mel zemOpt -e manipType connect\nidle\n");
    if (c.selection == Selection::secondAfterEnter) play(std::string(kRing) + kEnter);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    output.clear();

    play(selectInMode(c.selection) + "idle\n" + kEnter);
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(after.faces, before.faces + c.newFaces);
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_TRUE(symmetryOn());
    }
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectSelection, ::testing::ValuesIn(kCases));

// Enter with a selection the connect cannot join says why, and leaves the plane and the undo queue as
// they were.
struct NothingCase {
    const char* name;
    const char* selType;
    const char* select;
};

void PrintTo(const NothingCase& c, std::ostream* out) {
    *out << c.name;
}

const NothingCase kNothingCases[] = {
    {"two edges of the border on no common face", "edge", "mel select -r pPlane1.e[0] pPlane1.e[2]\n"},
    {"two inner edges on no common face", "edge", "mel select -r pPlane1.e[1] pPlane1.e[30]\n"},
    {"one vertex", "vertex", "mel select -r pPlane1.vtx[6]\n"},
    {"two vertices joined by an edge", "vertex", "mel select -r pPlane1.vtx[0] pPlane1.vtx[1]\n"},
    {"one face", "edge", "mel select -r pPlane1.f[5]\n"},
    {"two faces apart", "edge", "mel select -r pPlane1.f[0] pPlane1.f[15]\n"},
    {"nothing", "edge", "mel select -cl\n"},
};

class ConnectNothing : public PlaneScriptTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(ConnectNothing, EnterSaysWhyAndChangesNothing) {
    const NothingCase& c = GetParam();
    makePlane(c.selType, false);
    play("mel zemOpt -e manipType connect\nidle\n");
    play(std::string(c.select) + "idle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    output.clear();

    play(kEnter);
    EXPECT_TRUE(said("// Warning: ZEM: Connect has nothing to connect in the selection: select two or more "
                     "vertices or edges that share a face"));
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
}

INSTANTIATE_TEST_SUITE_P(Selections, ConnectNothing, ::testing::ValuesIn(kNothingCases));

// Faces 0 and 1 side by side and face 15 in the far corner: no path starts from face 15, and then the
// connect makes nothing, not even the path across the pair. However the mode is entered and the faces
// selected, Enter names face 15 as the reason and leaves the plane and the undo queue as they were.
enum class LoneFaceDoor { optionThenTyped, typedThenOption, typedThenHeldKey, typedThenMenuRow, typedThenRuntime,
                          optionThenClicked };

struct LoneFaceCase {
    const char* name;
    LoneFaceDoor door;
    bool symmetry;  // the mirror images join the selection (faces 3, 2 and 12); face 15 is still named
};

void PrintTo(const LoneFaceCase& c, std::ostream* out) {
    *out << c.name;
}

const LoneFaceCase kLoneFaceCases[] = {
    {"the mode typed, then the faces typed", LoneFaceDoor::optionThenTyped, false},
    {"the faces typed, then the mode typed", LoneFaceDoor::typedThenOption, false},
    {"the faces typed, then the mode key held over Enter", LoneFaceDoor::typedThenHeldKey, false},
    {"the faces typed, then the menu row", LoneFaceDoor::typedThenMenuRow, false},
    {"the faces typed, then the runtime command", LoneFaceDoor::typedThenRuntime, false},
    {"the mode typed, then the faces clicked", LoneFaceDoor::optionThenClicked, false},
    {"the mode typed, then the faces typed, symmetry on", LoneFaceDoor::optionThenTyped, true},
};

class ConnectLoneFace : public PlaneScriptTest, public ::testing::WithParamInterface<LoneFaceCase> {
  protected:
    // A click on the middle of the face whose lowest corner is `corner` (its opposite corner is
    // corner + 6), Shift held when asked.
    std::string clickFace(int corner, bool shift) {
        const std::string a = vertexAt(corner), b = vertexAt(corner + 6);
        const size_t sa = a.rfind(' '), sb = b.rfind(' ');
        const std::string at = " " + std::to_string((std::stoi(a.substr(0, sa)) + std::stoi(b.substr(0, sb))) / 2) +
                               " " + std::to_string((std::stoi(a.substr(sa + 1)) + std::stoi(b.substr(sb + 1))) / 2);
        return "move" + at + "\npress" + at + " left" + (shift ? " shift" : "") + "\nrelease" + at + " left\n";
    }
};

TEST_P(ConnectLoneFace, EnterNamesTheFaceNoPathStartsFrom) {
    const LoneFaceCase& c = GetParam();
    makePlane("edge", c.symmetry);
    play("mel selectType -facet true; zemOpt -e selType face\nidle\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const std::string typed = "mel select -r pPlane1.f[0] pPlane1.f[1] pPlane1.f[15]\nidle\n";
    const std::string option = "mel zemOpt -e manipType connect\nidle\n";
    // The lines up to Enter, and those after it.
    std::string script, after;
    switch (c.door) {
        case LoneFaceDoor::optionThenTyped:
            script = option + typed;
            break;
        case LoneFaceDoor::typedThenOption:
            script = typed + option;
            break;
        case LoneFaceDoor::typedThenHeldKey:
            script = typed + "key n down\n";
            after = "key n up\nidle\n";
            break;
        case LoneFaceDoor::typedThenMenuRow:
            script = typed + "mel eval(`menuItem -q -c ZEMMenu_connectTool`)\nidle\n";
            break;
        case LoneFaceDoor::typedThenRuntime:
            script = typed + "mel vL_DoCmd(\"connectTool\")\nidle\n";
            break;
        case LoneFaceDoor::optionThenClicked:
            // Faces 0, 1 and 15 have their lowest corners at vertices 0, 1 and 18.
            script = option + clickFace(0, false) + clickFace(1, true) + clickFace(18, true) + "idle\n";
            break;
    }
    play(script);
    const size_t steps = mayasim::undoIndex();
    output.clear();

    play(kEnter + after);
    EXPECT_EQ(mayasim::undoIndex(), steps);
    EXPECT_TRUE(said("The selected face pPlane1.f[15] shares no edge with another selected face"));
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    if (c.symmetry) {
        EXPECT_TRUE(symmetryOn());
    }
    // The faces were selected as asked, whatever the door.
    EXPECT_EQ(eval("ls -sl -fl"), "pPlane1.f[0] pPlane1.f[1] pPlane1.f[15]");
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectLoneFace, ::testing::ValuesIn(kLoneFaceCases));

}  // namespace
