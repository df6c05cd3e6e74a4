// The OBJ reader against files it must refuse, and the node names it gives what it accepts.
#include <maya/MFnMesh.h>

#include <fstream>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// A literal's bytes, NULs included.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    // N counts the literal's closing NUL, so N - 1 drops just that one. The length has to be
    // passed, because a string built from the pointer alone would stop at the first NUL inside.
    return std::string(literal, N - 1);
}

// ASCII text as UTF-16 (little-endian) writes it.
std::string utf16(const std::string& text) {
    std::string out;
    // The braces make a string of two characters, the letter and a zero high byte; with
    // parentheses ch would be taken as a count.
    for (char ch : text) out += std::string{ch, '\0'};
    return out;
}

class mayascene_obj : public SceneTest {
  protected:
    // Returns the path for the import to use and replaces an earlier file of the same name. Binary
    // mode keeps line ends and control bytes as given, and the temporary stream closes at the end
    // of its statement, so the bytes are in the file before the path is returned.
    std::string write(const std::string& fileName, const std::string& bytes) {
        std::string file = dir + "/" + fileName;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(mayascene_obj, RefusedFilesNameTheLineAndCreateNothing) {
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::string where;  // what follows the file name in the error
        std::string reason;
    } cases[] = {
        {"binary", bytes("v 0 0 0\n\177ELF\2\1\1\0\0\0\n"), ":2: ", "binary data"},
        {"control bytes", quad + "f 1 2 3\x01\n", ":5: ", "binary data"},
        {"UTF-16 with a mark", "\xff\xfe" + utf16(quad + "f 1 2 3\n"), ":1: ", "UTF-16"},
        {"UTF-16 without a mark", utf16(quad + "f 1 2 3\n"), ":1: ", "UTF-16"},
        {"nan", "v nan nan nan\n", ":1: ", "'nan' is not a finite coordinate"},
        {"infinity", quad + "v inf 0 0\n", ":5: ", "'inf' is not a finite coordinate"},
        {"too large", "v 0 0 0\nv 1e999 0 0\n", ":2: ", "'1e999' is not a finite coordinate"},
        {"bare v", "v\n", ":1: ", "a vertex needs three coordinates"},
        {"two coordinates", "v 1 2\n", ":1: ", "a vertex needs three coordinates"},
        {"word for a number", "v 1 2 x3\n", ":1: ", "'x3' is not a finite coordinate"},
        {"repeated vertex", quad + "f 1 2 3\nf 1 1 1\n", ":6: ", "a face uses vertex 1 twice"},
        {"repeated through a negative index", quad + "f 1 2 3 -4\n", ":5: ", "a face uses vertex 1 twice"},
        {"index past the end", quad + "f 1 2 5\n", ":5: ", "vertex index out of range: '5'"},
        {"index of words", quad + "f 1 2 three\n", ":5: ", "not a vertex index: 'three'"},
        {"index with a tail", quad + "f 1 2 3x\n", ":5: ", "not a vertex index: '3x'"},
        {"two corners", quad + "f 1 2\n", ":5: ", "a face needs at least 3 vertices"},
        {"empty", "", ": ", "not an OBJ mesh"},
        {"comments only", "# nothing\n\n", ": ", "not an OBJ mesh"},
        {"OFF", "OFF\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n", ": ", "not an OBJ mesh"},
        {"points only", quad, ": ", "not an OBJ mesh"},
    };
    eval("polyCube");
    // The node list with one cube in it, compared after each refusal to show that no node was
    // added or lost.
    const std::string before = eval("ls");
    for (const Case& c : cases) {
        const std::string file = write("case.obj", c.bytes);
        // The name starts with a marker value, so a reader that wrote to it before refusing the
        // file would show.
        std::string name = "untouched", error;
        EXPECT_FALSE(mayasim::importObj(file, &name, &error)) << c.what;
        EXPECT_EQ(name, "untouched") << c.what;
        // Searching back from position 0 finds a match only at the start, so the error must begin
        // with the file name and line. Where no single line is at fault, a colon and a space
        // follow the name directly.
        EXPECT_EQ(error.rfind(file + c.where, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The same file has to fail through the MEL command as well as through the direct call.
        EXPECT_TRUE(fails("file -import \"" + file + "\"")) << c.what;
        EXPECT_EQ(eval("ls"), before) << c.what;
    }
}

TEST_F(mayascene_obj, ObjectNamesBecomeValidUniqueNodeNames) {
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    struct Case {
        std::string header;
        const char* node;
    } cases[] = {
        {"o concave_test.obj\n", "concave_test_obj"},
        {"o concave_test.obj\n", "concave_test_obj1"},
        {"o 1\n", "_1"},
        {"g 2 sided part\r\n", "_2_sided_part"},
        {"o caf\xc3\xa9-\xe2\x82\xac\n", "caf___"},
        {"# no name\n", "polySurface1"},
    };
    // The cases share one scene and their order matters: the second concave_test.obj gets a 1
    // because the first is still there. A leading digit gets an underscore before it, the carriage
    // return is dropped, and each character outside ASCII becomes one underscore whatever its byte
    // length, so the six bytes after caf give three.
    for (const Case& c : cases) {
        const std::string file = write("named.obj", c.header + tri);
        EXPECT_EQ(eval("file -import \"" + file + "\""), c.node) << c.header;
        // Selecting the node by this name shows that MEL accepts it as it stands.
        EXPECT_EQ(eval(std::string("select -r ") + c.node + "; ls -sl"), c.node);
        EXPECT_EQ(MFnMesh(pathOf(c.node)).numPolygons(), 1) << c.header;
    }
    // A vertex may carry a weight or a colour after its position, and a coordinate too small for a double
    // reads as zero; faces may name texture and normal ids.
    const std::string file =
        write("extras.obj", "v 1e-400 0 0 1\nv 1 0 0 0.5 0.5 0.5\nv 0 1 0\nvt 0 0\nf 1/1 2/1/1 -1//1\n");
    // The last corner, -1, is vertex 3. The name is polySurface2 because the nameless file above
    // already took polySurface1.
    EXPECT_EQ(eval("file -import \"" + file + "\""), "polySurface2");
}

}  // namespace

namespace {

// A UTF-8 byte-order mark before the first line is no part of it: the first vertex (or the name line)
// is read, and the faces use the vertices the file numbers.
TEST_F(mayascene_obj, AUtf8ByteOrderMarkIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string points = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\n";
    EXPECT_EQ(eval("file -import \"" + write("marked.obj", mark + points + "f 1 2 3\n") + "\""),
              "polySurface1");
    MFnMesh mesh(pathOf("polySurface1"));
    // Were the marked line lost, three vertices would remain and the face would move on to (1, 0,
    // 0), (0, 1, 0) and (5, 5, 5). The fourth point keeps such a face in range, so the corners
    // below are compared by position.
    ASSERT_EQ(mesh.numVertices(), 4);
    MIntArray corners;
    mesh.getPolygonVertices(0, corners);
    ASSERT_EQ(corners.length(), 3u);
    const MPoint expected[] = {MPoint(0, 0, 0), MPoint(1, 0, 0), MPoint(0, 1, 0)};
    for (unsigned int i = 0; i < 3; ++i) {
        MPoint p;
        mesh.getPoint(corners[i], p);
        EXPECT_EQ(p, expected[i]) << i;
    }
    // Here the mark stands before the name line; were that line lost, the node would get a
    // polySurface name instead.
    EXPECT_EQ(eval("file -import \"" + write("named.obj", mark + "o marked\n" + points + "f 4 3 2\n") + "\""),
              "marked");
}

}  // namespace
