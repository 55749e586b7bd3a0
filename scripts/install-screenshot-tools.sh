#!/usr/bin/env bash
# Tools for trying the program by hand on a machine without a display:
# a virtual X server, synthetic clicks and key presses, and screenshots.
#   Xvfb :99 -screen 0 1920x1080x24 &  DISPLAY=:99 ./run.sh
#   DISPLAY=:99 xdotool mousemove X Y click 1
#   DISPLAY=:99 import -window root shot.png
set -euo pipefail
PACKAGES=(xvfb xdotool imagemagick x11-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
