#!/usr/bin/env bash
# Start benchmark: launch to the main window's first paint, and resident
# memory then, of each edition beside a minimal Qt Widgets window that
# opens the same database; runs paired and alternating, medians reported,
# at two screen sizes. Beside them, the fonts window: the minimal window with
# a label in each font the program's first paint loads, the least any window
# showing those fonts takes (fonts-ms, and its ratio to the minimal window).
# Usage: bench-start.sh BUILD_DIR DATABASE_DIR [RUNS] [OTHER_BUILD_DIR]
# DATABASE_DIR holds zorvane.db and/or velmora.db (group files beside them),
# or folders zorvane/ and velmora/ that each hold theirs.
# With OTHER_BUILD_DIR, each run also launches that build's probe beside this
# one's, and the last column is the median of the runs' differences (this
# build less the other) in milliseconds: a change's effect on a busy machine,
# where whole runs of the script apart differ by more than the change. Beside
# it, the 95% confidence interval of that median (from the order of the
# differences, so no distribution is assumed): a change whose interval holds
# 0 has not been shown to matter.
set -euo pipefail
build=$1
dbdir=$2
runs=${3:-9}
other=${4:-}
work=$(mktemp -d)
# The runtime folder (the single-instance lock) where desktops have it, in
# memory (/run/user/UID is a tmpfs): the program syncs its lock file to disk
# at every start, and in a folder on disk that sync waits for whatever else
# the disk is writing (up to 150 ms on a busy machine).
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || true)
trap 'rm -rf "$work" ${runtime:+"$runtime"}' EXIT

. "$(dirname "$0")/bench-common.sh"

# One run: prints "ms rss-kb". The probe ends at once at the first paint,
# so its single-instance lock file stays behind; a program closed normally
# removes it, and the next start would otherwise measure the recovery of a
# stale lock (an empty file written and synced to disk) instead of a start.
launch() {
  local out
  rm -f "$XDG_RUNTIME_DIR"/*.lock
  out=$(KD_LAUNCH_NS=$(date +%s%N) "$@" 2>/dev/null | grep '^first-paint-ms' || true)
  [ -n "$out" ] || { echo "nan nan"; return; }
  echo "$out" | awk '{print $2, $4}'
}

# What the runs need, checked before the table starts: without it every row
# would be "nan" or missing and the run would look like a measurement.
missing=()
for tool in start_minimal_window start_fonts_window; do
  [ -x "$build/bench/$tool" ] || missing+=("$build/bench/$tool")
done
editions=()
for edition in zorvane velmora; do
  [ -f "$(edition_source "$dbdir" "$edition")/$edition.db" ] || continue
  editions+=("$edition")
  [ -x "$build/bench/start_probe_$edition" ] || missing+=("$build/bench/start_probe_$edition")
  if [ -n "$other" ] && [ ! -x "$other/bench/start_probe_$edition" ]; then
    missing+=("$other/bench/start_probe_$edition")
  fi
done
if [ ${#editions[@]} -eq 0 ]; then
  echo "bench-start.sh: no zorvane.db or velmora.db in $dbdir (nor in $dbdir/zorvane/ or $dbdir/velmora/)" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench-start.sh: missing programs:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "Build them with Google Benchmark installed and -DKD_BUILD_BENCH=ON:" >&2
  echo "  cmake --build BUILD_DIR --target start_minimal_window start_fonts_window start_probe_zorvane start_probe_velmora" >&2
  exit 1
fi

printf '%-8s %-10s %10s %10s %7s %10s %7s %10s %10s %7s' edition screen start-ms ref-ms ratio fonts-ms ratio rss-MB ref-MB ratio
[ -n "$other" ] && printf ' %10s %15s' vs-other '95% interval'
printf '\n'
for edition in "${editions[@]}"; do
  probe=$build/bench/start_probe_$edition
  edition_home "$edition" "$dbdir" "$work"
  for size in 800x600 1920x1080; do
    use_screen "$size" "$work" "$home"
    if [ -n "$runtime" ]; then mkdir -p -m 700 "$runtime/$edition"; export XDG_RUNTIME_DIR=$runtime/$edition; fi
    : >"$work/a" ; : >"$work/b"
    for i in $(seq 0 "$runs"); do
      # The other build goes first in every second run: a launch's place in
      # the run shifts its time by a few milliseconds.
      c="nan nan"
      [ -n "$other" ] && [ $((i % 2)) -eq 1 ] && c=$(launch "$other/bench/start_probe_$edition")
      a=$(launch "$probe")
      b=$(launch "$build/bench/start_minimal_window" "$home/data/$folder/$edition.db")
      f=$(launch "$build/bench/start_fonts_window" "$home/data/$folder/$edition.db")
      [ -n "$other" ] && [ $((i % 2)) -eq 0 ] && c=$(launch "$other/bench/start_probe_$edition")
      [ "$i" -eq 0 ] && continue  # warm-up
      echo "$a $b $c $f" >>"$work/a"
    done
    am=$(awk '{print $1}' "$work/a" | median); bm=$(awk '{print $3}' "$work/a" | median)
    ar=$(awk '{print $2/1024}' "$work/a" | median); br=$(awk '{print $4/1024}' "$work/a" | median)
    tr=$(awk '$3 > 0 {print $1/$3}' "$work/a" | median); mr=$(awk '$4 > 0 {print $2/$4}' "$work/a" | median)
    fm=$(awk '{print $7}' "$work/a" | median); fr=$(awk '$3 > 0 && $7 != "nan" {print $7/$3}' "$work/a" | median)
    printf '%-8s %-10s %10.1f %10.1f %7.2f %10.1f %7.2f %10.1f %10.1f %7.2f' "$edition" "$size" "$am" "$bm" "$tr" \
      "$fm" "$fr" "$ar" "$br" "$mr"
    if [ -n "$other" ]; then
      printf ' %+10.1f' "$(awk '$5 != "nan" {print $1-$5}' "$work/a" | median)"
      # Ranks n/2 -/+ 1.96 sqrt(n)/2 of the sorted differences (the binomial's
      # normal approximation), clamped to the runs there are.
      awk '$5 != "nan" {print $1-$5}' "$work/a" | sort -g | awk '{d[NR]=$1} END {
        if (NR < 2) { printf " %15s", "-"; exit }
        h = 0.98 * sqrt(NR); lo = int(NR / 2 - h); hi = int(NR / 2 + 1 + h + 0.999)
        if (lo < 1) lo = 1; if (hi > NR) hi = NR
        printf " %7s %7s", sprintf("%+.1f", d[lo]), sprintf("%+.1f", d[hi]) }'
    fi
    printf '\n'
  done
done
echo "(medians of $runs paired runs; ratios are medians of the pairs' ratios)"
