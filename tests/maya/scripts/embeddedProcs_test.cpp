// The embedded MEL procedures: the text defines exactly its fourteen procedures, and the ones whose
// decisions can be followed through recorded Maya commands act as users expect.
#include <gtest/gtest.h>

#include "fakeMaya.h"

#include "scripts/embeddedMelProcs.h"

#include <maya/MGlobal.h>
#include <mayasim/host.h>

#include <algorithm>
#include <re2/re2.h>
#include "../support/hostWithoutDisplay.h"

namespace {

// Runs the embedded MEL text in a simulated Maya host and judges the procedures by the Maya
// commands they issue. SetUp starts the host and executes the text. A test then gives fake answers
// to the commands a procedure will call, invokes it through run, and compares the recorded calls,
// the return value or the printed lines with what is expected. Fakes stay defined between runs, so
// tests that loop over cases redefine the answers or change the locals they read, and clear the
// recorded calls before each case.
class scripts_Embedded : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::startHostWithoutDisplay(
            [this](const std::string& line) { output.push_back(line); }));
        // The two flags switch off echoing and undo. If the text fails to execute, this fatal
        // failure keeps the test body from running against undefined procedures.
        ASSERT_TRUE(MGlobal::executeCommand(gEmbeddedMelProcs, false, false));
    }
    void TearDown() override {
        // The output callback captures this, so it has to go before the fixture does. Dropping it
        // ahead of stopHost also keeps anything printed during shutdown out of it.
        mayasim::setOutput({});
        mayasim::stopHost();
    }

    // Gives back whether the command succeeded. The result pointer stays null in tests that look
    // only at recorded calls.
    bool run(const std::string& mel, mel::Value* result = nullptr) {
        return mayasim::executeUserCommand(mel, result);
    }

    // A model panel with focus that looks through `camera`, among the given cameras; `ls` answers
    // the given selection and highlight.
    void modelPanel(const std::string& camera, std::vector<std::string> cameras) {
        // A table picks its answer by the arguments joined with spaces: -wf yields modelPanel4,
        // and asking the type of that panel yields modelPanel.
        maya.define("getPanel",
                    FakeMaya::table({{"-wf", mel::Value::ofString("modelPanel4")},
                                     {"-typeOf modelPanel4", mel::Value::ofString("modelPanel")}}));
        // The handlers run long after modelPanel has returned, so the camera list and the name are
        // captured by value.
        maya.define("listCameras", [cameras](const auto&) { return strings(cameras); });
        maya.define("modelPanel", [camera](const auto&) { return mel::Value::ofString(camera); });
        // These commands need no answer; they are defined so that calls to them are recorded.
        for (const char* command : {"lookThroughModelPanel", "select", "hilite", "hide", "viewSet"})
            maya.define(command);
    }

    // The same selection is answered for -sl and -selection, while -sl -o has a list of its own.
    // Procedures that work on whole objects read the latter, so their tests pass the objects as
    // the third argument and may leave the first empty. Calling this again replaces the earlier
    // answers.
    void selection(std::vector<std::string> selected, std::vector<std::string> hilited,
                   std::vector<std::string> selectedObjects = {}) {
        maya.define("ls", FakeMaya::table({{"-sl", strings(selected)},
                                           {"-selection", strings(selected)},
                                           {"-sl -o", strings(selectedObjects)},
                                           {"-hilite", strings(hilited)}}));
    }

    FakeMaya maya;
    // Lines printed by the host, in order. Tests that check warnings empty it before each run,
    // because it otherwise keeps growing through the whole test.
    std::vector<std::string> output;
};

}  // namespace

