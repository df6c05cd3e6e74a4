#!/bin/sh
# Runs maxsim on a demo scenario and checks that the trace holds each expected line (fixed strings):
# maxsim_demo_test.sh MAXSIM SCRIPT EXPECTED...
set -u
MAXSIM=$1
SCRIPT=$2
shift 2
OUT=$("$MAXSIM" "$SCRIPT") || { echo "maxsim failed"; echo "$OUT"; exit 1; }
echo "$OUT"
for expected in "$@"; do
    echo "$OUT" | grep -qF -- "$expected" || { echo "missing in the trace: $expected"; exit 1; }
done
