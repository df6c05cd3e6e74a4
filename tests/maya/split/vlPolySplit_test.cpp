// vlPolySplit from MEL: its arguments, the polySplit node it makes, its three ways of applying the
// split with undo and redo, the tweak bake, and the input it refuses.
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "mesh_soundness.h"
#include "splitTestCommands.h"
#include "splitTestSupport.h"

using splittest::SplitTest;

namespace {

// Drives the command through MEL strings on small planes and checks the scene it leaves: faces,
// points, connected nodes and the undo queue. The argument test stops at the parser, whose result
// it reads from the shared lastParsedSplitArgs after testSplitArgs. The others build a plane,
// record its state, run the split and compare, and where undo is covered they step back from
// there. Loops reset the scene for every case, because the expected names (pPlane1, polySplit1)
// hold only in a fresh one, and those that check the undo queue flush the set-up's steps before
// the split.
class split_vlPolySplit : public SplitTest {};

// Copies a Maya array into a std::vector, so that one EXPECT_EQ compares length and elements
// together and prints both on a mismatch.
template <class Array>
auto values(const Array& a) {
    // Indexing may yield a const reference, which a vector cannot hold; decay strips it to the
    // plain element type.
    std::vector<std::decay_t<decltype(a[0])>> out;
    for (unsigned i = 0; i < a.length(); ++i) out.push_back(a[i]);
    return out;
}

TEST_F(split_vlPolySplit, ArgumentsAreReadInCommandLineOrder) {
    eval("polyPlane -sx 4 -sy 4");
    // Edge and face flags are interleaved on purpose: grouping them by flag would lose the order
    // of the path, which the placements 0, 1, 0 (edge, face, edge) record.
    eval("testSplitArgs -ep 12 0.5 -fp 7 0.1 0.2 0.3 -ep 15 0.25 pPlane1");
    const parsedSplitArgs& a = lastParsedSplitArgs;
    EXPECT_EQ(values(a.placements), std::vector<int>({0, 1, 0}));
    // Fatal, unlike the checks around it: the lines below index three entries.
    ASSERT_EQ(a.splitIds.length(), 3u);
    // An edge point's id is its edge number plus 2^31, read as a signed int: 12 - 2147483648 =
    // -2147483636. A face point's id has no such bit, so the sign tells the two kinds apart.
    EXPECT_EQ(a.splitIds[0], -2147483636);  // 12 with bit 31 set
    EXPECT_EQ(a.splitIds[1], 0);
    EXPECT_EQ(static_cast<unsigned int>(a.splitIds[2]), 15u + 0x80000000u);
    // The node's factors keep one entry for each point, with -1 filling the face point's place,
    // while splitFactors below holds the edge points alone.
    EXPECT_EQ(values(a.nodeFactors), std::vector<float>({0.5f, -1.0f, 0.25f}));
    EXPECT_EQ(values(a.splitEdges), std::vector<int>({12, 15}));
    EXPECT_EQ(values(a.splitFactors), std::vector<float>({0.5f, 0.25f}));
    ASSERT_EQ(a.internalPoints.length(), 1u);
    EXPECT_EQ(a.internalPoints[0], MFloatPoint(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(a.smoothingAngle, 0.0);

    // Face points take their ordinals whatever their faces; -sma is in the UI unit (degrees).
    eval("testSplitArgs -sma 90 -fp 9 0 0 0 -ep 1 0.5 -fp 2 1 1 1 pPlaneShape1");
    // Face 9 comes first and gets 0, face 2 comes second and gets 1; the edge point between them,
    // at index 1, does not use up an ordinal.
    EXPECT_EQ(lastParsedSplitArgs.splitIds[0], 0);
    EXPECT_EQ(lastParsedSplitArgs.splitIds[2], 1);
    EXPECT_NEAR(lastParsedSplitArgs.smoothingAngle, M_PI / 2, 1e-12);
}

TEST_F(split_vlPolySplit, WithHistoryAPolySplitNodeGoesInFrontOfTheShape) {
    eval("polyPlane -sx 1 -sy 1 -ch 1");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    eval("vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1");
    EXPECT_EQ(count("-f", "pPlane1"), 2);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polySplit1");
    EXPECT_EQ(eval("getAttr polySplit1.edge[0]") + " " + eval("getAttr polySplit1.edge[1]"), "0.5 0.5");
    // The node stores the same marked ids as the parser: edge 1 gives 1 - 2147483648 =
    // -2147483647, and edge 2 gives one more.
    EXPECT_EQ(eval("getAttr polySplit1.d[0]") + " " + eval("getAttr polySplit1.d[1]"),
              "-2147483647 -2147483646");
    EXPECT_EQ(eval("getAttr polySplit1.sma"), "0");
    // Making the node and connecting it must not show up as steps of their own: the whole split is
    // a single entry, named by its command line.
    EXPECT_EQ(
        mayasim::undoStepNames(),
        std::vector<std::string>({"polyPlane -sx 1 -sy 1 -ch 1", "vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1"}));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(count("-f", "pPlane1"), 1);
    // Undo has to reconnect the shape to its former source as well as delete the node.
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polyPlane1");
    EXPECT_EQ(eval("objExists polySplit1"), "0");
    eval("redo");
    EXPECT_EQ(count("-f", "pPlane1"), 2);
    EXPECT_EQ(eval("listHistory pPlane1"), "pPlaneShape1 polySplit1 polyPlane1");
}

TEST_F(split_vlPolySplit, EachWayOfApplyingTheSplitIsUndoneAndRedone) {
    struct Case {
        const char* name;
        const char* setUp;
        const char* history;   // listHistory after the split
        const char* children;  // of the transform after the split
    };
    const Case cases[] = {
        {"with history", "polyPlane -sx 1 -sy 1 -ch 1", "pPlaneShape1 polySplit1 polyPlane1", "pPlaneShape1"},
        {"without history, recording history", "polyPlane -sx 1 -sy 1",
         "pPlaneShape1 polySplit1 pPlaneShape2", "pPlaneShape1 pPlaneShape2"},
        {"history off", "constructionHistory -tgl off; polyPlane -sx 1 -sy 1", "pPlaneShape1",
         "pPlaneShape1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        // The last case switches recording off in its set-up, so each case first starts from on.
        eval("constructionHistory -tgl on");
        eval(c.setUp);
        // Drops the set-up's steps, so the index of 1 checked below counts the split alone.
        eval("undoInfo -fl");
        const std::string before = points("pPlane1");
        const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
        const std::string nodes = eval("ls");
        eval("vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1");
        EXPECT_EQ(mayasim::undoIndex(), 1u);
        EXPECT_EQ(count("-f", "pPlane1"), 2);
        // The four corners plus one new vertex on each of the two cut edges.
        EXPECT_EQ(count("-v", "pPlane1"), 6);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        EXPECT_EQ(eval("listHistory pPlane1"), c.history);
        EXPECT_EQ(eval("listRelatives -c pPlane1"), c.children);
        // The second round undoes a split that was redone, not first run, so whatever the command
        // keeps for undo must survive a redo too.
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
            EXPECT_EQ(count("-f", "pPlane1"), 1);
            EXPECT_EQ(points("pPlane1"), before);
            EXPECT_EQ(eval("ls"), nodes);  // no copy, no node, no stray transform is left
            eval("redo");
            EXPECT_EQ(count("-f", "pPlane1"), 2);
            EXPECT_EQ(eval("listHistory pPlane1"), c.history);
        }
    }
}

TEST_F(split_vlPolySplit, TweaksAreBakedInOneStepOfTheirOwnBeforeTheSplit) {
    struct Case {
        const char* name;
        const char* tweak;
        std::vector<std::string> steps;
    };
    // Setting pnts[3] to zero moves nothing, so the second case expects no bake step, only the
    // split.
    const Case cases[] = {
        {"a tweak",
         "setAttr pPlaneShape1.pnts[3] 0 0.5 0",
         {"polyMoveVertex |pPlane1|pPlaneShape1.vtx[0]", "vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1"}},
        {"a zero tweak is none",
         "setAttr pPlaneShape1.pnts[3] 0 0 0",
         {"vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        eval("polyPlane -sx 1 -sy 1 -ch 1");
        eval(c.tweak);
        // Read after the tweak, so these are the tweaked positions.
        const std::string before = points("pPlane1");
        eval("undoInfo -fl");
        eval("vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1");
        EXPECT_EQ(mayasim::undoStepNames(), c.steps);
        EXPECT_EQ(count("-f", "pPlane1"), 2);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        // One undo takes back the split but not the bake. In the first case the points must still
        // match the tweaked ones, which shows that baking moved nothing.
        eval("undo");
        EXPECT_EQ(count("-f", "pPlane1"), 1);
        EXPECT_EQ(points("pPlane1"), before);
    }
}

// A path along an edge that exists cuts nothing but follows the faces: it is no failure, and with
// history it still gets its node, as any other split does.
TEST_F(split_vlPolySplit, APathThatCutsNothingStillSucceeds) {
    const std::pair<const char*, const char*> ways[] = {{"on", ""}, {"on", " -ch 0"}, {"off", ""}};
    for (const auto& [history, plane] : ways) {
        SCOPED_TRACE(std::string("history ") + history + plane);
        mayasim::resetScene();
        eval(std::string("constructionHistory -tgl ") + history);
        eval(std::string("polyPlane -w 2 -h 1 -sx 2 -sy 1") + plane);
        const std::string before = points("pPlane1");
        // Both points lie on edge 0, at its two ends (factors 0 and 1), so the path is the edge
        // itself and both faces stay whole.
        EXPECT_FALSE(fails("vlPolySplit -ep 0 0 -ep 0 1 pPlane1"));
        EXPECT_EQ(count("-f", "pPlane1"), 2);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        EXPECT_EQ(points("pPlane1"), before);
        EXPECT_EQ(eval("objExists polySplit1"), std::string(history) == "on" ? "1" : "0");
    }
    // The last way leaves recording off; tests that run later expect it on.
    eval("constructionHistory -tgl on");
}

// Runs each of the ten commands in each of the three history set-ups, since a refusal has
// different things to leave untouched in each.
TEST_F(split_vlPolySplit, BadInputFailsAndChangesNothing) {
    struct Case {
        const char* command;
        const char* error;  // part of the error shown; empty: any failure
    };
    // The plane has two faces and seven edges (0 to 6), so edge 99 and face 9 are out of range.
    // 1e999 overflows a double to infinity and sqrt(-1) gives NaN: neither is a place on an edge,
    // just as 1.5 is past its end.
    const Case cases[] = {
        {"vlPolySplit -xx 1 pPlane1", ""},
        {"vlPolySplit -ep 1 pPlane1", ""},
        {"vlPolySplit -ep 1 0.5 -ep 2 0.5 pPlane1 pCube1", ""},
        {"vlPolySplit -ep 1 0.5 -ep 2 0.5 persp", ""},
        {"vlPolySplit -ep 99 0.5 -ep 2 0.5 pPlane1",
         "vlPolySplit: edge 99 is not an edge of |pPlane1|pPlaneShape1"},
        {"vlPolySplit -ep 2 0.5 -fp 9 0 0 0 -ep 3 0.5 pPlane1",
         "vlPolySplit: face 9 is not a face of |pPlane1|pPlaneShape1"},
        {"vlPolySplit -ep 2 1.5 -ep 3 0.5 pPlane1", "1.5"},
        {"vlPolySplit -ep 2 1e999 -ep 3 0.5 pPlane1", "inf"},
        {"vlPolySplit -ep 2 (sqrt(-1)) -ep 3 0.5 pPlane1", ""},
        {"vlPolySplit -ep 2 0.5 -ep 4 0.5 pPlane1", "do not make a path"},
    };
    // History recorded on a plane that has some, on one that has none (the intermediate copy), and off.
    const std::pair<const char*, const char*> ways[] = {{"on", ""}, {"on", " -ch 0"}, {"off", ""}};
    for (const auto& [history, plane] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " with history " + history + plane);
            mayasim::resetScene();
            eval(std::string("constructionHistory -tgl ") + history);
            // Makes pCube1 exist, so the command naming two objects is refused for having two
            // meshes and not for an unknown name.
            eval("polyCube");
            eval(std::string("polyPlane -w 2 -h 1 -sx 2 -sy 1") + plane);
            eval("undoInfo -fl");
            const std::string before = points("pPlane1"), nodes = eval("ls");
            // An error line kept from an earlier case must not satisfy the search for this one's
            // text.
            lines.clear();
            EXPECT_TRUE(fails(c.command));
            // An empty string starts with its terminator, so such cases check the failure alone.
            if (*c.error) {
                EXPECT_NE(lastError().find(c.error), std::string::npos) << lastError();
            }
            // The queue was flushed above, so 0 means the refused command left no step that a
            // later undo would take back.
            EXPECT_EQ(mayasim::undoIndex(), 0u);
            EXPECT_EQ(points("pPlane1"), before);
            EXPECT_EQ(count("-f", "pPlane1"), 2);
            // Catches a node or intermediate copy made before the refusal and left behind, which
            // the points and face count would not show.
            EXPECT_EQ(eval("ls"), nodes);
        }
    }
    eval("constructionHistory -tgl on");
}

}  // namespace
