#!/usr/bin/env bash
# Installs what the arm64 cross-build and its tests need (make test-arm64): Debian's arm64
# packages of every library the build links, beside the host's (multiarch), clang's linker
# lld and qemu's user-mode emulator. Does nothing when all are present. Uses sudo when not
# run as root.
#
# Multiarch needs the arm64 and the host's copy of each shared package at the same version,
# so apt may bring host packages up to the archive's current Debian 12 versions first. That
# is checked before anything is installed: when apt would remove or downgrade a host package,
# nothing is installed and the reason is printed.
set -euo pipefail

packages=(
  qemu-user-static lld
  libc6-dev:arm64 libstdc++-12-dev:arm64 libgcc-12-dev:arm64
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
  # The host's SDL2_mixer brought JACK 1 (libjack-dev); the arm64 copy must be the same one.
  libjack-dev:arm64
  libssl-dev:arm64 libbz2-dev:arm64 libsqlite3-dev:arm64 libcpp-httplib-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libfontconfig-dev:arm64 libicu-dev:arm64 zlib1g-dev:arm64
  libx11-dev:arm64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture to dpkg (multiarch)"
  "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -qq

plan=$(apt-get install -s --no-install-recommends "${missing[@]}" 2>&1) || {
  echo "$plan" | tail -n 20
  echo "The arm64 packages cannot be installed beside the host's (see above); nothing was changed." >&2
  exit 1
}
# "Remv" lines remove a package; an "Inst" of a host package whose new version sorts before
# the installed one is a downgrade.
removed=$(echo "$plan" | grep '^Remv' || true)
downgraded=$(echo "$plan" | awk '/^Inst / && $3 ~ /^\[/ {
  old = substr($3, 2, length($3) - 2); new = substr($4, 2)
  cmd = "dpkg --compare-versions \"" new "\" lt \"" old "\""
  if (system(cmd) == 0) print $2 " " old " -> " new }')
if [ -n "$removed" ] || [ -n "$downgraded" ]; then
  echo "Installing the arm64 packages would remove or downgrade host packages:" >&2
  [ -n "$removed" ] && echo "$removed" >&2
  [ -n "$downgraded" ] && echo "$downgraded" >&2
  echo "Nothing was changed." >&2
  exit 1
fi
upgraded=$(echo "$plan" | awk '/^Inst / && $3 ~ /^\[/ && $2 !~ /:arm64$/ {print $2}' | tr '\n' ' ')
[ -n "$upgraded" ] && echo "Bringing host packages to the archive's version (multiarch needs the same): $upgraded"
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
