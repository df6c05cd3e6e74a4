#!/bin/sh
# scripts/fuzz.sh [SECONDS] [TARGET ...]: builds the libFuzzer targets of tests/fuzz with clang
# (AddressSanitizer and UndefinedBehaviorSanitizer on) into build-fuzz/, then runs each for SECONDS
# (default 60), two at a time. Per target it prints the executions per second and, for a crash, the
# input that caused it; that input belongs in tests/fuzz/<target>/corpus once the fault is mended, so
# the normal suite replays it. New inputs the fuzzer finds go to build-fuzz/corpus/<target>.
#
# scripts/fuzz.sh --gestures SECONDS [SEED]: builds the gesture fuzzer (tests/gestures) into build/ and
# plays random gesture sequences in mayasim sessions for SECONDS, from seed SEED on (default: one from
# the clock), VORLUND_FUZZ_PARALLEL sessions at once (default 2). It prints how many sequences and steps
# ran and each failure's shrunk input script (also written to build/gesture-fuzz/), and fails when any
# sequence failed. GESTURE_IGNORE=key-held,mode skips invariants whose fault is known (see the README).
set -e
. "$(dirname "$0")/lib/common.sh"
if [ "${1:-}" = --gestures ]; then
    seconds=${2:-}
    seed=${3:-}
    case "$seconds$seed" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh --gestures SECONDS [SEED]" >&2; exit 2 ;; esac
    ensure_packages
    build_project quiet gesture_fuzz
    xvfb=$(mktemp -d)
    "$VORLUND_ROOT/scripts/xvfb.sh" start "$xvfb"
    status=0
    VORLUND_XVFB_DIR=$xvfb "$VORLUND_BUILD/bin/gesture_fuzz" --seconds "$seconds" ${seed:+--seed "$seed"} \
        --jobs "${VORLUND_FUZZ_PARALLEL:-2}" --out "$VORLUND_BUILD/gesture-fuzz" || status=$?
    "$VORLUND_ROOT/scripts/xvfb.sh" stop "$xvfb"
    rm -rf "$xvfb"
    exit $status
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET ...] | --gestures SECONDS [SEED]" >&2; exit 2 ;; esac
parallel=${VORLUND_FUZZ_PARALLEL:-2}
build="$VORLUND_ROOT/build-fuzz"
ensure_packages
command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S "$VORLUND_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUND_FUZZ=ON >/dev/null
targets="$*"
[ -n "$targets" ] || targets=$(cat "$build/fuzz-targets.txt")
programs=""
for t in $targets; do programs="$programs fuzz_$t"; done
echo "Building$programs into $build ..."
cmake --build "$build" -j "${VORLUND_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target $programs

# The runtime is the shared one (see CMakeLists.txt), loaded after the C++ library: that is fine.
# Allocations beyond what a host would grant fail as they do there (std::bad_alloc), not as a report.
export ASAN_OPTIONS="verify_asan_link_order=0:allocator_may_return_null=1:max_allocation_size_mb=512:detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
runs="$build/runs"
mkdir -p "$runs"

run_one() {
    t=$1
    corpus="$build/corpus/$t"
    crashes="$build/crashes/$t"
    mkdir -p "$corpus" "$crashes" "$runs/$t"
    # Each target runs in a folder of its own: the hosts write their preferences and logs there.
    status=0
    (cd "$runs/$t" && "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$VORLUND_ROOT/tests/fuzz/$t/corpus" \
        >"$runs/$t.log" 2>&1) || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$t.log" | tail -1)
    per=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$runs/$t.log" | tail -1)
    if [ $status -eq 0 ]; then
        echo "$t: ${per:-?} executions per second (${execs:-?} in ${seconds} s), no crash"
    else
        echo "$t: FAILED after ${execs:-?} executions (status $status); log $runs/$t.log"
        grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)|Test unit written to" "$runs/$t.log" | head -5 | sed 's/^/    /'
    fi
    return $status
}

# A pool of $parallel runs: the next target starts as soon as one ends.
statusDir="$runs/status"
rm -rf "$statusDir"
mkdir -p "$statusDir"
for t in $targets; do
    while [ "$(ls "$statusDir" | grep -c '\.running$')" -ge "$parallel" ]; do sleep 1; done
    touch "$statusDir/$t.running"
    (run_one "$t" && touch "$statusDir/$t.ok" || touch "$statusDir/$t.failed"; rm -f "$statusDir/$t.running") &
done
wait
! ls "$statusDir" | grep -q '\.failed$'
