#!/usr/bin/env bash
# Memory benchmark: resident memory of each edition at its main window's
# first paint and after its first word search, beside a minimal Qt Widgets
# window on the same database; medians of paired runs at two screen sizes.
# KD_MEMORY_DETAIL=1 prints the first measured run's breakdown by mapping as
# well (after the warm-up, so with the glyph files in place).
# Usage: bench-memory.sh BUILD_DIR DATABASE_DIR [RUNS] [MEANING]
# DATABASE_DIR holds zorvane.db and/or velmora.db (group files and word
# index files beside them), or folders zorvane/ and velmora/ that each hold
# theirs.
set -euo pipefail
build=$1
dbdir=$2
runs=${3:-7}
meaning=${4:-water}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/bench-common.sh"
resident() { awk -v what="$1" 'index($0, what) == 1 {for (i = 1; i <= NF; ++i) if ($i == "resident") {print $(i+1); exit}}'; }

printf '%-8s %-10s %11s %11s %7s %11s %7s\n' edition screen paint-MB ref-MB ratio search-MB ratio
for edition in zorvane velmora; do
  probe=$build/bench/memory_probe_$edition
  db=$(edition_source "$dbdir" "$edition")/$edition.db
  [ -x "$probe" ] && [ -f "$db" ] || continue
  edition_home "$edition" "$dbdir" "$work"
  for size in 800x600 1920x1080; do
    use_screen "$size" "$work" "$home"
    : >"$work/runs"
    for i in $(seq 0 "$runs"); do
      out=$(KD_MEMORY_SEARCH=$meaning "$probe" 2>/dev/null || true)
      ref=$("$build/bench/memory_probe_minimal" "$home/data/$folder/$edition.db" 2>/dev/null || true)
      [ "$i" -eq 0 ] && continue  # warm-up: it renders the glyphs later runs read back
      # The first measured run's breakdown: a start as a user's second one is.
      [ "$i" -eq 1 ] && [ -n "${KD_MEMORY_DETAIL:-}" ] && printf '%s\n%s\n' "$out" "$ref" | sed "s/^/  $edition $size: /"
      echo "$(echo "$out" | resident 'first paint') $(echo "$ref" | resident 'first paint') $(echo "$out" | resident 'after the word search')" >>"$work/runs"
    done
    a=$(awk '{print $1}' "$work/runs" | median); r=$(awk '{print $2}' "$work/runs" | median)
    s=$(awk '{print $3}' "$work/runs" | median)
    ar=$(awk '$2 > 0 {print $1/$2}' "$work/runs" | median); sr=$(awk '$2 > 0 {print $3/$2}' "$work/runs" | median)
    printf '%-8s %-10s %11.1f %11.1f %7.2f %11.1f %7.2f\n' "$edition" "$size" "$a" "$r" "$ar" "$s" "$sr"
  done
done
echo "(medians of $runs paired runs; the word search is the meaning \"$meaning\"; ratios are to the minimal window at its first paint)"