TEST_F(scripts_Embedded, DefinesExactlyTheFourteenProceduresWithTheirSignatures) {
    const std::vector<std::string> expected = {
        "vL_viewChange(string $cameraName, string $viewSetArg)",
        "vL_XRayObjTgl()",
        "vL_loadRecentFile(int $fileOffset)",
        "vL_tglBackfaceCull()",
        "vL_tglEdgesOnly()",
        "vL_tglObjHide()",
        "vL_tglObjTemplate()",
        "vL_tglLockSel()",
        "vL_selAll()",
        "vL_tglSmoothWire()",
        "vL_tglDefaultLighting()",
        "vL_tglTextures()",
        "int VL_isWindowVis(string $window)",
        "int VL_toggleWindow(string $window, string $windowCmd)",
    };
    const std::string text = gEmbeddedMelProcs.asChar();
    std::vector<std::string> declared;
    // Searched from each position in the whole text, so that ^ is the text's start only.
    const RE2 declaration(R"((^|\n)\s*(global\s+)?proc\s+([^\n{]*\)))");
    // Group 0 is the whole match, 1 the line start, 2 the optional global keyword and 3 the
    // signature from the return type, if there is one, to the closing parenthesis.
    re2::StringPiece found[4];
    // The next search starts right after the closing parenthesis of the last match. The newline
    // before the following declaration is therefore still unread, and the pattern needs it to
    // recognise a line start.
    for (size_t at = 0; declaration.Match(text, at, text.size(), RE2::UNANCHORED, found, 4);
         at = found[0].data() + found[0].size() - text.data()) {
        EXPECT_FALSE(found[2].empty()) << "a local procedure: " << found[3];
        declared.emplace_back(found[3].data(), found[3].size());
    }
    // Comparing whole vectors also pins the order of the declarations and catches a duplicate or
    // an additional one.
    EXPECT_EQ(declared, expected);
    for (const std::string& signature : expected) {
        // Cuts the bare name out of the signature. "int VL_isWindowVis(string $window)" becomes
        // "int VL_isWindowVis", and the part after the last space is the name. For "vL_selAll()"
        // there is no space: rfind gives npos, npos + 1 wraps to 0, and the whole string is kept.
        std::string name = signature.substr(0, signature.find('('));
        name = name.substr(name.rfind(' ') + 1);
        EXPECT_TRUE(mayasim::interpreter().hasProcedure(name)) << name;
    }
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // vector.
    EXPECT_TRUE(output.empty()) << output.front();
}

TEST_F(scripts_Embedded, LoadRecentFileCountsFromTheNewest) {
    // Each -sva appends, so a.mb is the oldest entry and d.ma the newest. The type list below is
    // filled in the same order because a file and its type are matched by position.
    ASSERT_TRUE(
        run("optionVar -sva RecentFilesList \"a.mb\" -sva RecentFilesList \"b.mb\" "
            "-sva RecentFilesList \"c.ma\" -sva RecentFilesList \"d.ma\""));
    ASSERT_TRUE(
        run("optionVar -sva RecentFilesTypeList \"mayaBinary\" -sva RecentFilesTypeList \"mayaBinary\" "
            "-sva RecentFilesTypeList \"mayaAscii\" -sva RecentFilesTypeList \"mayaAscii\""));
    maya.define("pv_performAction");
    struct Case {
        // Counted from 1 at the newest entry. With four files, 1 is d.ma and 4 is a.mb; 0 and 5
        // fall outside the list on either side and must open nothing.
        int offset;
        const char* opened;  // "" when nothing opens
    };
    const Case cases[] = {
        {1, "pv_performAction d.ma mayaAscii"}, {4, "pv_performAction a.mb mayaBinary"}, {5, ""}, {0, ""}};
    for (const Case& c : cases) {
        maya.clear();
        ASSERT_TRUE(run("vL_loadRecentFile " + std::to_string(c.offset)));
        std::vector<std::string> expected;
        if (*c.opened) expected.push_back(c.opened);
        EXPECT_EQ(maya.calls(), expected) << "offset " << c.offset;
    }
    // Without openRecentFile the procedure goes through pv_performAction and also sets this
    // global, which the recorded calls don't show.
    EXPECT_EQ(mayasim::interpreter().global("$gv_operationMode")->asString(), "Open");

    // Maya's own procedure is preferred where it exists.
    maya.define("openRecentFile");
    // openRecentFile is defined only now so that the cases above ran without it. The comparison
    // below covers all recorded calls, so it also proves that pv_performAction is no longer used.
    maya.clear();
    ASSERT_TRUE(run("vL_loadRecentFile 2"));
    EXPECT_EQ(maya.calls(), std::vector<std::string>{"openRecentFile c.ma mayaAscii"});
}

