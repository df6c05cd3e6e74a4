// zemCtx's parser: which action the flags of a call choose, in each form's first-wins order, and the
// four flags that the parser carries out itself.
#include "zemCtxCmd.h"

#include <maya/MArgDatabase.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "frame/eventCallbacks.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// Reduces a call to one action: zemCtxParseArgs picks the query, edit or create table from the
// form of the call, firstSet finds the first entry that is set, and the chooser copies that flag's
// values into the command's fields. A running drag then ends if the action requires it, and only
// after that does applyParserFlags write the settings handled here. The numbers in the tables and
// switches are zemCtxAction values, so they must change together with the enum. Other flags in the
// same call are ignored, except -pmv, which accompanies -mv.
struct FlagAction {
    const char* flag;
    int action;
};

// The first flag of the list that is set, or none.
int firstSet(const MArgDatabase& db, const FlagAction* table, size_t count, const char** flag) {
    // Table order decides, not the order in the call: "-q -mo -mp" gives action 2, because -mp
    // comes first in the query table.
    for (size_t i = 0; i < count; ++i)
        if (db.isFlagSet(table[i].flag)) {
            *flag = table[i].flag;
            return table[i].action;
        }
    // The flag pointer is left untouched here, so it stays null in the callers and may be read
    // only once an action was found.
    return kCtxActionNone;
}

double radiansOf(const MArgDatabase& db, const char* flag, unsigned int index) {
    double degrees = 0;
    db.getFlagArgument(flag, index, degrees);
    // For example, 90 degrees becomes about 1.5708, the unit that manipOrientationArg holds.
    return degrees * (M_PI / 180.0);
}

}  // namespace

void zemCtxCmd::chooseQueryAction(const MArgDatabase& db) {
    // No values are read for a query; the code alone says what is asked. A flag that is missing
    // from this table, such as -mpx, gives action 0 when queried.
    static const FlagAction order[] = {{"-mp", 2},   {"-deb", 31}, {"-gfe", 56}, {"-gbe", 57}, {"-ctm", 62},
                                       {"-sid", 61}, {"-kft", 58}, {"-hps", 25}, {"-gfb", 55}, {"-mo", 7},
                                       {"-hs", 13},  {"-pn", 15},  {"-crm", 17}, {"-csm", 64}, {"-apm", 19},
                                       {"-cap", 20}, {"-mcm", 21}, {"-sym", 42}, {"-sm", 43},  {"-bct", 46},
                                       {"-cdc", 60}, {"-nci", 47}};
    const char* flag = nullptr;
    actionCode = firstSet(db, order, sizeof order / sizeof *order, &flag);
}

void zemCtxCmd::chooseCreateAction(const MArgDatabase& db) {
    static const FlagAction order[] = {
        {"-res", 22}, {"-upm", 52}, {"-rsy", 54}, {"-sh", 53},  {"-cnt", 1},  {"-ls", 23},  {"-sl", 24},
        {"-ua", 26},  {"-evr", 27}, {"-epl", 28}, {"-bed", 29}, {"-evd", 30}, {"-bug", 32}, {"-ctp", 33},
        {"-qsr", 34}, {"-qcd", 39}, {"-qap", 35}, {"-str", 36}, {"-sym", 40}, {"-dsm", 41}, {"-hsy", 44},
        {"-cis", 48}, {"-cam", 50}, {"-rm", 51},  {"-gsc", 49}, {"-ses", 63}, {"-gmv", 66}, {"-swp", 68}};
    const char* flag = nullptr;
    actionCode = firstSet(db, order, sizeof order / sizeof *order, &flag);
    switch (actionCode) {
        // -res and -cnt share componentTypeName, which is unambiguous because a call runs only one
        // of them.
        case 22:
        case 1:
            db.getFlagArgument(flag, 0, componentTypeName);
            break;
        case 27:
            // The width comes first on the command line and the length second: "-evr 0.2 0.5" sets
            // width 0.2 and length 0.5.
            db.getFlagArgument(flag, 0, extrudeVertWidth);
            db.getFlagArgument(flag, 1, extrudeVertLength);
            break;
        case 28:
            db.getFlagArgument(flag, 0, extrudePolyValue);
            break;
        case 29:
            db.getFlagArgument(flag, 0, bevelOffsetArg);
            break;
        case 30:
            db.getFlagArgument(flag, 0, extrudeVertDivisionsArg);
            break;
        case 35:
            // Only x, y and z are written; w keeps the 1 that MPoint starts with, so the value
            // remains a position.
            for (unsigned int i = 0; i < 3; ++i) db.getFlagArgument(flag, i, quadDrawPoint[i]);
            break;
        case 48:
            db.getFlagArgument(flag, 0, connItemIndex);
            break;
        case 49:
            // The syntax does not make the selection a default, so a call without object names
            // leaves this list empty.
            db.getObjects(splitObjects);
            break;
        case 66:
            db.getFlagArgument(flag, 1, manipValName);
            break;  // the first string is not read
        default:
            break;
    }
}

