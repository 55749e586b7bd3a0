#!/usr/bin/env bash
# The entry benchmark runs on the database bench.sh hands every benchmark
# through KD_BENCH_DB, and stops with an error when there is none.
#   bench-database-test.sh BENCH_ENTRY MAKEDB
set -uo pipefail
bench=$1 makedb=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$makedb" --edition zorvane --out "$work/zorvane.db" >/dev/null 2>&1 || { echo "makedb failed"; exit 1; }

out=$(env -u KD_ENTRY_DB KD_BENCH_DB="$work/zorvane.db" QT_QPA_PLATFORM=offscreen "$bench" \
      --benchmark_filter=BM_DecodeAndCompose --benchmark_min_time=0.01 2>&1)
rc=$?
echo "$out"
[ $rc -eq 0 ] || { echo "FAIL: exit $rc with KD_BENCH_DB set"; exit 1; }
grep -q "^BM_DecodeAndCompose" <<<"$out" || { echo "FAIL: no result line"; exit 1; }
if grep -qi "error\|skipping" <<<"$out"; then echo "FAIL: benchmark skipped"; exit 1; fi

env -u KD_BENCH_DB -u KD_ENTRY_DB QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter=BM_DecodeAndCompose \
    >/dev/null 2>&1 && { echo "FAIL: ran without a database and reported success"; exit 1; }
echo PASS
