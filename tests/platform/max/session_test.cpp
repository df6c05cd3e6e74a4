// The 3ds Max stand-in: the session's windows and state, action tables, menus, custom buttons, MAXScript
// primitives and the plug-in loader's refusals.
#include <maxscript/maxscript.h>
#include <maxsim/host.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

namespace {

// These tests drive the simulated 3ds Max host through the SDK's own interfaces and check the
// outcome through the maxsim query functions. Each test calls maxsim::startHost() first, which
// ends the previous session and begins a new one, so windows, menus and command modes start from
// their defaults. Menu bar contexts are the exception: they survive a restart. Helper classes and
// a primitive record what the host calls on them, partly in file-level counters that the tests
// compare afterwards.
int calls = 0, lastCount = -1;
// Ignores its arguments and notes only how many came. The script test sets lastCount to -1 before
// each script, so -1 afterwards means the primitive was not called, while 0 means a call without
// arguments.
Value* countingPrimitive(Value**, int count) {
    ++calls;
    lastCount = count;
    return &true_value;
}

// Keeps the ids in the order they were executed, so a test can check both which actions arrived
// and how often.
class Callback : public ActionCallback {
  public:
    BOOL ExecuteAction(int id) override {
        executed.push_back(id);
        return TRUE;
    }
    std::vector<int> executed;
};

// What the end of a session frees, counted.
struct EndCounts {
    // Nothing resets these counters, and the test that reads them expects absolute totals, so
    // counted objects destroyed in another test would shift its numbers.
    int stops = 0, pluginsDeleted = 0, callbacksFreed = 0;
} endCounts;

class CountedCallback : public Callback {
  public:
    ~CountedCallback() override { ++endCounts.callbacksFreed; }
};

class CountedGup : public GUP {
  public:
    ~CountedGup() override { ++endCounts.pluginsDeleted; }
    DWORD Start() override { return GUPRESULT_KEEP; }
    void Stop() override { ++endCounts.stops; }
};

// Create answers a new CountedGup on each call, so starting the same descriptor twice gives two
// separate plug-ins to stop and delete.
class CountedDesc : public ClassDesc {
  public:
    int IsPublic() override { return 1; }
    void* Create(BOOL) override { return new CountedGup; }
    const MCHAR* ClassName() override { return "Counted"; }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(1, 2); }
    const MCHAR* Category() override { return ""; }
};

TEST(maxhost_Session, WindowsAreNamedAndViewportsAnswerTheirProjection) {
    maxsim::startHost();
    const maxsim::Windows& w = maxsim::windows();
    EXPECT_EQ(maxsim::windowName(w.viewports[1]), "viewport:top");
    EXPECT_EQ(maxsim::windowNamed("trackbar"), w.trackBar);
    EXPECT_EQ(GetParent(w.viewports[0]), w.viewPanel);
    Interface* core = GetCOREInterface();
    EXPECT_EQ(core->GetMAXHWnd(), w.main);
    ViewExp* top = core->GetViewport(w.viewports[1]);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetHWnd(), w.viewports[1]);
    EXPECT_FALSE(top->getGW()->isPerspectiveView());
    // The UV view is a window of the host but not a viewport, so the lookup answers null.
    EXPECT_EQ(core->GetViewport(w.uvView), nullptr);
    EXPECT_EQ(core->GetViewport(w.viewports[3])->GetViewType(), VIEW_ISO_USER);
    core->SetActiveViewport(w.viewports[2]);
    EXPECT_EQ(core->GetActiveViewport()->GetHWnd(), w.viewports[2]);

    maxsim::HostConfig camera;
    camera.cameraView = true;
    maxsim::startHost(camera);
    // The windows are asked for again after the restart. Viewport 3, a user view under the default
    // configuration, now looks through a camera.
    EXPECT_NE(core->GetViewport(maxsim::windows().viewports[3])->GetViewCamera(), nullptr);
    EXPECT_EQ(maxsim::windowName(maxsim::windows().viewports[3]), "viewport:camera");
}

TEST(maxhost_Session, CommandModesStackAndAreTraced) {
    maxsim::startHost();
    Interface* core = GetCOREInterface();
    EXPECT_EQ(core->GetCommandStackSize(), 1);
    EXPECT_EQ(core->GetCommandMode()->ID(), CID_OBJMOVE);
    core->PushStdCommandMode(CID_PANVIEW);
    EXPECT_EQ(core->GetCommandMode()->ID(), CID_PANVIEW);
    core->PopCommandMode();
    EXPECT_EQ(maxsim::commandModeStack(), std::vector<int>{CID_OBJMOVE});
    // Each trace line shows the stack after the step, bottom first: pushing 202 onto [1] gives [1
    // 202], and the pop leaves [1]. Reading the mode or the stack size leaves no line.
    EXPECT_EQ(maxsim::trace(),
              (std::vector<std::string>{"  push command mode 202 -> [1 202]", "  pop command mode -> [1]"}));
    maxsim::setCommandModeStack({});
    EXPECT_EQ(core->GetCommandMode(), nullptr);
}

