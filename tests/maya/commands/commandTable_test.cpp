// The command table against the list of rows users know: every field of every row, the counts of
// each kind of row and the lookup by name.
#include <gtest/gtest.h>

#include "expectedCommandRows.h"

#include "commands/rowHandlers.h"
#include "commands/zemCommandTable.h"

#include <map>
#include <set>
#include <string>

namespace {

using Handler = void (*)();

// Turns the name after "handler:" in an expected action into the address of the real function, so
// the table's function pointers can be compared. The static map is built on the first call and
// returned by reference, so the iterators from two separate calls in the row test belong to the
// same map.
const std::map<std::string, Handler>& handlersByName() {
    static const std::map<std::string, Handler> handlers = {
        {"onTargetWeldPress", &onTargetWeldPress},
        {"onTargetWeldRelease", &onTargetWeldRelease},
        {"onBevelPress", &onBevelPress},
        {"onBevelRelease", &onBevelRelease},
        {"onBridgePress", &onBridgePress},
        {"onBridgeRelease", &onBridgeRelease},
        {"onConnectPress", &onConnectPress},
        {"onConnectRelease", &onConnectRelease},
        {"onExtrudePress", &onExtrudePress},
        {"onExtrudeRelease", &onExtrudeRelease},
        {"onExtrudeBevelPress", &onExtrudeBevelPress},
        {"onExtrudeBevelRelease", &onExtrudeBevelRelease},
        {"onMultiCutPress", &onMultiCutPress},
        {"onMultiCutRelease", &onMultiCutRelease},
        {"onTweakPress", &onTweakPress},
        {"onTweakRelease", &onTweakRelease},
        {"onQuadDrawPress", &onQuadDrawPress},
        {"onQuadDrawRelease", &onQuadDrawRelease},
        {"onZemToolRow", &onZemToolRow},
        {"onCustomPivotTool", &onCustomPivotTool},
        {"onCurveSnapPress", &onCurveSnapPress},
        {"onCurveSnapRelease", &onCurveSnapRelease},
        {"onGridSnapPress", &onGridSnapPress},
        {"onGridSnapRelease", &onGridSnapRelease},
        {"onPointSnapPress", &onPointSnapPress},
        {"onPointSnapRelease", &onPointSnapRelease},
        {"onIncreaseManipSize", &onIncreaseManipSize},
        {"onDecreaseManipSize", &onDecreaseManipSize},
        {"onSelectPress", &onSelectPress},
        {"onSelectRelease", &onSelectRelease},
        {"onMovePress", &onMovePress},
        {"onMoveRelease", &onMoveRelease},
        {"onRotatePress", &onRotatePress},
        {"onRotateRelease", &onRotateRelease},
        {"onScalePress", &onScalePress},
        {"onScaleRelease", &onScaleRelease},
        {"onSoftSelToolToggle", &onSoftSelToolToggle},
        {"onSoftSelStickyPress", &onSoftSelStickyPress},
        {"onSoftSelStickyRelease", &onSoftSelStickyRelease},
        {"onPaintPress", &onPaintPress},
        {"onPaintRelease", &onPaintRelease},
        {"selectSimilarHandler", &selectSimilarHandler}};
    return handlers;
}

// Copies the Maya string into a std::string, so that EXPECT_EQ compares characters with the
// expected const char* and not two pointers.
std::string text(const MString& s) {
    return s.asChar();
}

}  // namespace

TEST(commands_Table, EveryRowMatchesItsExpectedFields) {
    const std::vector<ExpectedRow>& expected = expectedCommandRows();
    // Has to be fatal: the loop indexes zemCommandTable with the expected list's indices, and a
    // shorter table would be read past its end.
    ASSERT_EQ(zemCommandTable.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedRow& want = expected[i];
        const zemCommandRow& row = zemCommandTable[i];
        // Dividers have empty names, so the position is what identifies them in a failure message.
        SCOPED_TRACE("row " + std::to_string(want.position) + " " + want.name);
        // Checks the expected list itself: positions count from 1, so index 15 must hold row 16. A
        // row left out or numbered twice stops the test here.
        ASSERT_EQ(want.position, static_cast<int>(i) + 1);
        EXPECT_EQ(text(row.name), want.name);
        EXPECT_EQ(text(row.label), want.label);
        EXPECT_EQ(text(row.menuPath), want.path);
        EXPECT_STREQ(row.image, want.image);
        EXPECT_EQ(row.separator, want.kind == Divider);
        EXPECT_EQ(row.direct, want.kind == Direct);
        EXPECT_EQ(row.checkBox, want.kind == CheckBox);
        // Dividers, direct rows and check boxes also count as in the menu; Hotkey is the one kind
        // that stays out.
        EXPECT_EQ(row.inMenu, want.kind != Hotkey);

        std::string action = want.action;
        // The prefix is 8 characters long, so "handler:onBevelPress" is looked up as
        // "onBevelPress". A row has either a handler or MEL text, and each branch also checks that
        // the other field is unset.
        if (action.rfind("handler:", 0) == 0) {
            auto handler = handlersByName().find(action.substr(8));
            // Fatal, because the next check dereferences the iterator.
            ASSERT_NE(handler, handlersByName().end()) << action;
            EXPECT_EQ(row.handler, handler->second);
            EXPECT_EQ(text(row.melCommand), "");
        } else {
            EXPECT_EQ(row.handler, nullptr);
            EXPECT_EQ(text(row.melCommand), action);
        }
    }
}

TEST(commands_Table, HasTheKindsOfRowsInTheirNumbers) {
    int dividers = 0, hotkeys = 0, direct = 0, handlers = 0;
    std::set<std::string> names;
    for (const zemCommandRow& row : zemCommandTable) {
        // Each flag adds 0 or 1 to its count.
        dividers += row.separator;
        hotkeys += !row.inMenu;
        direct += row.direct;
        handlers += row.handler != nullptr;
        // Dividers share the empty name, so they are left out of the uniqueness check. insert()
        // reports false in second when a name is already there.
        if (!row.separator) {
            EXPECT_TRUE(names.insert(text(row.name)).second) << "twice: " << text(row.name);
        }
    }
    EXPECT_EQ(zemCommandTable.size(), 165u);
    EXPECT_EQ(dividers, 20);
    EXPECT_EQ(hotkeys, 38);
    EXPECT_EQ(direct, 7);
    EXPECT_EQ(handlers, 42);
    // Every handler of the set is reached by exactly one row.
    EXPECT_EQ(handlersByName().size(), 42u);
}

TEST(commands_Table, LooksRowsUpByExactName) {
    const zemCommandRow* hide = findCommandRow("objectHideTGL");
    ASSERT_NE(hide, nullptr);
    // Comparing addresses shows that the lookup returns the table's own row and not a copy or
    // another row with equal fields.
    EXPECT_EQ(hide, &zemCommandTable[0]);
    // Near misses must give null: another case, a trailing blank, and the prefix that the runtime
    // commands carry but the table's names do not.
    EXPECT_EQ(findCommandRow("ObjectHideTGL"), nullptr);
    EXPECT_EQ(findCommandRow("objectHideTGL "), nullptr);
    EXPECT_EQ(findCommandRow("vL_objectHideTGL"), nullptr);
    // The empty name is the first divider's.
    EXPECT_EQ(findCommandRow(""), &zemCommandTable[15]);
}
