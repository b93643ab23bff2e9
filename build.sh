#!/usr/bin/env bash
# Builds Brannow Pordune and starts it (run) or runs every test (test), installing whatever
# is missing first. QT=5 builds against Qt 5.15 instead of Qt 6.
set -euo pipefail

mode=${1:-run}
qt=${QT:-6}
here=$(cd "$(dirname "$0")" && pwd)
build="$here/build-qt$qt"

packages=(cmake make g++ pkg-config fonts-dejavu-core)
if [ "$qt" = 5 ]; then packages+=(qtbase5-dev); else packages+=(qt6-base-dev); fi
if [ "$mode" = test ]; then packages+=(xvfb openbox xdotool x11-utils xclip imagemagick acl attr); fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DQT_VERSION_MAJOR="$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBP_WARNINGS_AS_ERRORS="${WERROR:-OFF}"
cmake --build "$build" -j"$(nproc)"

case "$mode" in
run) exec "$build/brannow-pordune" ;;
test) cd "$build" && ctest --output-on-failure --timeout 900 ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
