#!/usr/bin/env bash
# Times ./test.sh as a developer with a small machine meets it: a fresh clone
# of a commit, pinned to two cores, with two jobs, once with an empty compiler
# cache and once with the cache the first run filled.
#   bench/bench-build.sh [COMMIT] [CORES] [WORK]
#     COMMIT  what to clone (default HEAD of this checkout)
#     CORES   the cores to pin to, as taskset takes them (default 0,1)
#     WORK    folder for the clones and the cache (default a new temporary one)
#   RUNS="cold warm" (the default) or "warm" alone, which keeps WORK's cache
# Prints, per run, the build's and the tests' wall time and the CPU time of
# the whole run, then the twenty slowest compile units and tests of each run.
# The figures are only fair on a machine that nothing else keeps busy on those
# cores: the script prints the load average before and after each run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
COMMIT=${1:-$(git -C "$here" rev-parse HEAD)}
CORES=${2:-0,1}
WORK=${3:-$(mktemp -d /tmp/kd-bench-build.XXXXXX)}
mkdir -p "$WORK"
RUNS=${RUNS:-cold warm}
export CCACHE_DIR="$WORK/ccache"
[[ " $RUNS " == *" cold "* ]] && rm -rf "$CCACHE_DIR"
mkdir -p "$CCACHE_DIR"

stamp() { while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done; }

run_once() {
  local name=$1 clone="$WORK/$1"
  rm -rf "$clone"
  git clone -q "$here" "$clone"
  git -C "$clone" checkout -q "$COMMIT"
  echo "== $name: $(git -C "$clone" log -1 --format='%h %s'), cores $CORES, load $(cut -d' ' -f1-3 /proc/loadavg)"
  # A clean environment: no ready databases, the cache of this run only.
  local start end rc=0
  start=$(date +%s.%N)
  ( cd "$clone" && env -u KD_FULL_DB_DIR JOBS=2 /usr/bin/time -f 'cpu %U %S' -o "$WORK/$name.cpu" \
      taskset -c "$CORES" ./test.sh ) 2>&1 | stamp > "$WORK/$name.log" || rc=$?
  end=$(date +%s.%N)
  local built tested
  built=$(awk '/ == Building in /{print $1; exit}' "$WORK/$name.log")
  tested=$(awk '/ == Running the tests/{print $1; exit}' "$WORK/$name.log")
  awk -v s="$start" -v b="$built" -v t="$tested" -v e="$end" -v rc="$rc" -v n="$name" 'BEGIN {
      printf "%s: exit %d, set-up %.1f min, build %.1f min, tests %.1f min, whole %.1f min\n",
             n, rc, (b - s) / 60, (t - b) / 60, (e - t) / 60, (e - s) / 60 }'
  awk '/^cpu/ {printf "%s: CPU %.1f min (user %.0f s, system %.0f s)\n", n, ($2 + $3) / 60, $2, $3}' n="$name" "$WORK/$name.cpu"
  grep -E 'tests passed|tests failed' "$WORK/$name.log" | sed "s/^[0-9.]* /$name: /" || true
  echo "$name: load after $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "-- $name: twenty slowest compile units (s)"
  # .ninja_log: start ms, end ms, mtime, output, hash
  awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ {printf "%8.1f %s\n", ($2 - $1) / 1000, $4}' "$clone/build/.ninja_log" | sort -rn | head -20 || true
  echo "-- $name: twenty slowest tests (s)"
  sed -E -n 's/^[0-9.]+ +[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .*]*(Passed|\*\*\*Failed|\*\*\*Timeout|\*\*\*Not Run)? *([0-9.]+) sec$/\3 \1 \2/p' \
    "$WORK/$name.log" | sort -rn | head -20 || true
}

for run in $RUNS; do run_once "$run"; done
echo "logs and clones in $WORK"
