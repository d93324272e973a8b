#!/usr/bin/env bash
# Installs the Debian packages that Kindling builds, tests and runs with. This list is the one place
# they are named. Quick when everything is there: one dpkg-query per package, no apt.
set -euo pipefail

packages=(
    # build and tests
    g++ cmake ninja-build pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    # the sources' formatting (tools/format.sh, checked by CI)
    clang-format-14
    # window, input, audio device and GLES 3 through Mesa
    libsdl2-dev libgles-dev libegl-dev
    # Mesa's EGL and software drivers: the offscreen rendering tests draw through them
    libegl-mesa0 libgl1-mesa-dri
    # text: shaping and rendering, the system's fonts, line breaks
    libfreetype-dev libharfbuzz-dev libfontconfig-dev libunibreak-dev
    # pictures and sounds, 2D and 3D physics, debug overlay
    libstb-dev libvorbis-dev libbox2d-dev libbullet-dev libimgui-dev
    # the pictures' zlib streams and checksums
    libdeflate-dev
    # fonts the language table's scripts need
    fonts-dejavu-core fonts-wqy-microhei
    # the desktop's validators for the installed desktop entry and metainfo (tests/desktop)
    desktop-file-utils appstream appstream-util
)

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Kindling needs these packages; install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
install() { apt-get install -y -q --no-install-recommends "${missing[@]}"; }
# Package lists may be absent on a fresh machine, or stale; refresh them only when needed.
if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null || ! install; then
    apt-get update -q
    install
fi
