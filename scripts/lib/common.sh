# Shared by scripts/demo.sh and scripts/test.sh: the Debian packages the build needs, and the build.

VORLUND_ROOT=$(cd "$(dirname "$0")/.." && pwd)
VORLUND_BUILD=${VORLUND_BUILD:-$VORLUND_ROOT/build}

# Everything a fresh Debian 12 machine lacks to build and test the project.
VORLUND_PACKAGES="g++ cmake make pkg-config binutils-mingw-w64-x86-64 \
 libgtest-dev libgmock-dev libbenchmark-dev \
 libgl-dev libglx-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri libglx-mesa0 libglew-dev \
 xvfb libcrypto++-dev libnanoflann-dev libpng-dev libre2-dev"

ensure_packages() {
    missing=""
    for p in $VORLUND_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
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
        # The progress in steps of a tenth, on one line; the status is the build's, not the filter's.
        status="$VORLUND_BUILD/build.status"
        printf 'progress:'
        { cmake --build "$VORLUND_BUILD" -j "$jobs" $targets; echo $? >"$status"; } 2>&1 |
            tee "$VORLUND_BUILD/build.log" |
            awk -F'[][%]' '/^\[ *[0-9]+%\]/ { p = int($2 / 10) * 10; if (p > shown) { printf " %d%%", p; shown = p; fflush() } }
                           END { print "" }'
        [ "$(cat "$status")" = 0 ] || { tail -40 "$VORLUND_BUILD/build.log"; return 1; }
    else
        cmake --build "$VORLUND_BUILD" -j "$jobs"
    fi
}
