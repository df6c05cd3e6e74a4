// Context commands, their instances, and the current tool.
#include "host_test_support.h"

#include <maya/MEventMessage.h>

namespace {

// Exercises the htContext command and setToolTo through MEL, with the test plug-in loaded by the
// fixture. One test creates, edits and queries instances; the other switches tools and follows
// both the context's own log and the ToolChanged event.
class mayahost_context : public hosttest::PluginTest {};

// `data` is the address of the test's counter, given when the callback was added.
void countCall(void* data) {
    ++*static_cast<int*>(data);
}

TEST_F(mayahost_context, TheContextCommandMakesEditsAndQueriesInstances) {
    EXPECT_EQ(eval("htContext htCtx1"), "htCtx1");
    // With no name given, the command makes one from its own name and a number.
    EXPECT_EQ(eval("htContext"), "htContext1");
    EXPECT_FALSE(mayasim::executeUserCommand("htContext htCtx1"));
    EXPECT_EQ(lastLine(), "// Error: htContext: Context name 'htCtx1' is not unique.");

    EXPECT_EQ(eval("htContext -value 5 htCtx2"), "htCtx2");  // creation flags act as edits
    EXPECT_EQ(eval("htContext -q -value htCtx2"), "5");
    eval("htContext -e -val 9 -image1 \"zem/tool.xpm\" htCtx2");
    EXPECT_EQ(eval("htContext -q -val htCtx2"), "9");
    EXPECT_EQ(eval("htContext -q -i1 htCtx2"), "zem/tool.xpm");
    EXPECT_EQ(eval("htContext -q -val htCtx1"), "0");  // each instance has its own state

    EXPECT_EQ(eval("htContext -exists htCtx2"), "1");
    EXPECT_EQ(eval("htContext -exists htCtx9"), "0");
    EXPECT_FALSE(mayasim::executeUserCommand("htContext -e -val 1 htCtx9"));
    EXPECT_EQ(lastLine(), "// Error: htContext: Object 'htCtx9' not found.");
    EXPECT_FALSE(mayasim::executeUserCommand("htContext -e -bogus 1 htCtx2"));
    EXPECT_EQ(lastLine(), "// Error: Invalid flag: -bogus");

    EXPECT_EQ(eval("contextInfo -exists htCtx1"), "1");
    EXPECT_EQ(eval("contextInfo -exists selectSuperContext"), "1");
    EXPECT_EQ(eval("contextInfo -exists nothing"), "0");
    EXPECT_EQ(eval("contextInfo -title htCtx1"), "Test Tool");
    EXPECT_EQ(eval("contextInfo -class htCtx1"), "htContext");
}

TEST_F(mayahost_context, SetToolToSwitchesBetweenTools) {
    int changes = 0;
    keep(MEventMessage::addEventCallback("ToolChanged", countCall, &changes));
    eval("htContext htCtx1");
    EXPECT_EQ(eval("currentCtx"), "selectSuperContext");

    eval("setToolTo htCtx1");
    EXPECT_EQ(eval("currentCtx"), "htCtx1");
    EXPECT_EQ(eval("htState -log"), "on;");
    eval("setToolTo htCtx1");  // already current: nothing happens
    // The first switch raised the event once; repeating it added neither an event nor a second
    // "on;".
    EXPECT_EQ(changes, 1);

    eval("setToolTo moveSuperContext");
    // Leaving for a built-in tool must switch the plug-in's context off, exactly once.
    EXPECT_EQ(eval("htState -log"), "on;off;");
    EXPECT_EQ(mayasim::currentTool(), "moveSuperContext");
    EXPECT_EQ(changes, 2);

    EXPECT_FALSE(mayasim::executeUserCommand("setToolTo noSuchTool"));
    EXPECT_EQ(lastLine(), "// Error: setToolTo: Object 'noSuchTool' not found.");
    // A failed switch must leave the earlier tool current and raise no event, so the count stays
    // at 2.
    EXPECT_EQ(mayasim::currentTool(), "moveSuperContext");
    EXPECT_EQ(changes, 2);
}

}  // namespace
