#!/bin/sh
# Plays a demo input script in mayasim from a scratch folder and checks that the session succeeded,
# printed each expected line (fixed strings) and wrote the pictures the script asks for:
# mayasim_demo_test.sh MAYASIM SCRIPT EXPECTED...
set -u
MAYASIM=$1
SCRIPT=$2
shift 2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
OUT=$(cd "$WORK" && "$MAYASIM" --prefs "$WORK/prefs" --input "$SCRIPT" 2>&1) || { echo "mayasim failed"; echo "$OUT"; exit 1; }
echo "$OUT"
for expected in "$@"; do
    echo "$OUT" | grep -qF -- "$expected" || { echo "missing in the output: $expected"; exit 1; }
done
for picture in $(sed -n 's/^png //p' "$SCRIPT"); do
    [ -s "$WORK/$picture" ] || { echo "no picture $picture"; exit 1; }
done
