// The syntaxes the plug-in registers at start-up: every flag of zemCtx with its argument types,
// zemOpt's flags and arguments, and vlPolySplit's repeatable point flags.
#include <gtest/gtest.h>

#include "frameTestSupport.h"

#include <mayasim/host.h>

namespace {

// Loads the whole plug-in for each test, so the syntaxes are tried through MEL as they were
// registered, not by calling the syntax code directly. A failed load ends SetUp with a fatal
// failure, and GoogleTest then skips the test body.
class frame_Syntax : public ::testing::Test {
  protected:
    void SetUp() override {
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        // Attached before the load, so output may already hold start-up lines; a test that looks
        // at it must clear it first.
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));
    }
    void TearDown() override { mayasim::stopHost(); }

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output;
};

// One sample argument per letter: l long, d double, s string, b boolean.
std::string sampleArguments(const std::string& types) {
    std::string text;
    // Each argument brings its own leading space, so the result can be appended straight to a
    // flag: "ssd" gives " name name 0.5" and an empty string adds nothing. Any letter other than
    // l, d or s yields true, so a mistyped letter in the table goes through as a boolean.
    for (char t : types) text += t == 'l' ? " 2" : t == 'd' ? " 0.5" : t == 's' ? " name" : " true";
    return text;
}

}  // namespace

TEST_F(frame_Syntax, ZemCtxAcceptsEveryFlagWithItsArguments) {
    struct Flag {
        // types holds one letter per argument in the order the flag takes them, as read by
        // sampleArguments; an empty string means a flag without arguments.
        const char *shortName, *longName, *types;
    };
    const Flag flags[] = {
        {"-hs", "-hasValidSel", ""},
        {"-cap", "-capslock", ""},
        {"-kft", "-keepFacesTogether", "l"},
        {"-sid", "-stickyIsDown", ""},
        {"-ls", "-lockSelected", ""},
        {"-sl", "-selectLocked", ""},
        {"-ua", "-unlockAll", ""},
        {"-gfb", "-isGoodForBridge", ""},
        {"-gbe", "-isGoodForBevel", ""},
        {"-gfe", "-isGoodForExtrude", ""},
        {"-ctm", "-contextTweakMode", ""},
        {"-hps", "-hasPolySelection", ""},
        {"-bct", "-bridgeCurveType", "l"},
        {"-sh", "-selectHilite", ""},
        {"-rsy", "-rebuildSymmetry", ""},
        {"-pn", "-polynames", ""},
        {"-apm", "-appendMesh", "s"},
        {"-crm", "-curRefMesh", "s"},
        {"-lsn", "-lastSewNode", "s"},
        {"-urm", "-useRefMesh", "b"},
        {"-csm", "-curSlideMesh", "s"},
        {"-ssc", "-skipSelTypeCB", "b"},
        {"-cnt", "-selCount", "s"},
        {"-mcm", "-multiCompMode", "l"},
        {"-mp", "-manipPos", "ddd"},
        {"-mpx", "-manipPosX", "d"},
        {"-mpy", "-manipPosY", "d"},
        {"-mpz", "-manipPosZ", "d"},
        {"-mo", "-manipOrientation", "ddd"},
        {"-mox", "-manipOrientationX", "d"},
        {"-moy", "-manipOrientationY", "d"},
        {"-moz", "-manipOrientationZ", "d"},
        {"-msx", "-manipScaleX", "d"},
        {"-msy", "-manipScaleY", "d"},
        {"-msz", "-manipScaleZ", "d"},
        {"-rc", "-resetCustom", "s"},
        {"-res", "-restoreSelection", "s"},
        {"-evr", "-extrudeVert", "dd"},
        {"-evd", "-extrudeVertDivisions", "l"},
        {"-epl", "-extrudePoly", "d"},
        {"-bed", "-bevelEdge", "d"},
        {"-qcd", "-quadDrawClearDots", ""},
        {"-qsr", "-quadDrawShrinkWrap", ""},
        {"-qap", "-quadDrawAddPoint", "ddd"},
        {"-pmv", "-prevManipVal", "d"},
        {"-mv", "-manipVal", "ssd"},
        {"-gmv", "-getManipVal", "ss"},
        {"-hm", "-hideManip", "b"},
        {"-swp", "-shrinkWrap", ""},
        {"-sm", "-connectMode", ""},
        {"-cam", "-cancelManip", ""},
        {"-rm", "-resetManip", ""},
        {"-cdc", "-canDoConnect", ""},
        {"-str", "-straighten", ""},
        {"-hsy", "-hiliteSymmetrize", ""},
        {"-sym", "-symmetrize", ""},
        {"-dsm", "-desymmetrize", ""},
        {"-ses", "-selSym", ""},
        {"-upm", "-updateManips", ""},
        {"-nci", "-numConnItems", ""},
        {"-cis", "-connItemSel", "l"},
        {"-gsc", "-getSplitCmd", ""},
        {"-ctp", "-cameraToPoly", ""},
        {"-deb", "-debugString", ""},
        {"-bug", "-bugReport", ""},
    };
    // Catches a row lost or added by accident; a deliberate change to the flags must change this
    // number too.
    ASSERT_EQ(std::size(flags), 65u);
    for (const Flag& flag : flags) {
        for (const char* name : {flag.shortName, flag.longName}) {
            // The row for -mv, for example, gives "zemCtx -e -mv name name 0.5", and then the same
            // with -manipVal.
            std::string mel = std::string("zemCtx -e ") + name + sampleArguments(flag.types);
            // Cleared for each command, so the last line examined below cannot be left over from
            // an earlier one.
            output.clear();
            // The manipulator edits parse and then refuse: the tool is not active.
            const bool ran = mayasim::executeUserCommand(mel);
            // The test for an empty output must come first, since back() on an empty vector is
            // undefined. Only this one message counts as a refusal, so a syntax error still fails
            // the test.
            const bool refused = !output.empty() && output.back().rfind("// Error: Invalid selection for ", 0) == 0;
            EXPECT_TRUE(ran || refused) << mel;
        }
        // A flag that takes arguments must fail when it stands alone; this shows that the
        // registered syntax really demands them. Flags without arguments have nothing to leave
        // out.
        if (flag.types[0] != '\0') {
            std::string missing = std::string("zemCtx -e ") + flag.shortName;
            EXPECT_FALSE(mayasim::executeUserCommand(missing)) << missing;
        }
    }
    // Both flags take three numbers in edit mode but stand bare in a query, and two of them fit in
    // one call.
    EXPECT_TRUE(mayasim::executeUserCommand("zemCtx -q -mp -mo"));
    // The flag takes a long, so a word in its place must be turned down.
    EXPECT_FALSE(mayasim::executeUserCommand("zemCtx -e -kft many"));
    EXPECT_FALSE(mayasim::executeUserCommand("zemCtx -noSuchFlag"));
}

