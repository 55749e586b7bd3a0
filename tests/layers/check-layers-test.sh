#!/usr/bin/env bash
# The layer check passes on a tree that keeps the order and fails on one
# where an include points up or two folders include each other.
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_tree() {
    rm -rf "$work/t"; mkdir -p "$work/t/src/data" "$work/t/src/toolkit" "$work/t/src/search/widgets" "$work/t/src/entry" "$work/t/app"
    echo '#include "platform/db/Database.h"' > "$work/t/src/data/A.cpp"
    echo '#include "data/A.h"' > "$work/t/src/toolkit/B.cpp"
    echo '#include "toolkit/B.h"' > "$work/t/src/search/C.cpp"
    echo '#include "search/C.h"' > "$work/t/src/search/widgets/W.cpp"
    echo '#include "search/C.h"' > "$work/t/src/entry/E.cpp"
    echo '#include "search/widgets/W.h"' > "$work/t/app/main.cpp"
}
expect() {  # expect pass|fail description
    if "$check" "$work/t" > "$work/out" 2>&1; then got=pass; else got=fail; fi
    if [ "$got" != "$1" ]; then echo "expected $1: $2"; cat "$work/out"; exit 1; fi
}

make_tree; expect pass "a tree in layer order"
make_tree; echo '#include "search/C.h"' >> "$work/t/src/toolkit/B.cpp"; expect fail "toolkit including a feature folder"
make_tree; echo '#include "mainwindow/widgets/LookUp.h"' >> "$work/t/src/data/A.cpp"; expect fail "data including the main window"
make_tree; echo '#include "entry/E.h"' >> "$work/t/src/search/C.cpp"; expect fail "two feature folders including each other"
make_tree; echo '#include "search/widgets/W.h"' >> "$work/t/src/entry/E.cpp"; expect fail "widget header outside a widgets folder"
make_tree; mkdir -p "$work/t/src/stray"; echo '#include "data/A.h"' > "$work/t/src/stray/S.cpp"; expect fail "a folder with no layer"
make_stages() {
    make_tree; r="$work/t/src/recogniser"
    mkdir -p "$r/strokes" "$r/assembly/set1" "$r/assembly/set2" "$r/combination"
    echo '#include "recogniser/State.h"' > "$r/strokes/S.cpp"
    echo '#include "recogniser/strokes/S.h"' > "$r/assembly/set1/A.cpp"
    echo '#include "recogniser/assembly/Kit.h"' > "$r/assembly/set2/B.cpp"
    echo '#include "recogniser/assembly/set1/A.h"' > "$r/combination/C.cpp"
    echo '#include "recogniser/combination/C.h"' > "$r/Chain.cpp"
}
make_stages; expect pass "recogniser stages in chain order"
make_stages; echo '#include "recogniser/assembly/set1/A.h"' >> "$r/strokes/S.cpp"; expect fail "a stage including a later stage"
make_stages; echo '#include "recogniser/assembly/set1/A.h"' >> "$r/assembly/set2/B.cpp"; expect fail "a rule set including another set"
make_stages; echo '#include "recogniser/strokes/S.h"' > "$r/State.h"; expect fail "a shared header including a stage"
echo "layer check behaves"
