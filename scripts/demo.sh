#!/bin/sh
# Builds the plug-ins, loads them into the simulated hosts and runs the demo scenarios of examples/.
set -e
. "$(dirname "$0")/lib/common.sh"
ensure_packages
build_project quiet
exec "$VORLUND_ROOT/examples/run-demo.sh" "$VORLUND_BUILD"
