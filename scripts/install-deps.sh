#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
# With --arm64: what the arm64 cross build and its tests need instead (the arm64 variants of the
# lines marked "arm64", the cross compiler, its pkg-config and the user-mode emulator).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cross=
[ "${1:-}" = "--arm64" ] && cross=1

if [ -n "$cross" ]; then
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | awk '$2 == "arm64" {print $1 ":arm64"}')
  wanted+=(g++-aarch64-linux-gnu pkgconf:arm64 qemu-user)
  # SDL_mixer's synthesiser needs one of two JACK libraries, and apt does not choose one for the
  # second architecture by itself: take the same as the host's.
  if dpkg-query -W -f='${Status}' libjack-jackd2-dev 2>/dev/null | grep -q 'install ok installed'; then
    wanted+=(libjack-jackd2-dev:arm64)
  else
    wanted+=(libjack-dev:arm64)
  fi
else
  # The first word of each line; an "arm64" mark after it is for the cross build.
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | awk '{print $1}')
fi

add_arch=
if [ -n "$cross" ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  add_arch=1
fi
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && [ -z "$add_arch" ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and I cannot install them without root or sudo:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ -n "$add_arch" ]; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
# The package lists are fetched only when one of the missing packages is not in them.
updated=
need_update() {
  [ -n "$add_arch" ] && return 0
  local pkg
  for pkg in "${missing[@]}"; do
    apt-cache policy "$pkg" 2>/dev/null | grep -q 'Candidate: [^(]' || return 0
  done
  return 1
}
update() { "${sudo[@]}" apt-get update -qq && updated=1; }
install() { "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
if ! { { ! need_update || update; } && install; } &&
   ! { [ -z "$updated" ] && update && install; }; then
  echo "error: could not install these packages: ${missing[*]}" >&2
  echo "install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
