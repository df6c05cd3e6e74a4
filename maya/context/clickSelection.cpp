// Click selection: the loop and ring continuation of a click from the history, the merge into the
// active selection and the click itself.
#include "context/clickSelection.h"

#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>

#include <unordered_set>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetrySelection.h"

// Decides what a click on a component does to the selection and carries it out.
// extendLoopRingClick compares the click with the last one or two history records and lists the
// affected components with an action each; the preview stops there and changes nothing. A real
// click then pushes its own record, merges the list into the active selection and runs
// vL_doSelection, which picks up the two lists declared here. A line is usually only announced by
// the first click and applied when the same component is clicked again.
MSelectionList gSelectionBefore;
MSelectionList gSelectionAfter;

namespace {

// Takes the path by value, so the caller's copy is not extended. Comparing shapes lets a transform
// path and the path of its shape count as the same mesh.
MDagPath shapeOf(MDagPath path) {
    path.extendToShape();
    return path;
}

// The selected components of one kind on one mesh, read once from the active list, so that a preview
// costs what the click and the selection hold, not what the mesh holds.
class SelectedComponents {
  public:
    SelectedComponents(const MDagPath& mesh, int kind) {
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        const MDagPath shape = shapeOf(mesh);
        MIntArray elements;
        for (unsigned int i = 0; i < active.length(); ++i) {
            MDagPath path;
            MObject component;
            if (!active.getDagPath(i, path, component) || component.isNull()) continue;
            // The kind is used directly as a Maya component type, here and when the merge creates
            // its component, so kind values must stay equal to MFn types.
            if (component.apiType() != static_cast<MFn::Type>(kind) || !(shapeOf(path) == shape)) continue;
            MFnSingleIndexedComponent(component).getElements(elements);
            for (unsigned int k = 0; k < elements.length(); ++k) indices_.insert(elements[k]);
        }
    }
    bool has(int index) const { return indices_.count(index) != 0; }

  private:
    std::unordered_set<int> indices_;
};

// A record that is not a click, or is of another kind or mesh, breaks the chain.
bool continuesChain(const zemComponentRecord& record, const MDagPath& mesh, int kind) {
    return record.isClick && record.kind == kind && shapeOf(record.mesh) == shapeOf(mesh);
}

// The direction list of `record` that holds `index`; -1 for none, and for an index newer than the
// record's table.
int directionOf(const zemComponentRecord& record, int index) {
    if (index < 0 || static_cast<unsigned int>(index) >= record.directionTable.length()) return -1;
    return record.directionTable[index];
}

// Writes into the caller's element list and holds references to it and to the selection, so it
// must not outlive the call that builds it.
struct ClickExtension {
    const SelectedComponents& selected;
    int mergeMode;
    bool repeat;
    bool stopAtMeet;
    std::vector<zemClickElement>& out;

    void append(int index) { out.push_back({index, classifyClickElement(mergeMode, selected.has(index), repeat)}); }

    // List d of the record, up to the point where a closed loop's two halves met.
    void appendLine(const zemComponentRecord& record, int d) {
        const MIntArray& list = record.directionLists[d];
        for (unsigned int k = 0; k < list.length(); ++k) {
            // A meet position of 3 takes entries 0 to 2 only. Where no halves met the position is
            // -1, which no k equals, so the whole list is taken.
            if (stopAtMeet && static_cast<int>(k) == record.meetPositions[d]) break;
            append(list[k]);
        }
    }
};

}  // namespace

// The "would" results exist for the preview: mergeComponentSelection passes over them. An
// unselected component in toggle mode gives kClickWouldAdd on a first click and kClickAdd on the
// repeat.
int classifyClickElement(int mergeMode, bool selected, bool repeat) {
    switch (mergeMode) {
        case 0:
            return selected ? kClickNoChange : kClickSelect;
        case 1:
            return selected ? (repeat ? kClickRemove : kClickWouldRemove) : (repeat ? kClickAdd : kClickWouldAdd);
        case 2:
            return selected ? kClickNoChange : (repeat ? kClickAdd : kClickWouldAdd);
        case 3:
            return selected ? (repeat ? kClickRemove : kClickWouldRemove) : kClickNoChange;
        default:
            return kClickNoChange;
    }
}

