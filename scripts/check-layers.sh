#!/usr/bin/env bash
# Fails when an include in src/ or app/ points up the layers, when two folders
# of one layer include each other, or when code outside a widgets folder
# includes a widget header (kd_core links without Qt Widgets). Inside the
# recogniser it holds the order of the chain's stages (below).
#   scripts/check-layers.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# The layer order, bottom first; folders on one line form one layer.
LAYERS="platform
data
settings
toolkit
search entry words pad recogniser drills radicals editor
mainwindow
app"

# The recogniser's stages in chain order: a stage includes nothing from a
# later one, a rule set's folder nothing from another set's, and the headers
# every stage shares (src/recogniser/*.h) nothing from a stage.
STAGES="strokes assembly combination candidates"

cd "$root"
{ find src -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null
  find app -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null; } | sort |
while IFS= read -r file; do
    # Only quoted includes name project files.
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    while IFS= read -r inc; do printf '%s\t%s\n' "$file" "$inc"; done
done | awk -v layers="$LAYERS" -v stages="$STAGES" -F'\t' '
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
        m = split(rows[i], names, " ")
        for (j = 1; j <= m; j++) rank[names[j]] = i
    }
    n = split(stages, names, " ")
    for (i = 1; i <= n; i++) stage[names[i]] = i
    bad = 0
}
{
    file = $1; inc = $2
    split(file, fp, "/")
    from = (fp[1] == "app") ? "app" : fp[2]
    split(inc, ip, "/")
    if (!(inc ~ /\//)) next                      # a header beside the file
    to = ip[1]
    if (!(from in rank)) { printf "%s: folder %s has no layer\n", file, from; bad = 1; next }
    if (!(to in rank)) next                      # not a project folder
    if (rank[to] > rank[from]) {
        printf "%s: includes %s, which is above %s\n", file, inc, from; bad = 1
    }
    if (to != from && rank[to] == rank[from]) edge[from "\t" to] = file
    if (from == "recogniser" && to == "recogniser") checkStage(file, inc)
    if (file !~ /\/widgets\// && from != "app" && inc ~ /\/widgets\//) {
        printf "%s: includes widget header %s outside a widgets folder\n", file, inc; bad = 1
    }
}
# file: src/recogniser/[STAGE/[SET/]]NAME, inc: recogniser/[STAGE/[SET/]]NAME
function checkStage(file, inc,    fn, in_, fp, ip, fs, is) {
    fn = split(file, fp, "/"); in_ = split(inc, ip, "/")
    fs = (fn >= 4 && (fp[3] in stage)) ? fp[3] : ""
    is = (in_ >= 3 && (ip[2] in stage)) ? ip[2] : ""
    if (is == "") return
    if (fs == "") {
        if (file ~ /\.h$/) { printf "%s: a shared header includes %s of a stage\n", file, inc; bad = 1 }
        return
    }
    if (stage[is] > stage[fs]) {
        printf "%s: includes %s, a later stage than %s\n", file, inc, fs; bad = 1
    } else if (is == fs && fn == 5 && in_ == 4 && fp[4] != ip[3]) {
        printf "%s: includes %s of another rule set\n", file, inc; bad = 1
    }
}
END {
    for (e in edge) {
        split(e, ft, "\t")
        back = ft[2] "\t" ft[1]
        if ((back in edge) && ft[1] < ft[2]) {
            printf "%s and %s include each other (%s, %s)\n", ft[1], ft[2], edge[e], edge[back]; bad = 1
        }
    }
    exit bad
}'
