#!/usr/bin/env bash
# Installs the npm data packages the database builders read (kanji
# composition trees derived from KanjiVG, CC BY-SA 3.0) into
# third_party/npm. Does nothing when the pinned version is already there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$root/third_party/npm"
pkg="kanji"
version="0.19.3"
manifest="$prefix/node_modules/$pkg/package.json"

if [[ -f "$manifest" ]] && grep -q "\"version\": *\"$version\"" "$manifest"; then
    exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
    echo "install-npm-data: npm is missing (apt-get install npm)" >&2
    exit 1
fi

mkdir -p "$prefix"
npm install --prefix "$prefix" --no-audit --no-fund --ignore-scripts \
    --no-save --no-package-lock "$pkg@$version"
