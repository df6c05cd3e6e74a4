#!/bin/sh
# Runs maxsim on the demo scenario and checks that the trace shows the three gestures.
set -u
MAXSIM=$1
SCRIPT=$2
OUT=$("$MAXSIM" "$SCRIPT") || { echo "maxsim failed"; echo "$OUT"; exit 1; }
echo "$OUT"
for expected in \
    "plug-in -> viewport:perspective WM_MBUTTONDOWN wParam=0" \
    "push command mode 202 -> \[1 202\]" \
    "push command mode 200 -> \[1 200\]" \
    "cursor now at (200,1004)" \
    "cursor VorlundMax.so#115" \
    "pop command mode -> \[1\]"; do
    echo "$OUT" | grep -q "$expected" || { echo "missing in the trace: $expected"; exit 1; }
done
