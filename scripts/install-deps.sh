#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all
# are present. Uses sudo when not run as root. With --arm64 it then also installs what the
# arm64 cross-build needs (scripts/install-arm64-deps.sh), which nothing else asks for.
set -euo pipefail
arm64=false
[ "${1:-}" = "--arm64" ] && arm64=true

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format sqlite3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libssl-dev libbz2-dev bzip2 libsqlite3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev libicu-dev zlib1g-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk python3-fonttools xvfb xauth sox curl openssl
  ca-certificates xdotool dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if $arm64; then
  bash "$(dirname "$0")/install-arm64-deps.sh"
fi