void zemTransformSnapshot::extendLoopRingClick(const MDagPath& mesh, int kind, int index, int mergeMode,
                                               int& effectiveMode, std::vector<zemClickElement>& elements,
                                               int& continuationDirection) {
    elements.clear();
    continuationDirection = -1;
    const SelectedComponents selected(mesh, kind);

    // Passing true for the repeat makes the clicked component itself act at once; only the line
    // around it waits for a second click.
    const int own = classifyClickElement(mergeMode, selected.has(index), true);
    // Toggle is settled by the clicked component: if it is selected the whole click removes (3),
    // otherwise it adds (2). The other modes stay as they are.
    effectiveMode = mergeMode == 1 ? (own == kClickRemove ? 3 : 2) : mergeMode;
    // Pushed before any early return, so the list always holds at least the clicked component.
    elements.push_back({index, own});

    if (clickHistory.empty()) return;
    const zemComponentRecord& last = clickHistory.back();
    if (!continuesChain(last, mesh, kind)) return;
    // Points into clickHistory, so nothing may be pushed or popped while it is in use.
    const zemComponentRecord* before = nullptr;
    if (clickHistory.size() >= 2 && continuesChain(clickHistory[clickHistory.size() - 2], mesh, kind))
        before = &clickHistory[clickHistory.size() - 2];
    // A toggle click stores mode 1, which no effective mode equals: nothing continues it.
    if (last.mergeMode != effectiveMode && !(last.mergeMode == 0 && effectiveMode == 2)) return;

    const bool repeat = index == last.index;
    ClickExtension extension{selected, mergeMode, repeat,
                             gOptionTable[zemOptionSlot::loopRingStopIntersect].intValue != 0, elements};

    // Continues a line from an earlier click to this one. In add mode, click edge 5, then edge 9
    // further along its loop, then 9 again: the second click marks the edges between as would-add,
    // and the third, reading the record of 5, adds them.
    auto continueFrom = [&](const zemComponentRecord& from) {
        // In replace mode an earlier click's line is never continued; a repeat can still take the
        // clicked edge's own loop below.
        if (effectiveMode == 0) return;
        const int d = directionOf(from, index);
        // Only 0 to 3 index the four direction lists; -1 means that the component is not on a line
        // of the record.
        if (d < 0 || d > 3) return;
        // A line extended along a loop is not continued along a ring, nor the reverse.
        if (from.kind == kZemEdge && from.continuationDirection != -1 && d % 2 != from.continuationDirection % 2)
            return;
        const MIntArray& list = from.directionLists[d];
        if (list.length() != 0 && list[0] == index) {
            // A neighbour of the record's component: the whole line through it.
            extension.appendLine(from, d);
            // The opposite direction is two further round: 1 gives 3, and 3 gives 5 % 4 = 1.
            extension.appendLine(from, (d + 2) % 4);
        } else {
            // Stops before the clicked component, which is already first in the output. For the
            // list 7, 8, 9, 10 and a click on 9, it appends 7 and 8.
            for (unsigned int k = 0; k < list.length() && list[k] != index; ++k) extension.append(list[k]);
        }
        // Kept only for a repeat, the click that applies the line. Stored in the new record, it
        // stops a third click on the same component from extending again.
        if (repeat) continuationDirection = d;
    };

    if (!repeat) {
        continueFrom(last);
        return;
    }
    if (last.continuationDirection != -1) return;  // this repeat was used already
    // Other kinds have no own loop to fall back on, so without a usable record before the last one
    // a repeat adds nothing more.
    if (kind != kZemEdge) {
        if (before) continueFrom(*before);
        return;
    }
    const int d = before ? directionOf(*before, index) : -1;
    // The edge's own loop is taken when no line can be continued: no record before, a last click
    // that replaced the selection, or an edge off the earlier lines. It is also taken when the
    // edge lies on a ring (even direction) of a record already extended along a loop (1 or 3).
    const bool loop = !before || last.mergeMode == 0 || d == -1 ||
                      (d % 2 == 0 && (before->continuationDirection == 1 || before->continuationDirection == 3));
    if (!loop) {
        continueFrom(*before);
        return;
    }
    // The clicked edge's own loop, both ways.
    extension.appendLine(last, 1);
    extension.appendLine(last, 3);
    // Marks the repeat as used and the line as a loop, so a later edge is not continued from it
    // along a ring.
    continuationDirection = 1;
}

