#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tarvik needs.
# Does nothing (and touches no package list) when all of them are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config git python3
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3 zlib1g-dev mdbtools-dev libshp-dev python3-dbfread
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation fonts-dejavu-core poppler-utils
  libgsf-1-dev python3-xlrd
  qt6-translations-l10n
  openbox xdotool x11-utils
)

# One query for all packages: a start with everything present costs a few
# milliseconds, not one dpkg run per package.
missing=()
declare -A present=()
while read -r status name; do
  [ "$status" = "ii" ] && present[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null || true)
for p in "${PACKAGES[@]}"; do
  [ -n "${present[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
