# Shared by the demo scenarios: show a mayasim session as it would be typed in a shell, then run it.
# Needs MAYASIM (the program) and PREFS (the preferences folder) to be set: `demo_args "$@"` sets them,
# with BUILD (absolute), from a scenario's two arguments.

demo_args() {
    usage="usage: $(basename "$0") BUILD_DIR PREFS_DIR"
    BUILD=$(cd "${1:?$usage}" && pwd) || exit 1
    PREFS=${2:?$usage}
    MAYASIM="$BUILD/bin/mayasim"
}

# The arguments as a shell would need them typed: quoted where they hold anything but plain characters.
quoted() {
    out=""
    for arg in "$@"; do
        case $arg in
            *[!A-Za-z0-9_./=-]*) arg="'$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")'" ;;
        esac
        out="$out $arg"
    done
    printf '%s' "${out# }"
}

title() {
    printf '\n=== %s\n' "$1"
}

session() {  # the mayasim arguments
    printf '$ mayasim %s\n' "$(quoted "$@")"
    "$MAYASIM" --prefs "$PREFS" "$@"
    printf '(exit status %s)\n' "$?"
}

scene() {  # a title, then the mayasim arguments
    title "$1"
    shift
    session "$@"
}

# An input-script scenario with pictures: a title, the pictures' folder name under the build's
# demo-pictures, then the script. Needs BUILD (absolute) as well. The script's `png` lines write into
# that folder, whose contents are listed afterwards.
picture_session() {
    title "$1"
    pictures="$BUILD/demo-pictures/$2"
    rm -rf "$pictures" && mkdir -p "$pictures"
    (cd "$pictures" && session --input "$3")
    printf 'Pictures of the view: %s/\n' "$pictures"
    ls "$pictures" | sed 's/^/  /'
}
