#!/bin/sh
# Builds everything and runs every test. Needs no display: the tests start their own Xvfb.
set -e
. "$(dirname "$0")/lib/common.sh"
ensure_packages
build_project
jobs=$(nproc 2>/dev/null || echo 2)
cd "$VORLUND_BUILD"
ctest -j "$jobs" --output-on-failure --timeout 300
