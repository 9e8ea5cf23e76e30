# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing (apt-get, through sudo when not root).
OSK_PACKAGES="g++ cmake ninja-build pkg-config zlib1g-dev libgtest-dev qt6-base-dev \
libgl-dev fonts-liberation python3"

osk_install_deps() {
    local missing=""
    for p in $OSK_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        # A Debian installed with a root password has no sudo.
        if ! command -v sudo >/dev/null; then
            echo "sudo is not installed: as root, run 'apt-get install$missing', then run this again." >&2
            return 1
        fi
        sudo="sudo"
    fi
    echo "Installing missing packages:$missing"
    # sudo drops the environment, so the frontend is passed through env.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
