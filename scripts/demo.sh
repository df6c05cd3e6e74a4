#!/bin/sh
# Builds the plug-ins, loads them into the simulated hosts and runs the demo scenarios of examples/.
set -e
. "$(dirname "$0")/lib/common.sh"
ensure_packages
# Only the programs the scenarios run: the host drivers (which bring the plug-ins) and the host programs
# of the scenarios that no MEL command reaches.
build_project quiet mayasim maxsim drag_demo manipulators_demo snapshot_demo meshwalk_demo overlay_hits_demo
exec "$VORLUND_ROOT/examples/run-demo.sh" "$VORLUND_BUILD"
