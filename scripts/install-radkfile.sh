#!/usr/bin/env bash
# Extracts RADKFILE (radkfile.utf8) from Debian's gjiten package into
# third_party/gjiten without installing the application. Does nothing when
# the file is already there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$root/third_party/gjiten"
if [[ -f "$target/usr/share/gjiten/radkfile.utf8" ]]; then
    exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download gjiten >/dev/null)
mkdir -p "$target"
dpkg-deb -x "$work"/gjiten_*.deb "$target"
test -f "$target/usr/share/gjiten/radkfile.utf8"