// Shares the click's own logic so that hover and click agree; the effective mode and direction are
// dropped because no record is made.
void zemTransformSnapshot::previewLoopRingClick(const MDagPath& mesh, int kind, int index, int mergeMode,
                                                std::vector<zemClickElement>& elements) {
    int effectiveMode = 0, continuationDirection = -1;
    extendLoopRingClick(mesh, kind, index, mergeMode, effectiveMode, elements, continuationDirection);
}

bool zemTransformSnapshot::mergeComponentSelection(const MDagPath& mesh, int kind,
                                                   const std::vector<zemClickElement>& elements, int effectiveMode,
                                                   MSelectionList& merged) {
    MGlobal::getActiveSelectionList(merged);
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(static_cast<MFn::Type>(kind));
    // In replace mode every listed element counts whatever its action. Otherwise only real adds
    // and removes do, so a toggle's would-add neighbours stay out.
    for (const zemClickElement& e : elements)
        if (effectiveMode == 0 || e.action == kClickAdd || e.action == kClickRemove) fn.addElement(e.index);
    // Nothing to change: the caller must then leave the selection alone, although merged has
    // already been filled with the active list.
    if (fn.elementCount() == 0) return false;
    MSelectionList picked;
    picked.add(mesh, component);
    addMirroredComponents(picked);
    if (effectiveMode == 0)
        merged = picked;
    else
        merged.merge(picked, effectiveMode == 3 ? MSelectionList::kRemoveFromList : MSelectionList::kMergeNormal);
    return true;
}

void zemTransformSnapshot::clickSelectComponent(const MDagPath& mesh, int kind, int index, int mergeMode) {
    // Remembered before anything is decided, so these hold even when the click leaves the
    // selection as it was.
    lastClickMesh = mesh;
    lastClickKind = kind;
    lastClickIndex = index;
    if (currentManipContext && currentManipContext->multiComponentMode) {
        const char* type = kind == kZemEdge ? "edge" : kind == kZemFace ? "face" : kind == kZemVertex ? "vertex" : nullptr;
        if (type) MGlobal::executeCommand(MString("vL_setSelType(\"") + type + "\")", false, false);
    }

    int effectiveMode = 0, continuationDirection = -1;
    std::vector<zemClickElement> elements;
    // Must run before this click is pushed to the history; otherwise the last record would be the
    // click itself and every click would look like a repeat.
    extendLoopRingClick(mesh, kind, index, mergeMode, effectiveMode, elements, continuationDirection);
    if (elements.empty()) return;

    // The record stays even when nothing changes: it still starts a continuation.
    zemComponentRecord record;
    // Stores the mode as clicked, not the effective one. A toggle is therefore kept as 1 and never
    // matches the 2 or 3 that the next click is compared by.
    record.mergeMode = mergeMode;
    record.continuationDirection = continuationDirection;
    record.isClick = true;
    record.kind = kind;
    record.index = index;
    record.mesh = mesh;
    pushSelHistory(record);

    MSelectionList merged;
    if (!mergeComponentSelection(mesh, kind, elements, effectiveMode, merged)) return;
    gSelectionAfter = merged;
    // Read before the active list is replaced; a line later it would hold the new selection and
    // the state before the click would be lost.
    MGlobal::getActiveSelectionList(gSelectionBefore);
    MGlobal::setActiveSelectionList(gSelectionAfter, MGlobal::kReplaceList);
    MGlobal::executeCommand("vL_doSelection -s", true, true);
    if (currentManipContext) currentManipContext->reloadSelection();
}
