// MSelectionList, MItSelectionList, the active and hilite lists, and the select/ls/hilite commands.
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MModelMessage.h>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Builds selection lists by API calls and by MEL commands and compares them as selection strings,
// the form in which order, merged items and index ranges all show. The two static helpers serve
// the API side: one makes component objects to put into a list, the other flattens a list to
// strings. The tests on the active list go through the running host instead, where the selection,
// the undo queue and the callbacks carry over from one statement to the next, so their expected
// values depend on the order of the lines.
class mayascene_selection : public SceneTest {
  protected:
    // create() also attaches fn to the new object, so the addElement calls that follow write into
    // c; they have to come after it.
    static MObject component(MFn::Type type, std::vector<int> elements) {
        MFnSingleIndexedComponent fn;
        MObject c = fn.create(type);
        for (int e : elements) fn.addElement(e);
        return c;
    }
    static std::vector<std::string> strings(const MSelectionList& list) {
        MStringArray a;
        list.getSelectionStrings(a);
        std::vector<std::string> v;
        for (unsigned int i = 0; i < a.length(); ++i) v.push_back(a[i].asChar());
        return v;
    }
};

TEST_F(mayascene_selection, SelectionStringsNameComponentsByTransformWithRanges) {
    eval("polyCube");
    MSelectionList list;
    ASSERT_TRUE(list.add("pCube1.vtx[3]"));
    ASSERT_TRUE(list.add("pCubeShape1.e[4:7]"));
    ASSERT_TRUE(list.add("pCube1.e[9]"));
    ASSERT_TRUE(list.add("|pCube1"));
    EXPECT_EQ(strings(list),
              (std::vector<std::string>{"pCube1.vtx[3]", "pCube1.e[4:7]", "pCube1.e[9]", "pCube1"}));
    // Four strings but three items: the edge item prints as two strings because its indices have a
    // gap between 7 and 9.
    EXPECT_EQ(list.length(), 3u);  // edges of one shape merge into one item
    MDagPath path;
    MObject comp;
    // Item 1 is the edge item, between the vertex item and the transform. Its path leads to the
    // shape although one of its two adds named the transform.
    ASSERT_TRUE(list.getDagPath(1, path, comp));
    EXPECT_EQ(std::string(path.fullPathName().asChar()), "|pCube1|pCubeShape1");
    EXPECT_EQ(comp.apiType(), MFn::kMeshEdgeComponent);
    MIntArray elements;
    MFnSingleIndexedComponent(comp).getElements(elements);
    EXPECT_EQ(ints(elements), (std::vector<int>{4, 5, 6, 7, 9}));
    // In turn: no such node, an index past the cube's 8 vertices, an unknown component kind, and a
    // bracket left open.
    for (const char* bad : {"nothing", "pCube1.vtx[99]", "pCube1.q[1]", "pCube1.vtx[1"})
        EXPECT_EQ(list.add(bad), MS::kInvalidParameter) << bad;
}

TEST_F(mayascene_selection, MergeModesWorkElementByElement) {
    eval("polyCube");
    MDagPath shape = pathOf("pCube1");
    // Components belong to the shape, so the path is taken down from the transform before it is
    // paired with them.
    shape.extendToShape();
    struct Case {
        MSelectionList::MergeStrategy strategy;
        std::vector<int> given;
        std::vector<std::string> expected;
    } cases[] = {
        {MSelectionList::kMergeNormal, {2, 3}, {"pCube1.vtx[1:3]"}},
        {MSelectionList::kXORWithList, {2, 3}, {"pCube1.vtx[1]", "pCube1.vtx[3]"}},
        {MSelectionList::kRemoveFromList, {1, 2}, {}},
        {MSelectionList::kRemoveFromList, {5}, {"pCube1.vtx[1:2]"}},
    };
    // Each case starts afresh from vertices {1, 2}. Merging {2, 3} gives 1 to 3; XOR drops the
    // shared 2 and leaves 1 and 3; removing {1, 2} leaves no empty item behind; removing {5},
    // which is not there, changes nothing.
    for (const Case& c : cases) {
        MSelectionList list;
        list.add(shape, component(MFn::kMeshVertComponent, {1, 2}));
        MSelectionList other;
        other.add(shape, component(MFn::kMeshVertComponent, c.given));
        list.merge(other, c.strategy);
        EXPECT_EQ(strings(list), c.expected) << "strategy " << c.strategy;
    }
    MSelectionList list;
    list.add(shape, component(MFn::kMeshVertComponent, {1, 2}));
    EXPECT_TRUE(list.hasItem(shape, component(MFn::kMeshVertComponent, {2})));
    EXPECT_FALSE(list.hasItem(shape, component(MFn::kMeshVertComponent, {2, 4})));
    EXPECT_TRUE(list.hasItemPartly(shape, component(MFn::kMeshVertComponent, {2, 4})));
    // Holding some vertices of the shape does not count as holding the whole shape.
    EXPECT_FALSE(list.hasItem(shape));
    list.add(pathOf("pCube1"));
    // The second add of the same transform is dropped: the length stays at 2, the vertex item and
    // one transform.
    list.add(pathOf("pCube1"));
    EXPECT_TRUE(list.hasItem(pathOf("pCube1")));
    EXPECT_EQ(list.length(), 2u);
}

