// The MEL of one cut, run on Maya's idle queue as a single undo step, once no mouse button is down.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MPxCommand.h>

#include <functional>
#include <string>
#include <vector>

// Works a cut out afresh on its meshes as they are when it runs: fills `commands`, or shows why the
// cut is not made and answers false.
using CutWorkOut = std::function<bool(std::vector<std::string>& commands)>;

// Queues `commands` (MEL commands without their ";") on idle, displayed, inside one undo chunk named
// `stepName`, so that one undo takes the whole cut back: both halves of a mirrored cut, every mesh
// of a plane cut, the tweaks a split bakes first. Each command is caught, so that a failing one
// (whose error still shows) cannot leave the chunk open. `after` runs once the chunk is closed.
// The commands name components of `meshes` as they are now; a mesh whose faces change before the cut
// runs (an earlier cut still waiting for idle, an undo) has them renumbered. The cut then runs as
// `rework` makes it on the meshes as they are then, or without `rework` is not made, with a warning.
void runCutOnIdle(const std::vector<std::string>& commands, const std::vector<MDagPath>& meshes,
                  const std::string& stepName, const std::string& after = "", CutWorkOut rework = nullptr);

// vL_pendingCut KEY: run by a queued cut inside its undo chunk, before its commands. Answers 1 when
// the commands still fit the meshes, else runs the cut worked out afresh or shows why it is not made,
// and answers 0.
class vL_pendingCut : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

// Called by the idle hook: the cuts held so far go to Maya's idle queue when every button is up.
void queueHeldCuts();
