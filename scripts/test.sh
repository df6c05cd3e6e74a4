#!/bin/sh
# Builds everything and runs every test. Needs no display: the tests start their own Xvfb.
# scripts/test.sh --sanitize: the same with AddressSanitizer and UndefinedBehaviorSanitizer (leak
# checks on), built into build-asan/.
set -e
if [ "${1:-}" = --sanitize ]; then
    VORLUND_BUILD=${VORLUND_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-asan}
    VORLUND_CMAKE_OPTIONS="-DVORLUND_SANITIZE=ON"
    export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:${LSAN_OPTIONS:-}"
elif [ $# -gt 0 ]; then
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
fi
. "$(dirname "$0")/lib/common.sh"
ensure_packages
build_project
jobs=$(nproc 2>/dev/null || echo 2)
cd "$VORLUND_BUILD"
ctest -j "$jobs" --output-on-failure --timeout 300
