# Shared by the demo scenarios: show a mayasim session as it would be typed in a shell, then run it.
# Needs MAYASIM (the program) and PREFS (the preferences folder) to be set.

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
