// The stand-in's file-texture nodes: made by MEL, their string path read and written through MEL and
// MPlug, and the node callbacks they fire.
#include "textureTestSupport.h"

#include <maya/MDGMessage.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>

namespace {

// File nodes are made, changed and deleted by MEL, and the effects are read back through
// callbacks, iterators and plugs. The two static callbacks receive the fixture as their client
// data and append to one shared vector, "+" for a node added and "-" for one removed, so a single
// comparison checks names, types and order together. The base fixture runs the commands and takes
// the callbacks off at the end.
class textures_FileNodes : public TextureHostTest {
  protected:
    static void added(MObject& node, void* self) {
        static_cast<textures_FileNodes*>(self)->events.push_back("+" + name(node));
    }
    static void removed(MObject& node, void* self) {
        static_cast<textures_FileNodes*>(self)->events.push_back("-" + name(node));
    }
    // Gives name and type together, such as "wood:file".
    static std::string name(const MObject& node) {
        return std::string(MFnDependencyNode(node).name().asChar()) + ":" +
               MFnDependencyNode(node).typeName().asChar();
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(textures_FileNodes, MelMakesAndDeletesFileNodesFiringTheFileTypeCallbacks) {
    // Registered before the first command so that no node is missed. The ids go into the fixture's
    // list because the callbacks hold `this` and must be removed before it is destroyed.
    callbacks.append(MDGMessage::addNodeAddedCallback(added, "file", this));
    callbacks.append(MDGMessage::addNodeRemovedCallback(removed, "file", this));

    // Without -n the name is the type with a number, file1 then file2. A given name is kept while
    // it is free, so the second "wood" becomes wood1.
    EXPECT_EQ(melString("shadingNode -asTexture file"), "file1");
    EXPECT_EQ(melString("createNode file"), "file2");
    EXPECT_EQ(melString("createNode file -n wood"), "wood");
    EXPECT_EQ(melString("shadingNode -at -n wood file"), "wood1");
    mel("delete file2");
    EXPECT_EQ(events, (std::vector<std::string>{"+file1:file", "+file2:file", "+wood:file", "+wood1:file",
                                                "-file2:file"}));

    int count = 0;
    for (MItDependencyNodes it(MFn::kFileTexture); !it.isDone(); it.next()) {
        EXPECT_EQ(it.item().apiType(), MFn::kFileTexture);
        ++count;
    }
    // Four nodes were made and one deleted.
    EXPECT_EQ(count, 3);
}

TEST_F(textures_FileNodes, NodeCommandsRejectWhatTheyCannotMake) {
    // In order: no class flag, two class flags, no type after the flag, no type at all, a type
    // this command refuses, and two types.
    for (const char* text :
         {"shadingNode file", "shadingNode -asTexture -asUtility file", "shadingNode -asTexture",
          "createNode", "createNode transform", "createNode file lambert"})
        EXPECT_FALSE(mayasim::executeUserCommand(text)) << text;
}

TEST_F(textures_FileNodes, PathIsAStringReadAndWrittenByMelAndPlug) {
    std::string node = makeFileNode("");
    EXPECT_EQ(melString("getAttr " + node + ".fileTextureName"), "");
    setPath(node, "C:/images/wood grain.tif");
    // Written by the long attribute name and read by the short one, so both must reach the same
    // value.
    EXPECT_EQ(melString("getAttr " + node + ".ftn"), "C:/images/wood grain.tif");

    MFnDependencyNode fn(nodeObject(node));
    MPlug plug = fn.findPlug("fileTextureName");
    ASSERT_FALSE(plug.isNull());
    // The plug was found by its long name but reports the short one, the form the watcher's reload
    // commands use.
    EXPECT_EQ(plug.name(), MString("file1.ftn"));
    MString value;
    EXPECT_EQ(plug.getValue(value), MS::kSuccess);
    EXPECT_EQ(value, MString("C:/images/wood grain.tif"));

    // Now the other way round: written through the plug, read by MEL.
    EXPECT_EQ(plug.setValue(MString("/tmp/other.png")), MS::kSuccess);
    EXPECT_EQ(melString("getAttr " + node + ".ftn"), "/tmp/other.png");
    EXPECT_EQ(plug.asString(), MString("/tmp/other.png"));

    // Maya wants the string type named, and one value.
    EXPECT_FALSE(mayasim::executeUserCommand("setAttr " + node + ".ftn \"x.png\""));
    EXPECT_FALSE(mayasim::executeUserCommand("setAttr -type \"string\" " + node + ".ftn a b"));
    // Neither rejected command may have changed the stored path.
    EXPECT_EQ(plug.asString(), MString("/tmp/other.png"));

    mel("delete " + node);
    MStatus status;
    // The plug outlives its node; it must then report failure and turn null, not answer with the
    // old path.
    plug.asString(&status);
    EXPECT_EQ(status, MS::kFailure);
    EXPECT_TRUE(plug.isNull());
}

TEST_F(textures_FileNodes, OnlyFileNodesHaveAPath) {
    std::string other = melString("createNode lambert");
    MFnDependencyNode fn(nodeObject(other));
    EXPECT_TRUE(fn.findPlug("fileTextureName").isNull());
    EXPECT_FALSE(mayasim::executeUserCommand("getAttr " + other + ".fileTextureName"));
    // A plug that does exist but is not a string must refuse to be read as one.
    MPlug numeric = MFnDependencyNode(nodeObject("persp")).findPlug("visibility");
    MString text;
    EXPECT_EQ(numeric.getValue(text), MS::kFailure);
}
