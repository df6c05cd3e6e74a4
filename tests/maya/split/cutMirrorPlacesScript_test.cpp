// A symmetric cut that crosses an edge near one of its ends, on a plane large enough that a point
// written a little off its place shows: the mirror image of such a point sits near the other end of
// its edge, and the cut must put both where they were placed, whichever way it is made. Each way is
// one undo step that gives the plane back exactly, and redo gives the same cut. On the long edges of
// the larger plane a parameter near 1 that the split reads as a float a step off its complement puts
// the mirrored point millionths away.
//
// The 4 x 4 plane, S x S (40 or 1000): vertex i + 5j at (S/4 i - S/2, 0, S/2 - S/4 j). The cut runs
// from vertex 6 to a point on the side joining vertices 16-17 a little way from vertex 16, crossing the
// side 11-12 near vertex 11; its mirror image runs up the third column of faces.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

// The cut's last place along the side 16-17: half of it on the side 11-12, near an end, where a
// parameter and its complement need different numbers of digits; a Ctrl click's ring runs there.
constexpr double kLast = 0.18, kRing = 0.08;

struct CutWay {
    const char* name;
    // The points placed (or the ring picked), played with the cut key held: the places of vertex 6,
    // of the last point and of the middle of its edge, and of the ring's click.
    std::string (*gesture)(const std::string& first, const std::string& last, const std::string& middle,
                           const std::string& ring);
};

void PrintTo(const CutWay& c, std::ostream* out) {
    *out << c.name;
}

std::string click(const std::string& at, const std::string& modifiers = "") {
    return "move" + at + "\npress" + at + " left" + modifiers + "\nrelease" + at + " left\n";
}

// The last point pressed at the middle of its edge (a press near its end would take the vertex) and
// dragged to its place, then `leave` with the button held; the button comes up after an idle moment.
std::string draggedThen(const std::string& first, const std::string& last, const std::string& middle,
                        const std::string& leave) {
    return click(first) + "move" + middle + "\npress" + middle + " left\ndrag" + last + "\n" + leave +
           "idle\nrelease" + last + " left\n";
}

const CutWay kWays[] = {
    {"Enter",
     [](const std::string& first, const std::string& last, const std::string& middle, const std::string&) {
         return draggedThen(first, last, middle, "") + "key Return down\nkey Return up\n";
     }},
    {"the cut key let go",
     [](const std::string& first, const std::string& last, const std::string& middle, const std::string&) {
         return draggedThen(first, last, middle, "") + "key k up\n";
     }},
    {"another tool in the drag",
     [](const std::string& first, const std::string& last, const std::string& middle, const std::string&) {
         return draggedThen(first, last, middle, "mel setToolTo selectSuperContext\n");
     }},
    {"the ZEM Move row in the drag",
     [](const std::string& first, const std::string& last, const std::string& middle, const std::string&) {
         return draggedThen(first, last, middle, "mel zemOpt -e manipType move; vL_updateCommandPanel;\n");
     }},
    {"the cut key let go in the drag",
     [](const std::string& first, const std::string& last, const std::string& middle, const std::string&) {
         return draggedThen(first, last, middle, "key k up\n");
     }},
    {"a Ctrl click's ring",
     [](const std::string&, const std::string&, const std::string&, const std::string& ring) {
         return click(ring, " ctrl");
     }},
};

class CutMirrorPlaces : public PlaneScriptTest,
                        public ::testing::WithParamInterface<std::tuple<CutWay, double>> {};

TEST_P(CutMirrorPlaces, MirrorImageLandsAtTheMirroredPlace) {
    const CutWay& way = std::get<0>(GetParam());
    makePlane("vertex", true, std::get<1>(GetParam()));
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const int last = edgeBetween(16, 17), ring = edgeBetween(6, 7);
    const bool fromSixteen = edgePoint(last, 0).x < edgePoint(last, 1).x;
    std::string script =
        "key k down\n" + way.gesture(vertexAt(6), edgeAt(last, fromSixteen ? kLast : 1 - kLast), edgeAt(last),
                                     edgeAt(ring, kRing));
    if (script.find("key k up") == std::string::npos) script += "key k up\n";
    play(script + "idle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_GT(after.faces, before.faces);
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    EXPECT_TRUE(symmetryOn());
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Ways, CutMirrorPlaces,
                         ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Values(40.0, 1000.0)));

}  // namespace