TEST_F(scripts_Embedded, ObjectHideShowsOrHidesTheSelectedAndHighlighted) {
    maya.define("showHidden");
    maya.define("hide");
    // Only pSphere1 is hidden. One hidden object among those listed is enough to show them all,
    // while pCube1 and pCone1, both visible, are hidden together.
    maya.define("getAttr", FakeMaya::table({{"pCube1.visibility", mel::Value::ofInt(1)},
                                            {"pSphere1.visibility", mel::Value::ofInt(0)},
                                            {"pCone1.visibility", mel::Value::ofInt(1)}}));
    struct Case {
        std::vector<std::string> selected, hilited;
        const char* expected;
    };
    const Case cases[] = {{{}, {}, "showHidden -all"},
                          {{"pCube1"}, {"pCone1"}, "hide pCube1 pCone1"},
                          {{"pCube1"}, {"pSphere1"}, "showHidden pCube1 pSphere1"}};
    for (const Case& c : cases) {
        selection({}, c.hilited, c.selected);
        maya.clear();
        ASSERT_TRUE(run("vL_tglObjHide"));
        // The first word of the expected call picks the command to look at, "hide" from "hide
        // pCube1 pCone1", which leaves the queries out of the comparison.
        auto calls = maya.callsOf(std::string(c.expected).substr(0, std::string(c.expected).find(' ')));
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
    }
}

TEST_F(scripts_Embedded, ToggleWindowIconifiesAVisibleWindowAndOpensAHiddenOne) {
    // The state of the pretend window, shared by reference with both handlers, so the second
    // toggle sees what the first one did.
    bool visible = true, iconified = false;
    maya.define("window", [&](const std::vector<std::string>& args) {
        if (args[0] == "-exists") return mel::Value::ofInt(1);
        if (args[0] == "-q") return mel::Value::ofInt(args[1] == "-visible" ? visible : iconified);
        // Any -iconify edit counts as iconifying, whatever its value; the exact arguments are
        // checked below. Other edits, such as the move of the corner, change no state here.
        if (args[1] == "-iconify") iconified = true;
        return mel::Value();
    });
    // Stands for the command that opens the window, and brings it back from the iconified state.
    maya.define("OutlinerWindow", [&](const auto&) {
        iconified = false;
        return mel::Value();
    });
    mel::Value result;
    ASSERT_TRUE(run("VL_toggleWindow \"outlinerPanel1Window\" \"OutlinerWindow\"", &result));
    EXPECT_EQ(result.asInt(), 0);
    EXPECT_EQ(maya.callsOf("window -e"),
              (std::vector<std::string>{"window -e -iconify true outlinerPanel1Window",
                                        "window -e -topLeftCorner 7500 7500 outlinerPanel1Window"}));
    EXPECT_TRUE(maya.callsOf("OutlinerWindow").empty());

    // The visible flag is still true, so it is the iconified state left by the first call that
    // makes this one run the window command and return 1.
    ASSERT_TRUE(run("VL_toggleWindow \"outlinerPanel1Window\" \"OutlinerWindow\"", &result));
    EXPECT_EQ(result.asInt(), 1);
    EXPECT_EQ(maya.callsOf("OutlinerWindow").size(), 1u);
    EXPECT_FALSE(iconified);
}

TEST_F(scripts_Embedded, ViewChangeCreatesAMissingCameraAndKeepsTheSelection) {
    modelPanel("persp", {"persp", "top", "front", "side"});
    selection({"pCube1.f[2]"}, {"pCube1"});
    // Answers with the transform and the shape. The steps that follow use the first name, camera1,
    // until rename answers back.
    maya.define("camera", [](const auto&) { return strings({"camera1", "cameraShape1"}); });
    maya.define("rename", [](const auto&) { return mel::Value::ofString("back"); });
    ASSERT_TRUE(run("vL_viewChange(\"back\", \"-b\")"));
    // The view argument -b appears twice: in the home command stored on the camera and in the
    // viewSet applied at once. Selecting the new camera displaces the user's selection, so the
    // last three calls clear it and restore first the components, then the highlight.
    const std::vector<std::string> expected = {"camera -n back -hc viewSet -b %camera",
                                               "hide camera1",
                                               "viewSet -b camera1",
                                               "select -r camera1",
                                               "rename camera1 back",
                                               "lookThroughModelPanel back modelPanel4",
                                               "select -cl",
                                               "select -r pCube1.f[2]",
                                               "hilite -r pCube1"};
    std::vector<std::string> acted;
    // A call is dropped when it starts with the name of a query, since rfind from position 0
    // matches only at the start. What remains is the sequence of actions, whose order matters.
    for (const std::string& call : maya.calls())
        if (call.rfind("ls ", 0) != 0 && call.rfind("getPanel", 0) != 0 &&
            call.rfind("listCameras", 0) != 0 && call.rfind("modelPanel ", 0) != 0)
            acted.push_back(call);
    EXPECT_EQ(acted, expected);
}

