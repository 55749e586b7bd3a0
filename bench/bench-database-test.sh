#!/usr/bin/env bash
# The entry benchmark runs on the database bench.sh hands every benchmark
# through KD_BENCH_DB, and stops with an error when there is none.
#   bench-database-test.sh BENCH_ENTRY MAKEDB [READY_FOLDER]
# A ready full database (KD_FULL_DB_DIR, else READY_FOLDER) is copied, as
# bench.sh makes the same with makedb; without one, makedb makes it here.
set -uo pipefail
bench=$1 makedb=$2 ready=${KD_FULL_DB_DIR:-${3:-}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$ready" ] && [ -f "$ready/zorvane.db" ]; then
  cp "$ready/zorvane.db" "$work/zorvane.db" || { echo "cannot copy $ready/zorvane.db"; exit 1; }
else
  "$makedb" --edition zorvane --out "$work/zorvane.db" >/dev/null 2>&1 || { echo "makedb failed"; exit 1; }
fi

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
