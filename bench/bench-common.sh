# Shared by the start and memory benchmarks (sourced): one edition's data
# folders made from a database folder, and one offscreen screen size.

median() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else if (NR % 2) print a[(NR+1)/2]; else printf "%.3f\n", (a[NR/2]+a[NR/2+1])/2}'; }

# edition_source DATABASE_DIR EDITION: the folder that holds the edition's
# database, word index and group files: DATABASE_DIR/EDITION when it has the
# database, else DATABASE_DIR.
edition_source() {
  if [ -f "$1/$2/$2.db" ]; then echo "$1/$2"; else echo "$1"; fi
}

# edition_home EDITION DATABASE_DIR WORK: sets folder and home, and copies the
# edition database, its word index and the group files into home's data folder.
edition_home() {
  folder=$([ "$1" = zorvane ] && echo Zorvane || echo Velmora)
  home=$3/$1
  local src
  src=$(edition_source "$2" "$1")
  mkdir -p "$home/data/$folder" "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  cp "$src/$1.db" "$home/data/$folder/"
  # The word index is optional: without it the program makes its own at the
  # first word search, which the start does not reach.
  for f in "$src"/*.kdg "$src/$1".words; do
    if [ -f "$f" ]; then cp "$f" "$home/data/$folder/"; fi
  done
  # The edition's own stock groups, in the folder makedb names after it.
  if [ -d "$src/$1-groups" ]; then cp -r "$src/$1-groups" "$home/data/$folder/"; fi
}

# use_screen WIDTHxHEIGHT WORK HOME: the offscreen platform at that size, and
# the program's folders under HOME (its cache folder too: the warm-up run
# leaves the glyph files there that the measured runs read).
use_screen() {
  local cfg=$2/screen-$1.json
  echo "{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":${1%x*},\"height\":${1#*x},\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}" >"$cfg"
  export QT_QPA_PLATFORM="offscreen:configfile=$cfg"
  export XDG_DATA_HOME=$3/data XDG_CONFIG_HOME=$3/config XDG_RUNTIME_DIR=$3/runtime XDG_CACHE_HOME=$3/cache
}