void zemCtxCmd::chooseEditAction(const MArgDatabase& db) {
    // -rm and -qsr take no value: with -e they do what they do without it.
    static const FlagAction order[] = {{"-bct", 45}, {"-apm", 18}, {"-crm", 16}, {"-lsn", 70}, {"-csm", 65},
                                       {"-mv", 67},  {"-hm", 71},  {"-gmv", 66}, {"-mcm", 14}, {"-mp", 3},
                                       {"-mpx", 4},  {"-mpy", 5},  {"-mpz", 6},  {"-mo", 8},   {"-mox", 9},
                                       {"-moy", 10}, {"-moz", 11}, {"-msx", 12}, {"-msy", 12}, {"-msz", 12},
                                       {"-ssc", 37}, {"-kft", 59}, {"-rc", 38},  {"-rm", 51},  {"-qsr", 34}};
    const char* flag = nullptr;
    actionCode = firstSet(db, order, sizeof order / sizeof *order, &flag);
    switch (actionCode) {
        case 45:
            db.getFlagArgument(flag, 0, bridgeCurveTypeArg);
            break;
        case 18:
            db.getFlagArgument(flag, 0, appendMeshName);
            break;
        case 16:
            db.getFlagArgument(flag, 0, refMeshName);
            break;
        case 65:
            db.getFlagArgument(flag, 0, slideMeshName);
            break;
        case 67:
            // Index 1 is the second string; as with -gmv, the first one is not read.
            db.getFlagArgument(flag, 1, manipValName);
            db.getFlagArgument(flag, 2, manipValue);
            // With -pmv the call also carries the value from before the change, so it becomes
            // action 69 and is the one parsed call that Maya keeps for undo. This has to follow
            // the reset of undoable in zemCtxParseArgs.
            if (db.isFlagSet("-pmv")) {
                db.getFlagArgument("-pmv", 0, prevManipValue);
                undoable = true;
                actionCode = kCtxActionManipValWithPrev;
            }
            break;
        case 66:
            db.getFlagArgument(flag, 1, manipValName);
            break;
        case 59:
            db.getFlagArgument(flag, 0, keepFacesTogetherArg);
            break;
        case 38:
            db.getFlagArgument(flag, 0, resetCustomPart);
            break;
        default:
            // Also reached by flags without values to read here and by a call that set no known
            // flag. In that last case flag is null, which does no harm because action 0 matches no
            // case that uses it.
            readManipTransformArgs(db, flag);
            break;
    }
}

