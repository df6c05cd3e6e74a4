#!/bin/sh
# Builds everything and runs every test. Needs no display: the tests start their own Xvfb.
# scripts/test.sh --sanitize: the same with AddressSanitizer and UndefinedBehaviorSanitizer (leak
# checks on), built into build-asan/.
set -e
if [ "${1:-}" = --sanitize ]; then
    VORLUND_BUILD=${VORLUND_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-asan}
    VORLUND_CMAKE_OPTIONS="-DVORLUND_SANITIZE=ON"
    # intercept_tls_get_addr=0: GCC 12's sanitizer runtime (Debian 12) takes a dynamic TLS block that
    # starts 16 bytes into a page for glibc 2.19's mmap'ed block and reads its "header", which is really
    # the allocator's chunk header. Mesa's swrast_dri.so, loaded with dlopen, has its TLS in such a
    # malloc'ed block, and at times it lands there: LeakSanitizer's tracer then scans a made-up range and
    # dies with SIGSEGV after the tests passed. Without the interception LeakSanitizer still counts those
    # blocks as reachable, as it does everything the dynamic linker allocates.
    export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:${LSAN_OPTIONS:-}"
elif [ $# -gt 0 ]; then
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
fi
. "$(dirname "$0")/lib/common.sh"
ensure_packages
build_project quiet
jobs=$(nproc 2>/dev/null || echo 2)
# llvmpipe rasterises the tests' small views in the drawing thread: its default, a worker per core in
# every test process while ctest runs one process per core, spends a third more processor time waking
# and waiting for the workers than it saves.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
cd "$VORLUND_BUILD"
# The tests' progress in steps of a tenth on one line; ctest's whole output stays in build/ctest.log.
# At the end: the output of each test that did not pass, then ctest's count. The status is ctest's:
# the group writes it whatever ctest answers (set -e would end the group at a failing ctest), and a
# status left by an earlier run is removed first, so a missing one counts as a failure.
log="$VORLUND_BUILD/ctest.log"
status="$VORLUND_BUILD/ctest.status"
rm -f "$status"
printf 'tests:'
{
    rc=0
    ctest -j "$jobs" --output-on-failure --timeout 300 || rc=$?
    echo "$rc" >"$status"
} 2>&1 |
    tee "$log" |
    awk '
        # "  12/2020 Test  #34: name ....   Passed    0.43 sec": a test ended.
        /^ *[0-9]+\/[0-9]+ Test +#/ {
            split($1, n, "/"); p = int(n[1] * 10 / n[2]) * 10
            if (p > shown) { printf " %d%%", p; shown = p; fflush() }
            keep = $0 !~ / Passed /
            if (keep) failed = failed "\n" $0 "\n"
            next
        }
        / tests passed, / { keep = 0; tail = 1 }
        /^ *Start +[0-9]+:/ { keep = 0; next }
        keep { failed = failed $0 "\n"; next }
        tail { summary = summary $0 "\n" }
        END {
            print ""
            if (failed != "") printf "%s\n", failed
            printf "%s", summary
        }'
echo "The whole output: $log"
rc=$(cat "$status" 2>/dev/null) || rc=1
exit "${rc:-1}"
