// The interactive-operation tests' host: the tool context's host (a 10 x 10 plane of 2 x 2 faces in
// the top view, 0.1 units a pixel) with the bootstrap's MEL procedures sourced, so that the
// operations run through vL_execObjStrings as in Maya.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "topology_tools/zemPolyOpParams.h"

namespace polyoptest {

class PolyOpTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        eval("source \"" VORLUND_TEST_BOOTSTRAP "\"");
        for (const std::string& l : lines)
            if (l.find("Error") != std::string::npos) ADD_FAILURE() << l;
        mayasim::clearLogs();
    }
    void TearDown() override {
        freePolyOpParams(params);
        ToolContextTest::TearDown();
    }
    // The operation of `request` on the components named, selected first.
    bool perform(const std::string& components, int request) {
        eval("select -r " + components);
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        return performPolyOp(params, list, request);
    }
    double attr(const std::string& plug) { return std::stod(eval("getAttr " + plug)); }
    // The MEL the plug-in ran (not on idle), with its display and undo flags.
    static std::vector<mayasim::ExecRecord> executed() {
        std::vector<mayasim::ExecRecord> out;
        for (const mayasim::ExecRecord& r : mayasim::execLog())
            if (!r.idle) out.push_back(r);
        return out;
    }
    zemPolyOpParams params;
};

}  // namespace polyoptest
