// Callback lists fired by the driver, and the script-editor lines with their output callbacks.
#include "host_test_support.h"

#include <maya/MCommandMessage.h>
#include <maya/MDGMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MGlobal.h>
#include <maya/MModelMessage.h>
#include <maya/MSceneMessage.h>

namespace {

// Registers callbacks through Maya's message classes, fires them by hand through mayasim, and
// checks what they left in the structs passed as client data. Those structs are locals of the test
// bodies, so they have to exist whenever their callback fires. The script-editor test works the
// other way round: it shows text through MGlobal and compares the lines on screen with what the
// output callback received.
class mayahost_messages : public hosttest::HostTest {};

// Client data shared by record and recordNode; recordNode only counts, so current stays 0 for node
// callbacks.
struct Seen {
    int calls = 0;
    MCallbackId current = 0;
};
void record(void* data) {
    auto* s = static_cast<Seen*>(data);
    ++s->calls;
    // The id is read here, inside the callback, because it describes the callback being run at
    // this moment.
    s->current = MMessage::currentCallbackId();
}
void recordNode(MObject&, void* data) {
    ++static_cast<Seen*>(data)->calls;
}

// A global, since removeVictim has to be registered before the id it will remove exists.
MCallbackId gVictim = 0;
void removeVictim(void*) {
    MMessage::removeCallback(gVictim);
}

TEST_F(mayahost_messages, EachListFiresItsOwnCallbacks) {
    Seen quit, undo, scene, model, anyNode, fileNode;
    MStatus s;
    MCallbackId quitId = keep(MEventMessage::addEventCallback("quitApplication", record, &quit, &s));
    ASSERT_EQ(s, MS::kSuccess);
    keep(MEventMessage::addEventCallback("Undo", record, &undo));
    keep(MSceneMessage::addCallback(MSceneMessage::kSceneUpdate, record, &scene));
    keep(MModelMessage::addCallback(MModelMessage::kActiveListModified, record, &model));
    // The type filter also matches derived types: "mesh" and "file" both count here, giving 2,
    // while the "file" filter below counts 1.
    keep(MDGMessage::addNodeAddedCallback(recordNode, "dependNode", &anyNode));
    keep(MDGMessage::addNodeAddedCallback(recordNode, "file", &fileNode));

    mayasim::fireEvent("quitApplication");
    mayasim::fireSceneMessage(MSceneMessage::kSceneUpdate);
    // No callback is registered for kAfterOpen, so scene.calls has to stay at 1.
    mayasim::fireSceneMessage(MSceneMessage::kAfterOpen);
    mayasim::fireActiveListModified();
    MObject node;
    mayasim::fireNodeAdded(node, "mesh");
    mayasim::fireNodeAdded(node, "file");
    EXPECT_EQ(quit.calls, 1);
    EXPECT_EQ(quit.current, quitId);
    EXPECT_EQ(undo.calls, 0);
    EXPECT_EQ(scene.calls, 1);
    EXPECT_EQ(model.calls, 1);
    EXPECT_EQ(anyNode.calls, 2);
    EXPECT_EQ(fileNode.calls, 1);

    EXPECT_EQ(MMessage::removeCallback(quitId), MS::kSuccess);
    // An id is good for one removal; the second attempt fails.
    EXPECT_EQ(MMessage::removeCallback(quitId), MS::kFailure);
    mayasim::fireEvent("quitApplication");
    EXPECT_EQ(quit.calls, 1);
}

TEST_F(mayahost_messages, UnknownEventsAreRefusedAndRemovalDuringFiringIsHonoured) {
    Seen seen;
    MStatus s;
    EXPECT_EQ(MEventMessage::addEventCallback("noSuchEvent", record, &seen, &s), 0u);
    EXPECT_EQ(s, MS::kInvalidParameter);

    // Registration order matters: removeVictim must run before record, or seen.calls would be 1.
    keep(MEventMessage::addEventCallback("SelectionChanged", removeVictim, nullptr));
    gVictim = keep(MEventMessage::addEventCallback("SelectionChanged", record, &seen));
    mayasim::fireEvent("SelectionChanged");
    EXPECT_EQ(seen.calls, 0);  // removed by the callback before it
}

struct Output {
    std::vector<std::string> texts;
    std::vector<MCommandMessage::MessageType> types;
};
void onOutput(const MString& text, MCommandMessage::MessageType type, void* data) {
    auto* o = static_cast<Output*>(data);
    // The text is stored before the size test below, so that test holds for the first text alone
    // and the extra line is shown once.
    o->texts.push_back(text.asChar());
    o->types.push_back(type);
    // Showing text from the callback does not call it again.
    if (o->texts.size() == 1) MGlobal::displayInfo("from the callback");
}

TEST_F(mayahost_messages, ScriptEditorLinesAndTheirOutputCallbacks) {
    Output out;
    keep(MCommandMessage::addCommandOutputCallback(onOutput, &out));
    MGlobal::displayError("bad thing\n");
    MGlobal::displayWarning("careful");
    MGlobal::displayInfo("plain");
    eval("print \"printed\\n\"");
    // Five lines against four callback texts: the nested one is shown but not reported back. The
    // callback gets the text without the "// Error: " prefix and the trailing newline.
    EXPECT_EQ(lines, (std::vector<std::string>{"// Error: bad thing", "from the callback",
                                               "// Warning: careful", "plain", "printed"}));
    EXPECT_EQ(out.texts, (std::vector<std::string>{"bad thing", "careful", "plain", "printed"}));
    EXPECT_EQ(out.types[0], MCommandMessage::kError);
    EXPECT_EQ(out.types[1], MCommandMessage::kWarning);
    EXPECT_EQ(out.types[3], MCommandMessage::kDisplay);

    lines.clear();
    // The second argument turns display on, which puts both the command and its result into lines.
    ASSERT_TRUE(MGlobal::executeCommand("optionVar -q undoLength", true));
    EXPECT_EQ(lines, (std::vector<std::string>{"optionVar -q undoLength", "// Result: 50"}));
}

}  // namespace