// The position, orientation and scale edits (actions 3 to 12); angles arrive in degrees.
void zemCtxCmd::readManipTransformArgs(const MArgDatabase& db, const char* flag) {
    switch (actionCode) {
        case 3:
            for (unsigned int i = 0; i < 3; ++i) db.getFlagArgument(flag, i, manipPositionArg[i]);
            break;
        case 4:
        case 5:
        case 6:
            // The code gives the axis: -mpy is action 5, so index 1, which is y. The other two
            // coordinates keep the 0 from zemCtxParseArgs.
            db.getFlagArgument(flag, 0, manipPositionArg[actionCode - 4]);
            break;
        case 8:
            manipOrientationArg.x = radiansOf(db, flag, 0);
            manipOrientationArg.y = radiansOf(db, flag, 1);
            manipOrientationArg.z = radiansOf(db, flag, 2);
            break;
        case 9:
            // A single-axis edit fills only its own angle; the action code, not the zeros in the
            // others, tells which axis was meant.
            manipOrientationArg.x = radiansOf(db, flag, 0);
            break;
        case 10:
            manipOrientationArg.y = radiansOf(db, flag, 0);
            break;
        case 11:
            manipOrientationArg.z = radiansOf(db, flag, 0);
            break;
        case 12:
            // The letter gives the index: 'y' - 'x' is 1. The string comes from the table, so this
            // holds for the long flag name too. "-msx 2 -msy 3" gives a scale of (2, 1, 1), since
            // only the first table match is read.
            db.getFlagArgument(flag, 0, manipScaleArg[flag[3] - 'x']);  // "-msx" .. "-msz"
            break;
        default:
            break;
    }
}

// The parser's own work is done for the chosen flag only, so a later flag of the group stays unread.
void zemCtxCmd::applyParserFlags(const MArgDatabase& db) {
    switch (actionCode) {
        case kCtxActionLastSewNode:
            // Written straight to the bridge's variable, so it takes effect without an active
            // tool.
            db.getFlagArgument("-lsn", 0, bridgeLastSewNode);
            break;
        case kCtxActionHideManip:
            if (currentManipContext) {
                bool hidden = false;
                db.getFlagArgument("-hm", 0, hidden);
                currentManipContext->manipHidden = hidden;
                // The flag alone does not redraw anything, so the views are refreshed for the
                // change to show.
                refreshViews(false, false);
            }
            break;
        case kCtxActionMultiCompMode: {
            if (!currentManipContext) {
                // Without a tool there is no mode to set; clearing the action leaves doIt nothing
                // to run, and the call still succeeds.
                actionCode = kCtxActionNone;
                break;
            }
            // Starts outside the accepted values: 0 and 1 switch multi-component mode off and on,
            // 2 selects the "multi" selection mode, and other numbers leave the context as it is.
            int mode = -1;
            db.getFlagArgument("-mcm", 0, mode);
            if (mode == 0 || mode == 1) currentManipContext->multiComponentMode = mode == 1;
            if (mode == 2) currentManipContext->setSelectionMode("multi");
            break;
        }
        case kCtxActionSkipSelTypeCallback:
            db.getFlagArgument("-ssc", 0, skipSelTypeCallback);
            break;
        default:
            break;
    }
}

MStatus zemCtxCmd::zemCtxParseArgs(const MArgList& args) {
    MStatus status;
    MArgDatabase db(syntax(), args, &status);
    if (!status) return status;
    // A parsed call is not undoable unless a chooser says otherwise, so this must come before the
    // choosers run.
    undoable = false;
    // Axes that the call does not name must be neutral: 0 for position and orientation, 1 for
    // scale.
    manipPositionArg = MPoint(0, 0, 0);
    manipOrientationArg = MEulerRotation();
    manipScaleArg = MVector(1, 1, 1);
    if (db.isQuery())
        chooseQueryAction(db);
    else if (db.isEdit())
        chooseEditAction(db);
    else
        chooseCreateAction(db);
    // A gesture running meanwhile ends before the action changes what it works on, the parser's own
    // flags included.
    if (currentManipContext && actionEndsDrag(actionCode)) currentManipContext->endDragForOutsideChange();
    // Runs after the drag has ended, so -mcm does not switch the mode under a running gesture. It
    // may still reset actionCode to none, so doIt must read the code only after parsing.
    if (db.isEdit()) applyParserFlags(db);
    return MS::kSuccess;
}