TEST(maxhost_Session, HostActionsToggleAndPluginTablesReachTheirCallback) {
    maxsim::startHost();
    IActionManager* actions = GetCOREInterface()->GetActionManager();
    ActionItem* snaps = actions->FindTable(0)->GetAction(40072);
    ASSERT_NE(snaps, nullptr);
    EXPECT_FALSE(GetCOREInterface()->GetSnapState());
    snaps->ExecuteAction();
    EXPECT_TRUE(GetCOREInterface()->GetSnapState());
    EXPECT_TRUE(maxsim::actionChecked(0, 40105));  // the gizmo starts shown
    actions->FindTable(0)->GetAction(59231)->ExecuteAction();
    ICustButton* lock = GetICustButton(maxsim::windows().selectionLockButton);
    EXPECT_TRUE(lock->IsChecked());
    ReleaseICustButton(lock);
    // The snap toggle and the selection lock make two; asking whether an action is checked does
    // not count as executing it.
    EXPECT_EQ(maxsim::executedActions().size(), 2u);

    ActionDescription rows[] = {{3, 0, 0, 0}, {4, 0, 0, 0}};
    TSTR name("Mine");
    // The count of 2 must match the number of rows, since the table gets only a bare pointer to
    // them.
    ActionTable table(0x1234, 0x1234, name, nullptr, 2, rows, nullptr);
    EXPECT_TRUE(actions->RegisterActionTable(&table));
    EXPECT_FALSE(actions->RegisterActionTable(&table));
    EXPECT_TRUE(actions->RegisterActionContext(0x1234, "Mine"));
    EXPECT_FALSE(actions->RegisterActionContext(0x1234, "Mine"));
    EXPECT_FALSE(table.GetAction(4)->ExecuteAction());  // no callback yet
    Callback callback;
    EXPECT_TRUE(actions->ActivateActionTable(&callback, 0x1234));
    table.GetAction(4)->ExecuteAction();
    EXPECT_EQ(callback.executed, std::vector<int>{4});
    // No table was registered under 0x9999, so there is nothing to activate the callback on.
    EXPECT_FALSE(actions->ActivateActionTable(&callback, 0x9999));
    actions->DeactivateActionTable(&callback, 0x1234);  // an active callback would be the host's to free
    maxsim::startHost();  // a plug-in's table is its own: the session lets go of it before it goes
}

// A new session ends the one before as 3ds Max shuts down: plug-ins stopped, then deleted; a callback still
// active on a table freed once, one given back left alone; the plug-in's own table kept, without callback.
TEST(maxhost_Session, AStartEndsTheSessionBeforeAndFreesWhatItOwns) {
    maxsim::startHost();
    CountedDesc desc;
    ASSERT_TRUE(maxsim::startPlugin(&desc).error.empty());
    ASSERT_TRUE(maxsim::startPlugin(&desc).error.empty());
    IActionManager* actions = GetCOREInterface()->GetActionManager();
    ActionDescription rows[] = {{3, 0, 0, 0}};
    TSTR name("Mine");
    ActionTable table(0x1234, 0x1234, name, nullptr, 1, rows, nullptr);
    ASSERT_TRUE(actions->RegisterActionTable(&table));
    // Allocated with new because the host deletes a callback that is still active when the session
    // ends.
    auto* active = new CountedCallback;
    EXPECT_TRUE(actions->ActivateActionTable(active, 0x1234));
    // The same callback is now active on two tables, 0x1234 and 0, yet it must be deleted only
    // once: callbacksFreed is expected to be 1, not 2.
    EXPECT_TRUE(actions->ActivateActionTable(active, 0));
    // Lives on the stack, so it has to be deactivated before the restart. Its own destructor adds
    // to callbacksFreed only when the test returns, after the count was compared.
    CountedCallback givenBack;
    EXPECT_TRUE(actions->ActivateActionTable(&givenBack, 1));
    EXPECT_TRUE(actions->DeactivateActionTable(&givenBack, 1));
    GetCOREInterface()->GetMenuManager()->GetMainMenuBar()->AddItem(GetIMenuItem());

    maxsim::startHost();
    EXPECT_EQ(endCounts.stops, 2);
    EXPECT_EQ(endCounts.pluginsDeleted, 2);
    EXPECT_EQ(endCounts.callbacksFreed, 1);
    EXPECT_EQ(table.GetCallback(), nullptr);
    EXPECT_EQ(actions->FindTable(0x1234), nullptr);
    EXPECT_EQ(actions->FindTable(0)->GetCallback(), nullptr);
    // The item added to the old bar is not carried over into the new session's six titles.
    EXPECT_EQ(maxsim::menuBarTitles().size(), 6u);
}

