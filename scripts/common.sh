# shellcheck shell=bash
# Shared by ./play and ./test: step headers and the Debian package check.
# Sourced, never run on its own. The package list lives in scripts/packages.txt next to this file.

ORBITRA_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ORBITRA_PACKAGES_FILE="$ORBITRA_SCRIPTS_DIR/packages.txt"

# Prints a short step header. Goes to stderr so that a program's own output stays alone on stdout.
orbitra_step() {
    if [[ -t 2 ]]; then
        printf '\n\033[1m==> %s\033[0m\n' "$*" >&2
    else
        printf '\n==> %s\n' "$*" >&2
    fi
}

orbitra_warn() {
    printf 'warning: %s\n' "$*" >&2
}

orbitra_die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Prints the package names from packages.txt, one per line, without comments or blank lines.
orbitra_required_packages() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        line=${line%%#*}
        line=${line//[[:space:]]/}
        [[ -n $line ]] && printf '%s\n' "$line"
    done <"$ORBITRA_PACKAGES_FILE"
}

# True when dpkg knows the package as installed (any architecture).
orbitra_package_installed() {
    local status line
    status=$(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null) || return 1
    while IFS= read -r line; do
        [[ $line == *" installed" ]] && return 0
    done <<<"$status"
    return 1
}

# Prints the required packages that are not installed, one per line.
orbitra_missing_packages() {
    local package
    while IFS= read -r package; do
        orbitra_package_installed "$package" || printf '%s\n' "$package"
    done < <(orbitra_required_packages)
}

# Makes sure every package in packages.txt is installed. As root it installs the missing ones with
# apt-get; as anyone else it prints the line to run and exits non-zero.
orbitra_ensure_packages() {
    [[ -r $ORBITRA_PACKAGES_FILE ]] || orbitra_die "cannot read the package list $ORBITRA_PACKAGES_FILE"
    if ! command -v dpkg-query >/dev/null 2>&1; then
        orbitra_warn "dpkg-query not found: not a Debian system, so the package check is skipped." \
            "Install the equivalents of the packages in scripts/packages.txt yourself."
        return 0
    fi

    orbitra_step "Checking Debian packages"
    local -a missing
    mapfile -t missing < <(orbitra_missing_packages)
    if ((${#missing[@]} == 0)); then
        printf 'All %d required packages are installed.\n' "$(orbitra_required_packages | wc -l)" >&2
        return 0
    fi

    printf 'Missing packages: %s\n' "${missing[*]}" >&2
    if [[ $(id -u) -ne 0 ]]; then
        {
            printf '\nThese Debian packages are needed to build Orbitra. Install them with:\n\n'
            printf 'sudo apt-get install -y %s\n' "${missing[*]}"
            printf '\n(If apt cannot find them, run "sudo apt-get update" first.) Then run this command again.\n'
        } >&2
        exit 1
    fi

    orbitra_step "Installing missing packages with apt-get"
    export DEBIAN_FRONTEND=noninteractive
    # The package lists may be empty (fresh machine) or stale, so refresh them first. A failed
    # refresh is not fatal: the lists already on the machine may still have what is needed.
    apt-get -q -o DPkg::Lock::Timeout=300 update ||
        orbitra_warn "apt-get update failed; trying the install with the package lists already here"
    apt-get -q -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}" ||
        orbitra_die "apt-get could not install: ${missing[*]}"

    mapfile -t missing < <(orbitra_missing_packages)
    ((${#missing[@]} == 0)) || orbitra_die "still missing after apt-get install: ${missing[*]}"
}
