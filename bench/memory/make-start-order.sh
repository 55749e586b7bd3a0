#!/usr/bin/env bash
# Writes the list of the program's functions that run from launch to the
# main window's first paint and through the first word search (both editions,
# both screen sizes of the benchmark), as the memory probe runs them under
# callgrind. The link puts these functions side by side (see the top-level
# CMakeLists.txt), so the start brings in a few hundred kB of code instead of
# pages scattered over the whole executable. Functions missing from the list
# still work; they are only placed after the listed ones. Remake the list
# when the start changes much:
#   bash bench/memory/make-start-order.sh build /work/fulldb
# Usage: make-start-order.sh BUILD_DIR DATABASE_DIR [OUT]
set -euo pipefail
build=$1
dbdir=$2
out=${3:-$(dirname "$0")/start-order.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

. "$(dirname "$0")/../bench-common.sh"
n=0
for edition in zorvane velmora; do
  probe=$build/bench/memory_probe_$edition
  [ -x "$probe" ] && [ -f "$(edition_source "$dbdir" "$edition")/$edition.db" ] || continue
  edition_home "$edition" "$dbdir" "$work"
  for size in 800x600 1920x1080; do
    use_screen "$size" "$work" "$home"
    n=$((n + 1))
    KD_MEMORY_SEARCH=water valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/run$n.out" \
      "$probe" >/dev/null 2>&1 || true
    # The program's own functions that ran (callgrind names each object and
    # function in full once, by its number after that).
    python3 - "$work/run$n.out" "$(basename "$probe")" >>"$work/names" <<'PY'
import re, sys
objects, names, ran = {}, {}, []
current = ''
callgrind_name = re.compile(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$')
for line in open(sys.argv[1], errors='replace'):
    m = callgrind_name.match(line.rstrip('\n'))
    if not m:
        continue
    kind, number, name = m.groups()
    table = objects if kind.endswith('ob') else names
    if name is not None:
        table[number] = name
    if kind == 'ob':
        current = objects.get(number, '')
    elif kind == 'fn' and current.endswith('/' + sys.argv[2]):
        ran.append(names.get(number, ''))
print('\n'.join(n for n in ran if n))
PY
  done
done
[ -s "$work/names" ] || { echo "no run of the probe gave names" >&2; exit 1; }
# First seen first; only names the executable defines as functions.
nm --defined-only "$build/bench/memory_probe_zorvane" "$build/bench/memory_probe_velmora" 2>/dev/null |
  awk '$2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$work/defined"
awk '!seen[$0]++' "$work/names" | grep -vxF -e main | grep -xFf "$work/defined" >"$out" || true
echo "$(wc -l <"$out") functions in $out"
