// Which selections can be bridged: one table of selections on cylinders and planes, each checked
// directly and through zemCtx -q -isGoodForBridge.
#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "../context/toolContextTestSupport.h"
#include "topology_tools/bridgeSelection.h"

namespace {

// Shared by the mesh commands, the vertex ring arithmetic and the edge counts. The table below
// also spells out face numbers, a literal 8 in some cylinder commands and the text "8 edges
// against 6", so a change here has to be carried into those by hand.
constexpr int kSides = 8;

// The edges of `mesh` that `keep` accepts, as a selection string list.
std::string edgesWhere(const std::string& mesh, const std::function<bool(MItMeshEdge&)>& keep) {
    MSelectionList list;
    list.add(mesh.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    std::string out;
    // Each name gets a leading space, so results can be joined to one another, or placed after
    // "select -r", without a separator. Nothing accepted gives an empty string.
    for (MItMeshEdge it(path); !it.isDone(); it.next())
        if (keep(it)) out += " " + mesh + ".e[" + std::to_string(it.index()) + "]";
    return out;
}

// Cylinder vertices are numbered ring by ring, kSides to a ring.
std::string ringEdges(const std::string& mesh, int ring, int count = kSides) {
    // Integer division gives an edge's ring: vertices 16 to 23 are ring 2. Both ends must lie on
    // it, which drops the side edges between rings.
    return edgesWhere(mesh, [=](MItMeshEdge& e) {
        const int a = e.index(0), b = e.index(1);
        if (a / kSides != ring || b / kSides != ring) return false;
        // A partial ring takes edges by their lower vertex: on ring 2 a count of 6 keeps 16-17 up
        // to 21-22. The closing edge 16-23 differs by 7, so only the full ring includes it.
        return count == kSides || (std::abs(a - b) == 1 && std::min(a, b) % kSides < count);
    });
}

// The selection is a function because edge numbers are looked up on the mesh, which does not exist
// until the test has run the MEL.
struct BridgeCase {
    const char* name;
    std::string mesh;  // MEL that makes the scene, beside the fixture's pPlane1
    std::function<std::string()> selection;
    bool passes;
    const char* why;  // a part of the warning that a refusal shows
};

// An open cylinder of kSides sides and `rows` rows: its caps deleted.
std::string openCylinder(int rows) {
    // Side faces are numbered first, then two caps of kSides triangles each. With two rows, faces
    // 0 to 15 are the sides and 16 to 31 are deleted.
    const int caps = kSides * rows;
    return "polyCylinder -sx " + std::to_string(kSides) + " -sy " + std::to_string(rows) + "; polyDelFacet pCylinder1.f[" +
           std::to_string(caps) + ":" + std::to_string(caps + 2 * kSides - 1) + "]";
}

class topology_tools_BridgeSelection : public contexttest::ToolContextTest,
                                       public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(topology_tools_BridgeSelection, Case) {
    const BridgeCase& c = GetParam();
    if (!c.mesh.empty()) eval(c.mesh);
    const std::string selection = c.selection();
    // An empty selection has no names to pass to "select -r", so it is made by clearing.
    eval(selection.empty() ? "select -cl" : "select -r " + selection);
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    EXPECT_EQ(checkBridgeSelection(active), c.passes) << selection;
    EXPECT_EQ(eval("zemCtx -q -isGoodForBridge zemCtx1"), c.passes ? "1" : "0");
    // The message must agree with the verdict: empty for a selection that passes, otherwise
    // starting with the common prefix and containing the row's reason.
    const std::string problem = bridgeSelectionProblem(active).asChar();
    if (c.passes) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_EQ(problem.rfind("ZEM: Bridge ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    }
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BridgeCase.
void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }

// Side faces run eight to a row, so face 19 of the five-row cylinder is in the middle row and its
// hole touches neither open end, giving a third loop. With three rows, faces 0-1 and 20-21 have a
// full row between them, 0 and 9 meet at one corner, and 32-33 are triangles of the second cap.
const BridgeCase kCases[] = {
    {"Empty", "", [] { return std::string(); }, false, "nothing is selected"},
    {"TwoMeshes", "polyPlane", [] { return std::string("pPlane1.f[0] pPlane2.f[0]"); }, false, "of one mesh"},
    {"WholeObject", "", [] { return std::string("pPlane1"); }, false, "not whole objects"},
    {"Vertices", "", [] { return std::string("pPlane1.vtx[0] pPlane1.vtx[8]"); }, false, "not vertices"},
    {"EdgesWithFaces", openCylinder(2),
     [] { return ringEdges("pCylinder1", 0) + " pCylinder1.f[12]"; }, false, "not both at once"},
    {"TwoBorderLoopsOfEight", openCylinder(2),
     [] { return ringEdges("pCylinder1", 0) + ringEdges("pCylinder1", 2); }, true, ""},
    {"EightAgainstSix", openCylinder(2),
     [] { return ringEdges("pCylinder1", 0) + ringEdges("pCylinder1", 2, 6); }, false,
     "same size: 8 edges against 6"},
    {"OneLoop", openCylinder(2), [] { return ringEdges("pCylinder1", 0); }, false, "the selection makes 1."},
    {"ThreeLoops", (openCylinder(5) + "; polyDelFacet pCylinder1.f[19]"),
     [] { return edgesWhere("pCylinder1", [](MItMeshEdge& e) { return e.onBoundary(); }); }, false,
     "more than two"},
    // Seven border edges and a side edge down to them: sizes match, but one edge is interior.
    {"InteriorEdge", openCylinder(2),
     [] {
         return ringEdges("pCylinder1", 0) + ringEdges("pCylinder1", 2, 7) +
                edgesWhere("pCylinder1", [](MItMeshEdge& e) {
                    // This is the edge 8-16, which meets the seven-edge chain at vertex 16 and so
                    // brings that group to eight.
                    return std::min(e.index(0), e.index(1)) == kSides && std::max(e.index(0), e.index(1)) == 2 * kSides;
                });
     },
     false, "is not on one"},
    {"TwoSelectedEdgesOfOneFace", openCylinder(1),
     [] { return ringEdges("pCylinder1", 0) + ringEdges("pCylinder1", 1); }, false,
     "two edges of one face"},
    {"TwoQuadsAgainstTwoTriangles", "polyCylinder -sx 8 -sy 3",
     [] { return std::string("pCylinder1.f[0:1] pCylinder1.f[32:33]"); }, false,
     "2 faces against 2 faces with 8 corners against 6"},
    {"TwoRegionsOfTwoQuads", "polyCylinder -sx 8 -sy 3",
     [] { return std::string("pCylinder1.f[0:1] pCylinder1.f[20:21]"); }, true, ""},
    {"RegionsTouchingAtAVertex", "polyCylinder -sx 8 -sy 3",
     [] { return std::string("pCylinder1.f[0] pCylinder1.f[9]"); }, false, "the selection makes 1."},
};

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, topology_tools_BridgeSelection, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BridgeCase>& info) { return info.param.name; });

}  // namespace
