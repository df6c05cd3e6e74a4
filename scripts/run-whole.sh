#!/bin/sh
# Runs every test program of the build whole (all its cases in one process), one program at a time,
# as a developer runs one by hand; ctest runs each case in a process of its own. Builds nothing.
#   scripts/run-whole.sh [PATTERN [ARG...]]   only the programs whose name contains PATTERN ("" for
#                                            all), each given the ARGs (e.g. --gtest_shuffle
#                                            --gtest_random_seed=7 to run the cases in another order)
# Prints one line per program and a summary; each program's output is kept in build/run-whole/.
# A program runs with the environment ctest gives its cases: GL programs share one Xvfb started here,
# PIXELS programs (softpipe) start a private one each.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORLUND_BUILD:-$root/build}
pattern=${1:-}
[ $# -gt 0 ] && shift
[ -d "$build/bin" ] || { echo "run-whole.sh: no build in $build (build it first)" >&2; exit 2; }
logs="$build/run-whole"
mkdir -p "$logs"

# The test programs are those gtest_discover_tests wrote a case list for.
lists=$(find "$build/tests" -name '*\[1\]_tests.cmake' | sort)
[ -n "$lists" ] || { echo "run-whole.sh: no test lists under $build/tests" >&2; exit 2; }

xvfb_dir=$(mktemp -d)
xvfb_started=0
cleanup() {
    [ "$xvfb_started" = 1 ] && "$root/scripts/xvfb.sh" stop "$xvfb_dir"
    rm -rf "$xvfb_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

passed=0
failed=0
failed_names=""
for list in $lists; do
    name=$(basename "$list")
    name=${name%\[1\]_tests.cmake}
    program="$build/bin/$name"
    case "$name" in *"$pattern"*) ;; *) continue ;; esac
    [ -x "$program" ] || continue
    # The case list's first entry gives ctest's working directory and environment for the program.
    props=$(grep -m1 '^set_tests_properties' "$list")
    workdir=$(printf '%s\n' "$props" | sed -n 's/.*WORKING_DIRECTORY \([^ ]*\) .*/\1/p')
    [ -d "$workdir" ] || workdir="$build"
    kind=plain
    case "$props" in
        *GALLIUM_DRIVER=softpipe*) kind=pixels ;;
        *FIXTURES_REQUIRED\ XVFB*) kind=gl ;;
    esac
    if [ "$kind" = gl ] && [ "$xvfb_started" = 0 ]; then
        "$root/scripts/xvfb.sh" start "$xvfb_dir" || exit 1
        xvfb_started=1
    fi
    log="$logs/$name.log"
    start=$(date +%s)
    case "$kind" in
        pixels) (cd "$workdir" && env -u DISPLAY -u VORLUND_XVFB_DIR GALLIUM_DRIVER=softpipe "$program" "$@") >"$log" 2>&1 ;;
        *) (cd "$workdir" && env -u DISPLAY VORLUND_XVFB_DIR="$xvfb_dir" "$program" "$@") >"$log" 2>&1 ;;
    esac
    rc=$?
    seconds=$(($(date +%s) - start))
    total=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -1)
    bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:.*/\1/p' "$log" | tail -1)
    if [ "$rc" = 0 ] && [ -n "$total" ]; then
        passed=$((passed + 1))
        printf '%-40s passed   %s tests, %ss\n' "$name" "$total" "$seconds"
    else
        failed=$((failed + 1))
        failed_names="$failed_names $name"
        if [ -n "$bad" ] && [ -n "$total" ]; then
            why="$bad of $total tests"
        else
            why="exit status $rc, no summary (crash or hang?)"
        fi
        printf '%-40s FAILED   %s, %ss (%s)\n' "$name" "$why" "$seconds" "$log"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ] || { echo "failed:$failed_names"; exit 1; }
