// Recording stand-ins for the interactive-operation services, linked into the press tests in place of
// the plug-in's own (the test program leaves that object file out), and a recording manipulator mode.
#pragma once

#include <maya/MEvent.h>

#include <string>
#include <vector>

#include "manipulators/vLManipulator.h"

namespace polyopdoubles {

struct Answers {
    int kindForSelection = 0;       // what polyOpKindForSelection answers
    int componentType = 0;          // and its component type
    bool performSucceeds = false;   // performPolyOp makes nodes of `madeKind`
    int madeKind = 768;
    bool promptAnswers = true;      // promptPolyOpOptions
};
extern Answers answers;
// Every call, as "name" or "name arguments".
extern std::vector<std::string> calls;
void reset();

}  // namespace polyopdoubles

// A manipulator mode that records what the context calls and answers as told.
class RecordingManip : public vLManipulator {
  public:
    explicit RecordingManip(bool ownsTheMouse = false, bool withFrame = true) : vLManipulator(ownsTheMouse, withFrame) {}
    bool doPress(MEvent&) override { calls.push_back("doPress"); return pressStartsDrag; }
    bool doDrag(MEvent&, zemTransformSnapshot* snapshot) override {
        calls.push_back(snapshot ? "doDrag snapshot" : "doDrag");
        return true;
    }
    bool doRelease(MEvent&) override { calls.push_back("doRelease"); return releaseChanged; }
    bool hover(short, short, bool) override { calls.push_back("hover"); return false; }
    void selectionChanged() override { calls.push_back("selectionChanged"); }
    void refreshFromSelection() override { calls.push_back("refreshFromSelection"); }
    bool dragsFromAnywhere() override { return fromAnywhere; }
    int pickHandle(M3dView&) override { return handle; }

    bool pressStartsDrag = true;
    bool releaseChanged = true;
    bool fromAnywhere = false;
    int handle = 0;
    std::vector<std::string> calls;
};
