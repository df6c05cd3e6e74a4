// The array types: construction, growth and index-checked edits, one body for every element type.
#include <gtest/gtest.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MPointArray.h>
#include <maya/MVectorArray.h>

namespace {

// Runs one set of test bodies over five array types. A specialization of this template turns a
// small integer into an element, arrayOf builds an array from such integers, and Holds compares an
// array with them, so the tests can state contents as short lists of ids. The primary template has
// no definition, so a type added to ArrayTypes without its own make does not compile. A last,
// untyped test covers the calls that take separate coordinates.
template <typename Array>
struct Elements;
template <>
struct Elements<MPointArray> {
    static MPoint make(int i) { return MPoint(i, 2 * i, 3 * i); }
};
template <>
struct Elements<MFloatPointArray> {
    // Halves are exact in float, so == is reliable: make(3) is (3, 1.5, 1).
    static MFloatPoint make(int i) { return MFloatPoint(float(i), 0.5F * i, 1.0F); }
};
template <>
struct Elements<MVectorArray> {
    static MVector make(int i) { return MVector(i, -i, 0.25 * i); }
};
template <>
struct Elements<MFloatVectorArray> {
    static MFloatVector make(int i) { return MFloatVector(0.0F, float(i), -1.0F * i); }
};
template <>
struct Elements<MFloatArray> {
    static float make(int i) { return 1.5F * i; }
};

template <typename Array>
Array arrayOf(std::initializer_list<int> ids) {
    Array a;
    for (int id : ids) a.append(Elements<Array>::make(id));
    return a;
}

// The length is compared first, which keeps a[i] within the array. A failure names the first
// element that differs.
template <typename Array>
::testing::AssertionResult Holds(const Array& a, std::initializer_list<int> ids) {
    if (a.length() != ids.size()) return ::testing::AssertionFailure() << "length " << a.length();
    unsigned int i = 0;
    for (int id : ids) {
        if (!(a[i] == Elements<Array>::make(id)))
            return ::testing::AssertionFailure() << "element " << i << " is " << a[i];
        ++i;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

template <typename Array>
class mayamath_Arrays : public ::testing::Test {};

using ArrayTypes =
    ::testing::Types<MPointArray, MFloatPointArray, MVectorArray, MFloatVectorArray, MFloatArray>;
TYPED_TEST_SUITE(mayamath_Arrays, ArrayTypes);

TYPED_TEST(mayamath_Arrays, SizedConstructionAndSetLength) {
    using Element = decltype(Elements<TypeParam>::make(0));
    // Id 7 differs from a default element in all five types, so the growth check below can tell
    // new elements from copies of the fill value.
    TypeParam a(3, Elements<TypeParam>::make(7));
    EXPECT_TRUE(Holds(a, {7, 7, 7}));
    ASSERT_TRUE(a.setLength(5));
    EXPECT_EQ(a.length(), 5u);
    EXPECT_TRUE(a[3] == Element());  // the origin, a zero vector, 0
    EXPECT_TRUE(a[4] == Element());
    a.setLength(1);
    EXPECT_TRUE(Holds(a, {7}));
    EXPECT_EQ(TypeParam().length(), 0u);
}

TYPED_TEST(mayamath_Arrays, EditsAtABadIndexFailAndChangeNothing) {
    TypeParam a = arrayOf<TypeParam>({1, 2, 3});
    const auto nine = Elements<TypeParam>::make(9);
    // With three elements, set and remove accept 0 to 2, while insert also accepts 3, the position
    // just past the end.
    EXPECT_FALSE(a.set(nine, 3));
    EXPECT_FALSE(a.insert(nine, 4));
    EXPECT_FALSE(a.remove(3));
    // -1 wraps to the largest unsigned value, so this checks an index far out of range as well as
    // one just past the end.
    EXPECT_FALSE(a.remove(static_cast<unsigned int>(-1)));
    EXPECT_TRUE(Holds(a, {1, 2, 3}));

    EXPECT_TRUE(a.insert(nine, 3));  // at the end
    EXPECT_TRUE(a.insert(Elements<TypeParam>::make(0), 0));
    EXPECT_TRUE(Holds(a, {0, 1, 2, 3, 9}));
    // From {0, 1, 2, 3, 9} this leaves {0, 2, 3, 9}; the set below then turns the first into 5.
    EXPECT_TRUE(a.remove(1));
    EXPECT_TRUE(a.set(Elements<TypeParam>::make(5), 0));
    EXPECT_TRUE(Holds(a, {5, 2, 3, 9}));
}

TYPED_TEST(mayamath_Arrays, CopiesAreIndependentAndSelfReferencesAreSafe) {
    TypeParam a = arrayOf<TypeParam>({1, 2});
    TypeParam b;
    ASSERT_TRUE(b.copy(a));
    TypeParam c = a;
    b[0] = Elements<TypeParam>::make(8);
    c.append(Elements<TypeParam>::make(4));
    EXPECT_TRUE(Holds(a, {1, 2}));
    EXPECT_TRUE(Holds(b, {8, 2}));
    EXPECT_TRUE(Holds(c, {1, 2, 4}));

    // Appending and inserting an element of the array itself, which may move the storage.
    for (int i = 0; i < 20; ++i) a.append(a[0]);
    // The source is inside the range that shifts. Read after the shift, a[1] would hold the old
    // first element, 1, instead of 2.
    a.insert(a[1], 0);
    EXPECT_TRUE(a[0] == Elements<TypeParam>::make(2));
    EXPECT_TRUE(a[a.length() - 1] == Elements<TypeParam>::make(1));

    EXPECT_TRUE(a.clear());
    EXPECT_EQ(a.length(), 0u);
}

TEST(mayamath_PointArray, CoordinateFormsKeepWAndRoundTrip) {
    MPointArray points;
    points.append(1, 2, 3);
    points.append(4, 5, 6, 2);
    // In this form the index comes first, then the coordinates; z and w are left out and become 0
    // and 1.
    ASSERT_TRUE(points.set(0, 7, 8));
    EXPECT_EQ(points[0], MPoint(7, 8, 0, 1));
    EXPECT_EQ(points[1], MPoint(4, 5, 6, 2));

    // One row of four doubles for each point; get fills as many rows as the array has points, so
    // raw must have room for both.
    double raw[2][4];
    points.get(raw);
    const MPointArray back(raw, 2);
    EXPECT_EQ(back[1], MPoint(4, 5, 6, 2));

    MFloatPointArray floats;
    floats.append(1.0F, 2.0F, 3.0F);
    EXPECT_EQ(floats[0].w, 1.0F);
}
