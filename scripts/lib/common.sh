# Shared by scripts/demo.sh and scripts/test.sh: the Debian packages the build needs, and the build.

# Both may be given: another source tree (the scripts' own tests build a small project) or build folder.
VORLUND_ROOT=${VORLUND_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
VORLUND_BUILD=${VORLUND_BUILD:-$VORLUND_ROOT/build}

# Everything a fresh Debian 12 machine lacks to build and test the project.
VORLUND_PACKAGES="g++ cmake make pkg-config binutils-mingw-w64-x86-64 \
 libgtest-dev libgmock-dev libbenchmark-dev \
 libgl-dev libglx-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri libglx-mesa0 libglew-dev \
 xvfb libcrypto++-dev libnanoflann-dev libpng-dev libre2-dev"

ensure_packages() {
    # One query for them all: one per package takes seconds on a busy machine.
    installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $VORLUND_PACKAGES 2>/dev/null |
        awk '/ install ok installed$/ { printf "%s ", $1 }')"
    missing=""
    for p in $VORLUND_PACKAGES; do
        case "$installed" in *" $p "*) ;; *) missing="$missing $p" ;; esac
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y --no-install-recommends $missing
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
        exit 1
    fi
}

# build_project [quiet [TARGET...]]: quiet keeps the compiler's output in build/build.log unless the
# build fails, and shows only the build's progress; targets limit the build to those programs.
build_project() {
    jobs=$(nproc 2>/dev/null || echo 2)
    cmake -S "$VORLUND_ROOT" -B "$VORLUND_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VORLUND_CMAKE_OPTIONS:-} >/dev/null ||
        return 1
    if [ "${1:-}" = quiet ]; then
        shift
        targets=""
        [ $# -gt 0 ] && targets="--target $*"
        echo "Building into $VORLUND_BUILD ..."
        # The progress in steps of a tenth, on one line; the status is the build's, not the filter's. It
        # is written whatever the build answers (under set -e a failing build would end the group before
        # it), and the one of an earlier build is removed first: no status counts as a failed build.
        status="$VORLUND_BUILD/build.status"
        rm -f "$status"
        printf 'progress:'
        {
            rc=0
            cmake --build "$VORLUND_BUILD" -j "$jobs" $targets || rc=$?
            echo "$rc" >"$status"
        } 2>&1 |
            tee "$VORLUND_BUILD/build.log" |
            awk -F'[][%]' '/^\[ *[0-9]+%\]/ { p = int($2 / 10) * 10; if (p > shown) { printf " %d%%", p; shown = p; fflush() } }
                           END { print "" }'
        [ "$(cat "$status" 2>/dev/null)" = 0 ] || { tail -40 "$VORLUND_BUILD/build.log"; return 1; }
    else
        cmake --build "$VORLUND_BUILD" -j "$jobs"
    fi
}
