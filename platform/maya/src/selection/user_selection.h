// Selection as the user makes it (clicks, marquees, MEL select, MGlobal::selectCommand): one undo
// step per change that puts the previous active list back, echoed as Maya echoes `select`.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <string>

namespace mayasim {
namespace detail {

// `current` adjusted by `given` as MGlobal's list adjustments do.
MSelectionList adjustedList(const MSelectionList& current, const MSelectionList& given,
                            MGlobal::ListAdjustment mode);
// The MEL that makes the change: "select -r pCube1 pPlane1.vtx[0:3]", "select -tgl ...", "select -add ...",
// "select -d ...", "select -af ..."; "select -cl" for replacing the list with nothing.
std::string selectText(const MSelectionList& given, MGlobal::ListAdjustment mode);
// An undo step named `name`: undo makes `before` the active list again, redo `after`.
void recordSelectionStep(const std::string& name, const MSelectionList& before, const MSelectionList& after);
// Adjusts the active list, echoes selectText in the script editor and records it as one undo step.
void selectAsUser(const MSelectionList& given, MGlobal::ListAdjustment mode);

}  // namespace detail
}  // namespace mayasim
