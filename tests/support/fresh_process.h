// Running one test case in a fresh process of the test program, for cases about a plug-in's state at
// load, which a process has only once.
#pragma once

namespace testsupport {

// Runs the current case alone (--gtest_filter) in a fresh process of this program and waits for it:
// its output shows here and its failure fails the current case. Call it from SetUp and skip the case
// when it answers true; it answers true whenever it tried.
bool runCaseInFreshProcess();

}  // namespace testsupport