TEST_F(scripts_Embedded, ViewChangeCyclesThroughCamerasOfTheSameName) {
    struct Case {
        const char* current;
        const char* call;
        const char* lookedThrough;  // "" for none
    };
    // With top and top1 in the scene, asking for top moves from top to top1 and from top1 back to
    // top. The only front camera has nowhere to go, so nothing is called, and from an unrelated
    // camera the plain name is chosen.
    const Case cases[] = {{"top", "vL_viewChange(\"top\", \"\")", "top1"},
                          {"top1", "vL_viewChange(\"top\", \"\")", "top"},
                          {"front", "vL_viewChange(\"front\", \"\")", ""},
                          {"persp", "vL_viewChange(\"top\", \"\")", "top"}};
    for (const Case& c : cases) {
        modelPanel(c.current, {"persp", "top", "front", "side", "top1"});
        selection({}, {});
        maya.clear();
        ASSERT_TRUE(run(c.call));
        std::vector<std::string> expected;
        if (*c.lookedThrough)
            expected.push_back(std::string("lookThroughModelPanel ") + c.lookedThrough + " modelPanel4");
        EXPECT_EQ(maya.callsOf("lookThroughModelPanel"), expected) << c.current;
    }
}

TEST_F(scripts_Embedded, SelectAllInvertsHighlightedComponentsOrSelectsOrInvertsObjects) {
    for (const char* command : {"select", "InvertSelection"}) maya.define(command);
    // Component mode is on and object mode off, with faces enabled, so faces are what can be
    // inverted on a highlighted object.
    maya.define("selectMode",
                FakeMaya::table({{"-q -co", mel::Value::ofInt(1)}, {"-q -o", mel::Value::ofInt(0)}}));
    maya.define("selectType", FakeMaya::table({{"-q -facet", mel::Value::ofInt(1)},
                                               {"-q -polymeshFace", mel::Value::ofInt(1)}}));
    // Only the faces of pCube1 exist, which is what separates the first case from the second.
    maya.define("objExists", FakeMaya::table({{"pCube1.f[*]", mel::Value::ofInt(1)}}));
    struct Case {
        std::vector<std::string> selected, hilited;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"pCube1.f[0]", "pCube1.f[1]"},
         {"pCube1"},
         {"select -replace pCube1.f[*]", "select -deselect pCube1.f[0] pCube1.f[1]"}},
        // Highlighted, but no enabled component type exists on it: the selection stays.
        {{"pCube1.f[0]"}, {"pSphere1"}, {}},
        {{}, {}, {"select -allDagObjects -visible"}},
        {{"pCube1"}, {}, {"InvertSelection"}},
    };
    for (const Case& c : cases) {
        selection(c.selected, c.hilited);
        maya.clear();
        ASSERT_TRUE(run("vL_selAll"));
        // The InvertSelection calls are appended after the select calls, so their relative order
        // is lost. That is harmless while no case expects both.
        std::vector<std::string> acted = maya.callsOf("select");
        for (const std::string& call : maya.callsOf("InvertSelection")) acted.push_back(call);
        EXPECT_EQ(acted, c.expected);
    }
}