TEST(maxhost_Session, MenuContextsOutliveTheSession) {
    maxsim::startHost();
    IMenuManager* menus = GetCOREInterface()->GetMenuManager();
    EXPECT_EQ(maxsim::menuBarTitles().back(), "&Help");
    // Succeeds only while 0x55 is unregistered, and a registration lasts beyond the session, so no
    // other test in this process may register that id first.
    EXPECT_TRUE(menus->RegisterMenuBarContext(0x55, "Mine"));
    EXPECT_FALSE(menus->RegisterMenuBarContext(0x55, "Mine"));
    IMenu* menu = GetIMenu();
    menu->SetTitle("Mine");
    IMenuItem* item = GetIMenuItem();
    item->SetSubMenu(menu);
    menus->GetMainMenuBar()->AddItem(item, 0);
    EXPECT_EQ(maxsim::menuBarTitles().front(), "Mine");
    maxsim::startHost();
    // The context is still registered, though the menu placed at the front of the bar is gone and
    // "&File" leads again.
    EXPECT_FALSE(menus->RegisterMenuBarContext(0x55, "Mine"));
    EXPECT_EQ(maxsim::menuBarTitles().front(), "&File");
}

TEST(maxhost_Session, ButtonsAreFoundByWindowOrCommandId) {
    maxsim::startHost();
    const maxsim::Windows& w = maxsim::windows();
    EXPECT_EQ(GetICustButton(w.viewports[0]), nullptr);
    ICustButton* move = GetCUIFrameMgr()->GetICustButton(50027);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetHwnd(), w.moveButton);
    EXPECT_TRUE(move->IsEnabled());
    maxsim::setButtonEnabled(w.moveButton, false);
    // The button obtained before the change reports the new state, so it reads the host's state
    // rather than a copy taken at lookup.
    EXPECT_FALSE(move->IsEnabled());
    ReleaseICustButton(move);
    EXPECT_EQ(GetCUIFrameMgr()->GetICustButton(1), nullptr);
    ICustButton* zoom = GetICustButton(w.zoomExtentsButton);
    // TRUE also carries out the chosen fly-off's command, which raises the zoom count to 1; the
    // later call with FALSE switches the fly-off and leaves the count alone.
    zoom->SetCurFlyOff(1, TRUE);
    EXPECT_EQ(maxsim::buttonFlyOff(w.zoomExtentsButton), 1);
    EXPECT_EQ(maxsim::zoomExtentsCount(), 1);
    zoom->SetCurFlyOff(0, FALSE);
    EXPECT_EQ(maxsim::zoomExtentsCount(), 1);
    ReleaseICustButton(zoom);
}

TEST(maxhost_Session, ScriptsAreRecordedAndCallPrimitivesByName) {
    maxsim::startHost();
    class Utility : public GUP {
      public:
        DWORD Start() override { return GUPRESULT_KEEP; }
        void Stop() override {}
    } gup;
    {
        // The inner scope bounds the primitive's life: its name can be called from construction
        // until the closing brace.
        Primitive counting("vx_count", countingPrimitive);
        struct ScriptCase {
            const char* text;
            // Names match regardless of case and only as a whole, so "vx_counter" is no call. A
            // bare name counts as a call with 0 arguments, "#a 2" passes 2, and a call inside a
            // function definition does not run.
            int calls, count;
        } cases[] = {{"vx_count()", 1, 0}, {"VX_Count 1", 1, 1},    {"vx_count #a 2", 1, 2},
                     {"vx_count", 1, 0},   {"vx_counter 1", 0, -1}, {"fn f = (vx_count())", 0, -1}};
        for (const ScriptCase& c : cases) {
            calls = 0;
            lastCount = -1;
            EXPECT_TRUE(gup.ExecuteStringScript(c.text));
            EXPECT_EQ(calls, c.calls) << c.text;
            EXPECT_EQ(lastCount, c.count) << c.text;
        }
    }
    calls = 0;
    gup.ExecuteStringScript("vx_count()");  // the primitive is gone with its object
    EXPECT_EQ(calls, 0);
    // Six cases plus the script run after the primitive was gone: scripts are recorded whether or
    // not they reach a primitive.
    EXPECT_EQ(maxsim::scripts().size(), 7u);
    mprintf("%s %d\n", "printed", 3);
    EXPECT_EQ(maxsim::listenerText(), "printed 3\n");
    macroRecorder->Disable();
    EXPECT_FALSE(maxsim::macroRecorderEnabled());
}

TEST(maxhost_Session, TheLoaderRefusesWhatIsNoPlugin) {
    maxsim::startHost();
    EXPECT_FALSE(maxsim::loadPlugin("/nonexistent/VorlundMax.so").error.empty());
    // Here the library does exist but does not export what a plug-in must, which gives an error of
    // its own.
    EXPECT_EQ(maxsim::loadPlugin(NOT_A_PLUGIN_PATH).error, "the library lacks a plug-in export");
    EXPECT_EQ(maxsim::startPlugin(nullptr).error, "LibClassDesc(0) answered no class descriptor");
}

}  // namespace
