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
    echo "Installing missing packages:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo apt-get install -y -qq --no-install-recommends $missing
}