// The object-list toggles switch a display setting off when any listed surface shows it and on
// otherwise. In this scene pSphere1 shows every setting and pCube1 none; curve1 is not a surface.
TEST_F(scripts_Embedded, ObjectTogglesTurnOffWhenAnyShowsTheSettingElseOn) {
    std::vector<std::string> listed;
    // Reads the list at the time of the call, so each case has to fill it before it runs its
    // procedure.
    auto anyOn = [&] { return std::find(listed.begin(), listed.end(), "pSphere1") != listed.end(); };
    maya.define("listRelatives", FakeMaya::table({{"-shapes pCube1", strings({"pCubeShape1"})},
                                                  {"-shapes pSphere1", strings({"pSphereShape1"})},
                                                  {"-shapes curve1", strings({"curveShape1"})}}));
    maya.define("nodeType", FakeMaya::table({{"pCubeShape1", mel::Value::ofString("mesh")},
                                             {"pSphereShape1", mel::Value::ofString("mesh")},
                                             {"curveShape1", mel::Value::ofString("nurbsCurve")}}));
    // Answers 1 for pSphere1 when it is the third and last argument. X-ray is asked per object
    // here, unlike polyOptions below.
    maya.define("displaySurface", [](const std::vector<std::string>& args) {
        return mel::Value::ofIntArray({args.size() == 3 && args[2] == "pSphere1"});
    });
    // The recorded polyOptions calls name no object, so the answer has to come from the list of
    // the current case.
    maya.define("polyOptions", [&](const auto&) { return mel::Value::ofIntArray({anyOn()}); });
    maya.define("getAttr", FakeMaya::table({{"pCube1.template", mel::Value::ofInt(0)},
                                            {"pSphere1.template", mel::Value::ofInt(1)}}));
    for (const char* command : {"setAttr", "displayPref"}) maya.define(command);

    struct Case {
        const char* proc;
        std::vector<std::string> selected, hilited;
        // A prefix of the calls to compare. "displaySurface -xRay" and "polyOptions -dt" single
        // out the edits, whereas plain "polyOptions" keeps the query too, which shows whether the
        // meshes were asked at all.
        const char* acting;  // the calls that change the display
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"vL_XRayObjTgl", {"pCube1"}, {}, "displaySurface -xRay", {"displaySurface -xRay 1 pCube1"}},
        {"vL_XRayObjTgl",
         {"pCube1"},
         {"pSphere1"},
         "displaySurface -xRay",
         {"displaySurface -xRay 0 pCube1 pSphere1"}},
        {"vL_XRayObjTgl", {"curve1"}, {}, "displaySurface -xRay", {}},
        {"vL_tglBackfaceCull",
         {"pCube1"},
         {},
         "polyOptions",
         {"polyOptions -q -fullBack", "polyOptions -fb"}},
        {"vL_tglBackfaceCull",
         {"pCube1", "pSphere1"},
         {},
         "polyOptions",
         {"polyOptions -q -fullBack", "polyOptions -bc"}},
        // Only meshes are asked; with none the culling is switched on.
        {"vL_tglBackfaceCull", {"curve1"}, {}, "polyOptions", {"polyOptions -fb"}},
        {"vL_tglEdgesOnly", {"pCube1"}, {}, "polyOptions -dt", {"polyOptions -dt 1"}},
        {"vL_tglEdgesOnly", {}, {"pSphere1"}, "polyOptions -dt", {"polyOptions -dt 0"}},
        {"vL_tglObjTemplate", {"pCube1"}, {}, "setAttr", {"setAttr pCube1.template 1"}},
        {"vL_tglObjTemplate",
         {"pCube1"},
         {"pSphere1"},
         "setAttr",
         {"setAttr pCube1.template 0", "setAttr pSphere1.template 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc);
        listed = c.selected;
        listed.insert(listed.end(), c.hilited.begin(), c.hilited.end());
        selection({}, c.hilited, c.selected);
        maya.clear();
        output.clear();
        ASSERT_TRUE(run(c.proc));
        EXPECT_EQ(maya.callsOf(c.acting), c.expected);
        EXPECT_TRUE(output.empty()) << output.front();
    }

    // With nothing selected or highlighted each warns and changes nothing.
    for (const char* proc : {"vL_XRayObjTgl", "vL_tglBackfaceCull", "vL_tglEdgesOnly", "vL_tglObjTemplate"}) {
        SCOPED_TRACE(proc);
        selection({}, {}, {});
        // Cleared at the top of each pass, so after the loop the record still holds the calls of
        // vL_tglObjTemplate, the last one, for the displayPref check below.
        maya.clear();
        output.clear();
        ASSERT_TRUE(run(proc));
        EXPECT_EQ(output, std::vector<std::string>{"// Warning: select at least 1 object"});
        EXPECT_TRUE(maya.callsOf("displaySurface -xRay").empty());
        EXPECT_TRUE(maya.callsOf("polyOptions").empty());
        EXPECT_TRUE(maya.callsOf("setAttr").empty());
    }
    // Shaded templates are switched on even then.
    EXPECT_EQ(maya.callsOf("displayPref"), std::vector<std::string>{"displayPref -shadeTemplates true"});
}

// The panel toggles act on the model panel they pick and flip its setting.
TEST_F(scripts_Embedded, PanelTogglesFlipTheSettingOfTheirPanel) {
    std::string underPointer, appearance, lighting;
    int textures = 0;
    // An empty name means no panel under the pointer, and the procedures then fall back to
    // modelPanel4, which has focus. Panel types follow from the name, so outlinerPanel1 is a
    // scriptedPanel; a pointer over it leads to no edit rather than to that fallback.
    maya.define("getPanel", [&](const std::vector<std::string>& args) {
        if (args[0] == "-underPointer") return mel::Value::ofString(underPointer);
        if (args[0] == "-withFocus") return mel::Value::ofString("modelPanel4");
        return mel::Value::ofString(args[1].rfind("modelPanel", 0) == 0 ? "modelPanel" : "scriptedPanel");
    });
    // Edits are recorded but don't change the locals, so what a query answers is set by the case
    // alone. Queries other than appearance and lighting get the texture flag.
    maya.define("modelEditor", [&](const std::vector<std::string>& args) {
        if (args[0] != "-q") return mel::Value();
        if (args[1] == "-displayAppearance") return mel::Value::ofString(appearance);
        if (args[1] == "-dl") return mel::Value::ofString(lighting);
        return mel::Value::ofInt(textures);
    });
    struct Case {
        const char* proc;
        std::string underPointer, appearance, lighting;
        int textures;
        std::vector<std::string> expected;  // the edits of modelEditor
    };
    const Case cases[] = {
        {"vL_tglSmoothWire",
         "modelPanel2",
         "wireframe",
         "",
         0,
         {"modelEditor -edit -displayAppearance smoothShaded modelPanel2"}},
        {"vL_tglSmoothWire",
         "",
         "smoothShaded",
         "",
         0,
         {"modelEditor -edit -displayAppearance wireframe modelPanel4"}},
        {"vL_tglSmoothWire", "", "", "", 0, {}},
        {"vL_tglSmoothWire", "outlinerPanel1", "wireframe", "", 0, {}},
        {"vL_tglDefaultLighting", "", "", "default", 0, {"modelEditor -e -dl all modelPanel4"}},
        {"vL_tglDefaultLighting", "", "", "active", 0, {"modelEditor -e -dl default modelPanel4"}},
        {"vL_tglTextures", "", "", "", 1, {"modelEditor -e -displayTextures off modelPanel4"}},
        {"vL_tglTextures", "", "", "", 0, {"modelEditor -e -displayTextures on modelPanel4"}},
    };
    for (const Case& c : cases) {
        // Several cases share a procedure, so the trace adds the state that tells them apart.
        SCOPED_TRACE(std::string(c.proc) + " " + c.underPointer + " " + c.appearance + c.lighting);
        underPointer = c.underPointer;
        appearance = c.appearance;
        lighting = c.lighting;
        textures = c.textures;
        maya.clear();
        ASSERT_TRUE(run(c.proc));
        std::vector<std::string> edits;
        // The edits are spelled -edit in one procedure and -e in others, so queries are filtered
        // out instead of edits being picked by a prefix.
        for (const std::string& call : maya.callsOf("modelEditor"))
            if (call.rfind("modelEditor -q", 0) != 0) edits.push_back(call);
        EXPECT_EQ(edits, c.expected);
    }
}