TEST_F(mayascene_selection, IteratorVisitsItemsMergedWhileItRuns) {
    eval("polyCube");
    eval("polyPlane");
    MSelectionList list;
    list.add("pCube1");
    std::vector<std::string> seen;
    for (MItSelectionList it(list); !it.isDone(); it.next()) {
        MStringArray s;
        it.getStrings(s);
        seen.push_back(s[0].asChar());
        // Merges on the first pass only; the plane is then reached by the same iterator, which was
        // made before the list grew.
        if (seen.size() == 1) {
            MSelectionList more;
            more.add("pPlane1");
            list.merge(more);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"pCube1", "pPlane1"}));
    MSelectionList mixed;
    mixed.add("pCube1");
    mixed.add("pPlane1.f[2]");
    std::vector<bool> components;
    // The filter passes over the whole-object item pCube1, so the loop body runs once, for the
    // face item.
    for (MItSelectionList it(mixed, MFn::kMeshPolygonComponent); !it.isDone(); it.next())
        components.push_back(it.hasComponents());
    EXPECT_EQ(components, (std::vector<bool>{true}));
}

TEST_F(mayascene_selection, ActiveListChangesFireTheCallbackOncePerChange) {
    eval("polyCube");  // selects pCube1
    int fired = 0;
    // The callback gets the address of a local counter, so it has to be removed before this test
    // returns.
    MCallbackId id = MModelMessage::addCallback(
        MModelMessage::kActiveListModified, [](void* d) { ++*static_cast<int*>(d); }, &fired);
    eval("select -r pCube1.vtx[0:2]");
    EXPECT_EQ(fired, 1);
    eval("select -add pCube1.vtx[2]");  // nothing new
    EXPECT_EQ(fired, 1);
    // Toggling 1 out of 0 to 2 leaves 0 and 2, which no longer form a range and so list as two
    // strings.
    eval("select -tgl pCube1.vtx[1]");
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(eval("ls -sl"), "pCube1.vtx[0] pCube1.vtx[2]");
    EXPECT_EQ(eval("ls -sl -fl -o"), "pCubeShape1");
    eval("select -d pCube1.vtx[0]");
    EXPECT_EQ(eval("ls -sl -fl"), "pCube1.vtx[2]");
    MSelectionList list;
    list.add("pCube1");
    MGlobal::setActiveSelectionList(list, MGlobal::kAddToList);
    // Two more than the last check: one for select -d and one for setActiveSelectionList.
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(mayasim::activeSelectionStrings(), (std::vector<std::string>{"pCube1.vtx[2]", "pCube1"}));
    eval("delete pCube1");  // takes its items off the list
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(eval("ls -sl"), "");
    // The delete has already emptied the list, so clearing it is no change and the count stays at
    // 5.
    eval("select -cl");
    EXPECT_EQ(fired, 5);
    MMessage::removeCallback(id);
}

TEST_F(mayascene_selection, LsFiltersAndHilite) {
    eval("polyCube");
    eval("polySphere -n ball");
    EXPECT_EQ(eval("ls -type mesh"), "pCubeShape1 ballShape");
    EXPECT_EQ(eval("ls -tr -l \"pC*\" ball"), "|pCube1 |ball");
    eval("select -r pCube1 ball");
    EXPECT_EQ(eval("ls -sl -tr"), "pCube1 ball");
    eval("hilite pCube1");
    EXPECT_EQ(eval("ls -hl"), "pCube1");
    eval("hilite -u pCube1");
    EXPECT_EQ(eval("ls -hl"), "");
    EXPECT_TRUE(fails("select nothingHere"));
    EXPECT_EQ(eval("ls -sl"), "pCube1 ball");  // a failed select changes nothing
    eval("select -ado -vis");
    EXPECT_EQ(eval("ls -sl"), "pCube1 ball");  // the start-up cameras are hidden
}

TEST_F(mayascene_selection, SelectAndSelectCommandAreOneUndoStepEach) {
    eval("polyCube");
    eval("polyPlane");
    // Taken after the two create commands, so that only the steps added by the selects are
    // counted.
    size_t steps = mayasim::undoStepNames().size();
    eval("select -r pCube1");
    eval("select -add pPlane1.vtx[0:2]");
    eval("select -cl");
    std::vector<std::string> names = mayasim::undoStepNames();
    ASSERT_EQ(names.size(), steps + 3);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"select -r pCube1", "select -add pPlane1.vtx[0:2]", "select -cl"}));
    // The first undo takes back the clear, the second the -add; the redo then brings back the -add
    // alone, which leaves the cube and three plane vertices selected for the checks below.
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "pCube1 pPlane1.vtx[0:2]");
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "pCube1");
    eval("redo");
    EXPECT_EQ(eval("ls -sl"), "pCube1 pPlane1.vtx[0:2]");

    // A plug-in's selectCommand is the user's own step, echoed as select; its other ways are not steps.
    lines.clear();
    MSelectionList list;
    list.add("pPlane1");
    // The plane's transform is not in the list yet, only three of its vertices, so the toggle adds
    // it and leaves the vertices alone.
    ASSERT_TRUE(MGlobal::selectCommand(list, MGlobal::kXORWithList));
    EXPECT_EQ(lines, std::vector<std::string>{"select -tgl pPlane1 ;"});
    EXPECT_EQ(mayasim::undoStepNames().back(), "select -tgl pPlane1");
    EXPECT_EQ(eval("ls -sl"), "pCube1 pPlane1.vtx[0:2] pPlane1");
    // Counted again because selectCommand has just added a step.
    steps = mayasim::undoStepNames().size();
    ASSERT_TRUE(MGlobal::setActiveSelectionList(list));
    ASSERT_TRUE(MGlobal::executeCommand("select -add pCube1"));
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
    // Neither call above left a step, so this undoes the selectCommand and restores the list as it
    // was before it, dropping what the two calls selected as well.
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "pCube1 pPlane1.vtx[0:2]");
    // An empty list is echoed as a clear, not as a select without names.
    MGlobal::selectCommand(MSelectionList());
    EXPECT_EQ(lines.back(), "select -cl ;");
}

}  // namespace
