#!/bin/sh
# scripts/test.sh against a small project of its own (VORLUND_ROOT, VORLUND_BUILD): its exit status is
# the build's and the tests' of the run itself, also after a green run left its status files behind, and
# in a new build folder. test_sh_test.sh PATH/TO/scripts/test.sh
set -u
TEST_SH=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export VORLUND_ROOT="$WORK/project"
mkdir -p "$VORLUND_ROOT"
# One program and one test; the test's verdict comes from verdict.sh, so it changes without a new
# configure.
cat >"$VORLUND_ROOT/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(scripttest C)
enable_testing()
add_executable(program program.c)
add_test(NAME verdict COMMAND sh ${CMAKE_SOURCE_DIR}/verdict.sh)
CMAKE
good_program() { echo 'int main(void) { return 0; }' >"$VORLUND_ROOT/program.c"; }
bad_program() { echo 'int main(void) { return undeclared; }' >"$VORLUND_ROOT/program.c"; }
passing_test() { echo 'exit 0' >"$VORLUND_ROOT/verdict.sh"; }
failing_test() { echo 'echo "the verdict is no"; exit 1' >"$VORLUND_ROOT/verdict.sh"; }

failures=0
# run NAME BUILD EXPECTED: runs test.sh into BUILD; its exit status must be 0 (EXPECTED ok) or not
# (EXPECTED fail), and the output must not show a status the script failed to read.
run() {
    out=$(VORLUND_BUILD="$WORK/$2" "$TEST_SH" 2>&1)
    rc=$?
    verdict=ok
    [ "$rc" = 0 ] || verdict=fail
    if [ "$verdict" != "$3" ]; then
        echo "FAILED: $1: exit status $rc, expected $3"
        failures=$((failures + 1))
    fi
    case "$out" in
        *"No such file"* | *"numeric argument"* | *"Illegal number"*)
            echo "FAILED: $1: the status was not read"
            failures=$((failures + 1))
            ;;
    esac
    printf '%s\n' "--- $1 (exit status $rc)" "$out"
}

good_program
passing_test
run "green run" build ok
failing_test
run "failing test after a green run" build fail
passing_test
run "green again" build ok
bad_program
run "failing compile after a green run" build fail
case "$out" in *tests:*) echo "FAILED: the tests ran after a failed build"; failures=$((failures + 1)) ;; esac
good_program
failing_test
run "failing test in a new build folder" fresh-test fail
bad_program
passing_test
run "failing compile in a new build folder" fresh-build fail

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "all cases passed"
