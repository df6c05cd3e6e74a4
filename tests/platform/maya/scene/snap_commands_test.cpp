// Maya's snapping settings in the stand-in: the defaults, edits kept by the host, and bad input.
#include "scene_test_support.h"

namespace {

using scenetest::SceneTest;

// Adds nothing to the fixture but a suite name. The host is started and stopped around each test,
// so the edits made in the first test do not reach the second, which expects the defaults again.
class mayascene_snap : public SceneTest {};

TEST_F(mayascene_snap, StartAtMayasDefaultsAndKeepTheirEdits) {
    const std::pair<const char*, const char*> defaults[] = {
        {"manipRotateContext -q -snap Rotate", "0"}, {"manipRotateContext -q -snapValue Rotate;", "15"},
        {"manipRotateContext -q -sv Rotate", "15"},  {"snapMode -q -point", "0"},
        {"snapMode -q -curve", "0"},                 {"snapMode -q -grid", "0"},
        {"grid -q -spacing", "5"},                   {"grid -q -divisions", "5"},
    };
    // The rotate step is asked for by its long flag with a closing semicolon and by its short
    // flag; both must give 15.
    for (const auto& [query, value] : defaults) EXPECT_EQ(eval(query), value) << query;
    run("manipRotateContext -e -snap 1 -sv 22.5 Rotate");
    run("snapMode -e -grid 1 -point 1");
    run("grid -e -spacing 2 -divisions 0");
    EXPECT_EQ(eval("manipRotateContext -q -snap Rotate"), "1");
    EXPECT_EQ(eval("manipRotateContext -q -snapValue Rotate"), "22.5");
    EXPECT_EQ(eval("snapMode -q -grid"), "1");
    EXPECT_EQ(eval("snapMode -q -point"), "1");
    // The edit above named only grid and point, so curve keeps its default.
    EXPECT_EQ(eval("snapMode -q -curve"), "0");
    EXPECT_EQ(eval("grid -q -spacing"), "2");
    EXPECT_EQ(eval("grid -q -divisions"), "0");  // taken as given
}

TEST_F(mayascene_snap, BadInputFailsAndChangesNothing) {
    for (const char* bad : {"manipRotateContext -q -snap Move", "manipRotateContext -e -snap 1 -sv many Rotate",
                            "snapMode -q", "snapMode -e -sideways 1", "grid -e -spacing"})
        EXPECT_TRUE(fails(bad)) << bad;
    // The second bad line holds a valid -snap 1 ahead of the unreadable -sv value. Snap must still
    // read 0 afterwards, so a command has to check all its flags before it applies the first one.
    EXPECT_EQ(eval("manipRotateContext -q -sv Rotate"), "15");
    EXPECT_EQ(eval("manipRotateContext -q -snap Rotate"), "0");
    EXPECT_EQ(eval("grid -q -spacing"), "5");
}

}  // namespace
