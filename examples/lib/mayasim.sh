# Shared by the demo scenarios: show a session as it would be typed in a shell, then run it.
# Needs MAYASIM (the program), PREFS (the preferences folder) and ROOT (the repository): `demo_args "$@"`
# sets them, with BUILD, all absolute, from a scenario's two arguments. Every printed command runs as
# shown from the repository's root.

demo_args() {
    usage="usage: $(basename "$0") BUILD_DIR PREFS_DIR"
    BUILD=$(cd "${1:?$usage}" && pwd) || exit 1
    mkdir -p "${2:?$usage}" && PREFS=$(cd "$2" && pwd) || exit 1
    MAYASIM="$BUILD/bin/mayasim"
    ROOT=${VORLUND_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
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

# A path inside the repository as seen from the folder $1; others stay as they are.
shown_path() {
    case $2 in
        "$ROOT" | "$ROOT"/*) realpath -m --relative-to="$1" "$2" ;;
        *) printf '%s' "$2" ;;
    esac
}

# The arguments quoted, with the repository's paths (whole or inside an argument) as seen from $1.
quoted_from() {
    from=$1
    shift
    prefix="$(shown_path "$from" "$ROOT")/"
    [ "$prefix" = "./" ] && prefix=""
    for arg in "$@"; do
        case $arg in
            /*) arg=$(shown_path "$from" "$arg") ;;
            *) while case $arg in *"$ROOT/"*) true ;; *) false ;; esac; do
                   arg="${arg%%"$ROOT/"*}$prefix${arg#*"$ROOT/"}"
               done ;;
        esac
        set -- "$@" "$arg"
        shift
    done
    quoted "$@"
}

title() {
    printf '\n=== %s\n' "$1"
}

session() {  # the mayasim arguments
    printf '$ %s\n' "$(quoted_from "$ROOT" "$MAYASIM" --prefs "$PREFS" "$@")"
    "$MAYASIM" --prefs "$PREFS" "$@"
    printf '(exit status %s)\n' "$?"
}

scene() {  # a title, then the mayasim arguments
    title "$1"
    shift
    session "$@"
}

# One of the build's host programs, with the preferences folder. Pictures are read from the view's front
# buffer, which needs Mesa's softpipe.
host_program() {  # the program's name, then its arguments
    name=$1
    shift
    printf '$ %s\n' "$(quoted_from "$ROOT" GALLIUM_DRIVER=softpipe "MAYASIM_PREFS_DIR=$PREFS" "$BUILD/bin/$name" "$@")"
    GALLIUM_DRIVER=softpipe MAYASIM_PREFS_DIR="$PREFS" "$BUILD/bin/$name" "$@"
    printf '(exit status %s)\n' "$?"
}

# A folder under the build's demo-pictures, emptied.
pictures_folder() {
    pictures="$BUILD/demo-pictures/$1"
    rm -rf "$pictures" && mkdir -p "$pictures"
}

# The pictures written into a folder, on one line: how many, and the first and last by name.
list_pictures() {  # the folder
    shown=$(shown_path "$ROOT" "$1")
    set -- $(ls "$1")
    case $# in
        0) printf 'No pictures in %s/\n' "$shown" ;;
        1 | 2) printf 'Pictures of the view in %s/: %s\n' "$shown" "$*" ;;
        *) first=$1 count=$#
           shift $(($# - 1))
           printf 'Pictures of the view in %s/: %s to %s (%s files)\n' "$shown" "$first" "$1" "$count" ;;
    esac
}

# An input-script scenario with pictures: a title, the pictures' folder name under the build's
# demo-pictures, then the script. The script's `png` lines write into that folder, listed afterwards.
picture_session() {
    title "$1"
    pictures_folder "$2"
    printf '$ (cd %s && %s)\n' "$(shown_path "$ROOT" "$pictures")" \
        "$(quoted_from "$pictures" "$MAYASIM" --prefs "$PREFS" --input "$3")"
    (cd "$pictures" && "$MAYASIM" --prefs "$PREFS" --input "$3")
    printf '(exit status %s)\n' "$?"
    list_pictures "$pictures"
}
