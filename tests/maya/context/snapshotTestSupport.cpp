// The transform-snapshot tests' set-up and helpers.
#include "snapshotTestSupport.h"

#include "frame/zemOptionTable.h"

namespace snaptest {

// A string that Maya cannot resolve fails the test but not the loop, so the returned list may be
// shorter than the input.
MSelectionList listOf(const std::vector<std::string>& strings) {
    MSelectionList list;
    for (const std::string& s : strings) EXPECT_TRUE(list.add(s.c_str())) << s;
    return list;
}

// Maya multiplies row vectors, so rows 0 to 2 of a frame are its X, Y and Z axes and row 3 its
// position; the fourth column is dropped.
MVector row(const MMatrix& m, int r) {
    return MVector(m[r][0], m[r][1], m[r][2]);
}

void expectMatrixNear(const MMatrix& actual, const MMatrix& expected, double tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "row " << r << " column " << c;
}

// The axes are stored as given, neither normalised nor made orthogonal.
MMatrix matrixOfRows(const MVector& x, const MVector& y, const MVector& z, const MPoint& position) {
    const double m[4][4] = {
        {x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {position.x, position.y, position.z, 1}};
    return MMatrix(m);
}

void SnapshotTest::SetUp() {
    SymmetryTest::SetUp();
    // The defaults of the options the snapshot reads, whatever a saved preference says.
    setIntOption(zemOptionSlot::useSoftSel, 0);
    // High enough that the few components of a usual test item stay below it; a test of the
    // threshold lowers it itself.
    setIntOption(zemOptionSlot::specialLocalThresh, 500);
    setIntOption(zemOptionSlot::manipCenterCustomTranslate, 0);
    setStringOption(zemOptionSlot::manipType, "move");
    setStringOption(zemOptionSlot::manipCoordSpace, "world");
}

// The fixed names let tests write components as strings, such as grid.f[0].
void SnapshotTest::makeGridAndCube() {
    eval("polyPlane -w 3 -h 3 -sx 3 -sy 3 -n grid");
    eval("polyCube -w 1 -h 1 -d 1 -n cube");
}

bool SnapshotTest::load(const std::vector<std::string>& strings, bool acceptObjects) {
    return snapshot.loadSnapshotFromSelection(listOf(strings), true, acceptObjects);
}

void SnapshotTest::setStringOption(int slot, const char* value) {
    gOptionTable[slot].stringValue = value;
}

// The table outlives the test, so a changed value stays until the next SetUp writes its default
// again.
void SnapshotTest::setIntOption(int slot, int value) {
    gOptionTable[slot].intValue = value;
}

}  // namespace snaptest
