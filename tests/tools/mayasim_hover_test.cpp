// The hover highlight as a user meets it right after loading the plug-in: mayasim loads it, plays the
// gesture and writes the view's picture, in which the highlight's pixels are counted. Each case is a
// session of its own, so the plug-in has watched no view yet when the tool is entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rgb_png.h"
#include "run_program.h"

namespace {

using Picture = testsupport::RgbPicture;

bool readPng(const std::string& file, Picture& out) { return testsupport::readRgbPng(file, out); }

// Pixels in the highlight's colour (hiliteColorAdd, pure green) within `radius` of view pixel (x, y),
// y counted from the bottom as the input script counts it.
int highlightPixelsAround(const Picture& p, int x, int y, int radius) {
    int count = 0;
    const int row = p.height - 1 - y;
    for (int r = row - radius; r <= row + radius; ++r)
        for (int c = x - radius; c <= x + radius; ++c) {
            if (r < 0 || c < 0 || r >= p.height || c >= p.width) continue;
            const unsigned char* px = &p.rgb[(static_cast<size_t>(r) * p.width + c) * 3];
            count += px[0] < 10 && px[1] > 245 && px[2] < 10;
        }
    return count;
}

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view: its centre vertex is at pixel (200, 200).
// The plane is hilited in vertex selection and the tool entered in its select mode.
const char kPlaneInTheTool[] =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\n"
    "view top 400 400\n"
    "mel setToolTo zemCtx1\n"
    "idle\n"
    "mel zemOpt -e manipType select\n"
    "mel selectMode -component; selectType -vertex true; hilite pPlane1\n"
    "idle\n"
    "png before.png\n";

// The rest of the first output line that starts with `label`; "?" when there is none.
std::string printed(const std::string& out, const std::string& label) {
    for (size_t at = 0; at < out.size();) {
        const size_t end = std::min(out.find('\n', at), out.size());
        if (out.compare(at, label.size(), label) == 0)
            return out.substr(at + label.size(), end - at - label.size());
        at = end + 1;
    }
    return "?";
}

// Plays the script in mayasim from `work` (the pictures land there).
ProgramRun play(const TempDir& work, const std::string& script) {
    const std::string file = work.path() + "/gesture.txt";
    std::ofstream(file) << script;
    const std::string command = "cd '" + work.path() + "' && exec '" MAYASIM_EXE "' --prefs '" + work.path() +
                                "/prefs' --input '" + file + "'";
    return runProgram("/bin/sh", {"-c", command});
}

TEST(MayasimHover, TheFirstHoverAfterEnteringTheToolShowsItsHighlight) {
    const struct {
        const char* name;
        const char* hover;
    } cases[] = {
        {"an idle between two moves", "move 199 200\nidle\nmove 200 200\n"},
        // The hover runs at every second move: the first one draws.
        {"two moves", "move 200 200\nmove 201 200\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        const ProgramRun run = play(work, std::string(kPlaneInTheTool) + c.hover + "png after.png\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        Picture before, after;
        ASSERT_TRUE(readPng(work.path() + "/before.png", before)) << run.out;
        ASSERT_TRUE(readPng(work.path() + "/after.png", after)) << run.out;
        EXPECT_EQ(highlightPixelsAround(before, 200, 200, 8), 0);
        // A circle of radius 5 around the vertex.
        EXPECT_GT(highlightPixelsAround(after, 200, 200, 8), 20);
    }
}

// Isolate select in the top view (modelPanel1) made its set before the tool ever hovered: the hover
// keeps it, adds no undo step, and the plane in it still shows the highlight.
TEST(MayasimHover, AHoverKeepsTheUsersIsolateSelectSet) {
    TempDir work;
    const std::string script = std::string(kPlaneInTheTool) +
                               "mel sets -n modelPanel1ViewSelectedSet pPlane1\n"
                               "mel print (\"undo before: \" + `undoInfo -q -un` + \"\\n\")\n"
                               "move 200 200\nmove 201 200\n"
                               "png after.png\n"
                               "idle\n"
                               "mel print (\"undo after: \" + `undoInfo -q -un` + \"\\n\")\n"
                               "mel print (\"set kept: \" + `objExists modelPanel1ViewSelectedSet` + \"\\n\")\n";
    const ProgramRun run = play(work, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(printed(run.out, "set kept: "), "1") << run.out;
    EXPECT_EQ(printed(run.out, "undo after: "), printed(run.out, "undo before: ")) << run.out;
    Picture picture;
    ASSERT_TRUE(readPng(work.path() + "/after.png", picture)) << run.out;
    EXPECT_GT(highlightPixelsAround(picture, 200, 200, 8), 20);
}

}  // namespace
