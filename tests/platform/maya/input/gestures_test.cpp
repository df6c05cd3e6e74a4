// Mouse gestures as a user makes them: what the hooks see and what reaches the current tool.
#include "input_test_support.h"

#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <cmath>
#include <limits>

namespace {

using inputtest::hookLog;
using inputtest::InputTest;
using Strings = std::vector<std::string>;

class mayahost_input : public InputTest {};

TEST_F(mayahost_input, TheToolGetsPositionsButtonsAndModifiersAndItsFailuresPrintNothing) {
    answer = MS::kFailure;
    play("view persp 400 300\n"
         "press 100 50 left shift\n"
         "drag 120 60\n"
         "drag 130 70\n"
         "release 130 70\n"
         "press 10 20 middle ctrl\n"
         "move 15 25\n"
         "release 15 25\n"
         "press 0 299 left shift ctrl\n"
         "release 399 0\n");
    EXPECT_EQ(events, (Strings{"press 100 50 left shift", "drag 120 60 left shift", "drag 130 70 left shift",
                               "release 130 70 left shift", "press 10 20 middle ctrl", "drag 15 25 middle ctrl",
                               "release 15 25 middle ctrl", "press 0 299 left shift ctrl",
                               "release 399 0 left shift ctrl"}));
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("> ", 0), 0u) << line;
    // The modifiers of a press are let go with its button.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

struct GestureCase {
    const char* name;
    const char* script;
    Strings tool;   // what reaches the tool
    Strings hooks;  // button messages the hooks see
    UINT swallow = 0;
};

class mayahost_input_gestures : public InputTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(mayahost_input_gestures, ReachTheHooksAndTheToolAsInMaya) {
    inputtest::swallowedMessage() = GetParam().swallow;
    play(std::string("view persp 400 300\n") + GetParam().script);
    EXPECT_EQ(events, GetParam().tool);
    EXPECT_EQ(hookLog(), GetParam().hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, mayahost_input_gestures,
    ::testing::Values(
        GestureCase{"AltNavigationIsMayas", "press 100 100 left alt\ndrag 150 120\nrelease 150 120\n"
                                            "press 100 100 middle alt\nrelease 120 100\n",
                    {}, {"ldown", "lup", "mdown", "mup"}},
        GestureCase{"RightPressStopsAtTheHooks", "press 100 100 right\ndrag 110 100\nrelease 110 100\n", {},
                    {"rdown", "rup"}},
        GestureCase{"SecondButtonDuringADragOnlyReachesTheHooks",
                    "press 100 100 left\npress 100 100 middle\ndrag 110 100\nrelease 110 100 middle\n"
                    "release 110 100\n",
                    {"press 100 100 left", "drag 110 100 left", "release 110 100 left"},
                    {"ldown", "mdown", "mup", "lup"}},
        GestureCase{"DoubleClick", "press 50 50 left\nrelease 50 50\npress 51 50 left\nrelease 51 50\n",
                    {"press 50 50 left", "release 50 50 left", "double 51 50 left", "release 51 50 left"},
                    {"ldown", "lup", "ldouble", "lup"}},
        GestureCase{"TwoClicksHalfASecondApart",
                    "press 50 50 left\nrelease 50 50\nwait 500\npress 50 50 left\nrelease 50 50\n",
                    {"press 50 50 left", "release 50 50 left", "press 50 50 left", "release 50 50 left"},
                    {"ldown", "lup", "ldown", "lup"}},
        GestureCase{"TwoClicksTooFarApart", "press 50 50 left\nrelease 50 50\npress 53 50 left\nrelease 53 50\n",
                    {"press 50 50 left", "release 50 50 left", "press 53 50 left", "release 53 50 left"},
                    {"ldown", "lup", "ldown", "lup"}},
        GestureCase{"ThreeClicksAreADoubleAndASingle",
                    "press 50 50 left\nrelease 50 50\npress 50 50 left\nrelease 50 50\npress 50 50 left\n"
                    "release 50 50\n",
                    {"press 50 50 left", "release 50 50 left", "double 50 50 left", "release 50 50 left",
                     "press 50 50 left", "release 50 50 left"},
                    {"ldown", "lup", "ldouble", "lup", "ldown", "lup"}},
        GestureCase{"AHookSwallowsThePress", "press 50 50 left\ndrag 60 60\nrelease 60 60\n", {},
                    {"ldown", "lup"}, WM_LBUTTONDOWN}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(mayahost_input, AltLeftDragTumblesThePerspectiveCamera) {
    MSelectionList list;
    list.add("perspShape");
    MDagPath path;
    list.getDagPath(0, path);
    MFnCamera camera(path);
    MVector before = camera.viewDirection(MSpace::kWorld);
    MPoint centreBefore = camera.centerOfInterestPoint(MSpace::kWorld);
    play("view persp 400 300\npress 200 150 left alt\ndrag 260 170\nrelease 260 170\n");
    MVector after = camera.viewDirection(MSpace::kWorld);
    EXPECT_GT((after - before).length(), 0.1);
    // Tumbling turns about the centre of interest, which stays where it was.
    EXPECT_TRUE(camera.centerOfInterestPoint(MSpace::kWorld).isEquivalent(centreBefore, 1e-6));
    EXPECT_TRUE(events.empty());
}

// Alt + right-button dollies, twice past the view's corner each way: the camera's distance (or the
// orthographic width) stays a finite number within the dolly's limits, and FrameSelected brings the
// camera onto the selection from there, also from a position that is not finite.
struct DollyCase {
    const char* view;
    const char* shape;
    bool ortho;
};

class mayahost_input_dolly : public InputTest, public ::testing::WithParamInterface<DollyCase> {};

TEST_P(mayahost_input_dolly, KeepsTheCameraFiniteAndFrameSelectedBringsItBack) {
    const DollyCase& c = GetParam();
    MSelectionList list;
    list.add(c.shape);
    MDagPath path;
    list.getDagPath(0, path);
    MFnCamera camera(path);
    auto size = [&] { return c.ortho ? camera.orthoWidth() : camera.centerOfInterest(); };
    auto eyeFinite = [&] {
        const MPoint eye = camera.eyePoint(MSpace::kWorld);
        return std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z);
    };
    const std::string view = std::string("view ") + c.view + " 400 300\n";
    const std::string out = "press 200 150 right alt\ndrag -32768 -32768\nrelease -32768 -32768\n";
    const std::string in = "press 200 150 right alt\ndrag 32767 32767\nrelease 32767 32767\n";
    play(view + out + out);
    EXPECT_TRUE(std::isfinite(size()));
    EXPECT_GE(size(), 1e7);
    EXPECT_TRUE(eyeFinite());
    play(view + in + in);
    EXPECT_GT(size(), 0);
    EXPECT_LE(size(), 1e-2);
    EXPECT_TRUE(eyeFinite());

    eval("polyCube -w 2 -h 2 -d 2; move 3 4 5 pCube1");  // FrameSelected animates (Maya's default)
    play(view + out + out);
    if (!c.ortho) {  // a position set by hand
        MFnDagNode transform(path.transform());
        transform.findPlug("translateX").setValue(std::numeric_limits<double>::quiet_NaN());
        transform.findPlug("translateZ").setValue(std::numeric_limits<double>::infinity());
    }
    eval("select -r pCube1; FrameSelected");
    EXPECT_TRUE(eyeFinite());
    EXPECT_TRUE(std::isfinite(size()));
    EXPECT_LT(size(), 20);
    // The cube's centre is where the camera looks.
    const MPoint eye = camera.eyePoint(MSpace::kWorld);
    const MVector toCube = MPoint(3, 4, 5) - eye;
    EXPECT_NEAR((toCube ^ camera.viewDirection(MSpace::kWorld)).length(), 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Views, mayahost_input_dolly,
                         ::testing::Values(DollyCase{"persp", "perspShape", false},
                                           DollyCase{"top", "topShape", true}),
                         [](const ::testing::TestParamInfo<DollyCase>& info) {
                             return std::string(info.param.view);
                         });

// Far input keeps the cameras finite: Frame Selected on points at +-1e300 (their size overflowed to an
// infinite width and a NaN place), and a tumble and a track about a centre of interest set to 1e308 (the
// turn put the camera at infinity). The camera frames as far out as a dolly can take it.
TEST_P(mayahost_input_dolly, FarInputKeepsTheCameraFinite) {
    const DollyCase& c = GetParam();
    MSelectionList list;
    list.add(c.shape);
    MDagPath path;
    list.getDagPath(0, path);
    MFnCamera camera(path);
    auto finite = [&] {
        const MPoint eye = camera.eyePoint(MSpace::kWorld);
        const MVector look = camera.viewDirection(MSpace::kWorld);
        return std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z) &&
               std::isfinite(look.x) && std::isfinite(look.y) && std::isfinite(look.z) &&
               std::isfinite(camera.centerOfInterest()) && std::isfinite(camera.orthoWidth());
    };
    const std::string view = std::string("view ") + c.view + " 400 300\n";
    eval(
        "polyCube -w 2 -h 2 -d 2; move -ws -a -1e300 -1e300 -1e300 pCube1.vtx[0]; "
        "move -ws -a 1e300 1e300 1e300 pCube1.vtx[7]");
    play(view);
    eval("select -r pCube1; FrameSelected");
    EXPECT_TRUE(finite());
    EXPECT_LE(c.ortho ? camera.orthoWidth() : camera.centerOfInterest(), 1e8);

    eval(std::string("setAttr ") + c.shape + ".centerOfInterest 1e308");
    play(view + "press 200 150 left alt\ndrag 260 170\nrelease 260 170\n" +
         "press 200 150 middle alt\ndrag 260 170\nrelease 260 170\n");
    EXPECT_TRUE(finite());
}

// An orthographic width of no size, a negative one or one below the narrowest a view shows is refused,
// as Maya refuses a value below an attribute's minimum; the width stays.
TEST_F(mayahost_input, SetAttrRefusesAnOrthographicWidthBelowTheNarrowest) {
    const double before = std::stod(eval("getAttr topShape.orthographicWidth"));
    for (const char* width : {"0", "-10", "1e-300"}) {
        SCOPED_TRACE(width);
        lines.clear();
        EXPECT_FALSE(mayasim::executeUserCommand(std::string("setAttr topShape.orthographicWidth ") + width));
        EXPECT_TRUE(
            shown(std::string("// Error: setAttr: topShape.orthographicWidth takes values from 0.0001: ") +
                  width + " was not set."));
        EXPECT_EQ(std::stod(eval("getAttr topShape.orthographicWidth")), before);
    }
    EXPECT_TRUE(mayasim::executeUserCommand("setAttr topShape.orthographicWidth 0.5"));
    EXPECT_EQ(eval("getAttr topShape.orthographicWidth"), "0.5");
}

// A hook may replace input: button messages it sends to a view reach the tool as real input does,
// and input it sends with SendInput goes through the hooks once the current message is done.
LRESULT CALLBACK replacingHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
    if (wParam == WM_MBUTTONDOWN) {
        hookLog().push_back("replaced");
        POINT client = info->pt;
        ScreenToClient(info->hwnd, &client);
        SendMessageA(info->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        INPUT up = {};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &up, sizeof up);
        hookLog().push_back("sent");
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(mayahost_input, InputAHookSendsReachesTheTool) {
    HHOOK replacing = SetWindowsHookExA(WH_MOUSE, replacingHook, nullptr, GetCurrentThreadId());
    play("view persp 400 300\npress 40 30 middle\nrelease 40 30\n");
    UnhookWindowsHookEx(replacing);
    // The sent press arrives during the hook; the SendInput release only after it, through the hooks.
    EXPECT_EQ(hookLog(), (Strings{"replaced", "sent", "lup", "mup"}));
    EXPECT_EQ(events, (Strings{"press 40 30 left", "release 40 30 left"}));
}

}  // namespace
