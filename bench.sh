#!/usr/bin/env bash
# Builds in Release, makes a full default database and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCH=ON
cmake --build build-bench -j "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each edition in a folder of its own.
for edition in zorvane velmora; do
  mkdir -p "$work/$edition"
  build-bench/tools/makedb/makedb --edition $edition --out "$work/$edition/$edition.db"
done
export KD_BENCH_DB="$work/zorvane/zorvane.db"
# The recogniser's evaluation corpus (all jōyō kanji, clean and hand-like).
if tools/make-joyo-corpus --out "$work/joyo-corpus"; then
  export KD_JOYO_CORPUS="$work/joyo-corpus"
else
  echo "bench.sh: no jōyō corpus (node or the KanjiVG package missing)" >&2
fi
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
echo "== start to first paint"
bash bench/bench-start.sh build-bench "$work"
echo "== memory at first paint and after a word search"
bash bench/bench-memory.sh build-bench "$work"