TEST_F(frame_Syntax, ZemOptTakesItsFourFlagsAndUpToTenArguments) {
    // The flags come in short and long form, with and without an option name. The last row carries
    // exactly ten arguments, from manipType to j, the upper end of the allowed range.
    for (const char* mel :
         {"zemOpt -q manipType", "zemOpt -e manipType move", "zemOpt -e -s softSelFalloff 2.5",
          "zemOpt -e connectColor 1 0 0 1", "zemOpt -t useSoftSel", "zemOpt -toggle useSoftSel", "zemOpt -s",
          "zemOpt -save", "zemOpt -r", "zemOpt -revert", "zemOpt -d manipType", "zemOpt -default",
          "zemOpt -e manipType move c d e f g h i j"})
        EXPECT_TRUE(mayasim::executeUserCommand(mel)) << mel;
    EXPECT_FALSE(mayasim::executeUserCommand("zemOpt -x manipType"));
}

TEST_F(frame_Syntax, VlPolySplitRepeatsItsPointFlags) {
    // The points must split the mesh: a square, across it through two points inside it.
    ASSERT_TRUE(mayasim::executeUserCommand("polyPlane -sx 1 -sy 1 -n mesh1"));
    // Both point flags appear twice, -ep with two numbers each time and -fp with four, mixed in
    // the order in which the cut crosses the face: edge, two inner points, edge.
    EXPECT_TRUE(mayasim::executeUserCommand(
        "vlPolySplit -sma 30 -ep 1 0.5 -fp 0 -0.1 0 0.1 -fp 0 0.1 0 -0.1 -ep 2 0.25 mesh1"));
    // Here -ep has only one of its two numbers: mesh1 stands where the second should be, so the
    // command must fail.
    EXPECT_FALSE(mayasim::executeUserCommand("vlPolySplit -ep 12 mesh1"));
}
