// One undo chunk around the commands of a cut, held while a mouse button is down, and the check that
// they still fit when idle comes.
#include "split/cutUndoStep.h"

#include <windows.h>

#include <maya/MArgList.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "frame/pluginGlobals.h"

namespace {

// The faces of a mesh as vertex ids: equal for two states of the mesh whose components have the same
// ids. Empty for a mesh that is gone.
std::string faceFingerprint(const MDagPath& meshPath) {
    if (!meshPath.isValid()) return "";
    MStatus status;
    MFnMesh mesh(meshPath, &status);
    if (!status) return "";
    MIntArray counts, ids;
    mesh.getVertices(counts, ids);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint32_t>(value);
        hash *= 1099511628211ull;
    };
    mix(mesh.numVertices());
    for (unsigned i = 0; i < counts.length(); ++i) mix(counts[i]);
    for (unsigned i = 0; i < ids.length(); ++i) mix(-1 - ids[i]);
    return std::to_string(mesh.numVertices()) + ":" + std::to_string(hash);
}

struct PendingCut {
    std::vector<std::pair<MDagPath, std::string>> meshes;  // each with its faces at the work-out
    CutWorkOut rework;
};

// Queued cuts by the key their idle text carries, oldest first: the key is made of the text, so that
// the same cut queued twice gives the same text.
std::map<std::string, std::deque<PendingCut>>& pendingCuts() {
    static std::map<std::string, std::deque<PendingCut>> cuts;
    return cuts;
}

std::string keyOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return std::to_string(hash);
}

// Cuts made while the idle hook was there to hand them on, oldest first.
std::vector<std::string> gHeldCuts;

bool mouseButtonDown() {
    for (int button : {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON})
        if (GetAsyncKeyState(button) & 0x8000) return true;
    return false;
}

}  // namespace

void runCutOnIdle(const std::vector<std::string>& commands, const std::vector<MDagPath>& meshes,
                  const std::string& stepName, const std::string& after, CutWorkOut rework) {
    if (commands.empty()) return;
    std::string body;
    for (const std::string& command : commands) body += "catch(`" + command + "`); ";
    const std::string key = keyOf(stepName + body + after);
    PendingCut pending;
    for (const MDagPath& mesh : meshes) pending.meshes.emplace_back(mesh, faceFingerprint(mesh));
    pending.rework = std::move(rework);
    pendingCuts()[key].push_back(std::move(pending));
    std::string text = "undoInfo -openChunk -chunkName \"" + stepName + "\"; ";
    text += "if (`vL_pendingCut " + key + "`) { " + body + "} ";
    text += "undoInfo -closeChunk;";
    if (!after.empty()) text += " " + after;
    // Maya's idle queue also runs while a button is down, and a drag begun before it ran (the snap key
    // that left the tool and made the cut, then a drag of Maya's move tool) would have its points moved
    // but not yet recorded: the split would take them into its undo step. The idle hook hands the cut
    // on at the first idle moment with every button up.
    if (!gPluginGlobals.idleHook) {
        MGlobal::executeCommandOnIdle(text.c_str(), true);
        return;
    }
    gHeldCuts.push_back(text);
}

void queueHeldCuts() {
    if (gHeldCuts.empty() || mouseButtonDown()) return;
    std::vector<std::string> cuts;
    cuts.swap(gHeldCuts);
    for (const std::string& text : cuts) MGlobal::executeCommandOnIdle(text.c_str(), true);
}

MStatus vL_pendingCut::doIt(const MArgList& args) {
    auto& cuts = pendingCuts();
    const auto found = cuts.find(args.length() > 0 ? args.asString(0).asChar() : "");
    // Not queued by this session of the plug-in: nothing to check it against.
    if (found == cuts.end() || found->second.empty()) {
        setResult(1);
        return MS::kSuccess;
    }
    const PendingCut pending = std::move(found->second.front());
    found->second.pop_front();
    if (found->second.empty()) cuts.erase(found);
    bool fits = true;
    for (const auto& mesh : pending.meshes)
        if (faceFingerprint(mesh.first) != mesh.second) fits = false;
    setResult(fits ? 1 : 0);
    if (fits) return MS::kSuccess;
    std::vector<std::string> commands;
    if (!pending.rework) {
        MGlobal::displayWarning(
            "ZEM: The cut was not made. The mesh changed between the cut and the moment it was to be made.");
        return MS::kSuccess;
    }
    if (!pending.rework(commands)) return MS::kSuccess;
    for (const std::string& command : commands)
        MGlobal::executeCommand(("catch(`" + command + "`);").c_str(), true, true);
    return MS::kSuccess;
}

void* vL_pendingCut::creator() {
    return new vL_pendingCut;
}
