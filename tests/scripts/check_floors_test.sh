#!/usr/bin/env bash
# The floors check on a small tree of three floors with one listed upward include: green as it
# stands; an unlisted upward include, a listed one gone, and a layout without a drawing each fail
# and name what is wrong.
#   bash check_floors_test.sh PATH_TO_check_floors.sh
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh tree in $work/tree: low/ at the bottom, mid/, then top/ listed going up once.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/low" "$work/tree/mid/room" "$work/tree/top"
  cat >"$work/tree/README.md" <<'README'
# A tree

## Layout

```
low/             the ground
mid/             the middle, with room/
                 a wrapped line that names no floor
top/             the roof
```

Upward includes that remain (1):
- `mid/room/a.cpp` → `top/b.h`: the middle asks the roof;
  a wrapped reason.

```
other/           a later drawing, not the floors
```

## After the layout
- `low/x.cpp` → `top/b.h`: outside the layout, not a listed include.
README
  printf '#include "low/c.h"\n' >"$work/tree/low/c.cpp"
  printf '#pragma once\n#include <vector>\n' >"$work/tree/low/c.h"
  printf '#include "mid/room/a.h"\n#include "low/c.h"\n#include "top/b.h"\n' >"$work/tree/mid/room/a.cpp"
  printf '#pragma once\n' >"$work/tree/mid/room/a.h"
  printf '#pragma once\n#include "mid/room/a.h"\n' >"$work/tree/top/b.h"
}

# expect <case> <exit code> <text the output must hold, or "">
expect() {
  local output status
  output=$(bash "$check" "$work/tree" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || [[ "$output" != *"$3"* ]]; then
    echo "FAIL $1: exit $status (wanted $2), output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

make_tree
expect "the tree as it stands" 0 "3 floors kept, 1 listed includes go up"

make_tree
printf '#include "mid/room/a.h"\n' >>"$work/tree/low/c.h"
expect "a made-up upward include" 1 \
  "check_floors: low/c.h includes mid/room/a.h, a floor above it, and README.md's layout does not list it"

make_tree
printf '  #  include "top/b.h"  // spaced\n' >>"$work/tree/low/c.cpp"
expect "an upward include written with spaces" 1 "check_floors: low/c.cpp includes top/b.h"

make_tree
sed -i '/top\/b.h/d' "$work/tree/mid/room/a.cpp"
expect "a listed include that is gone" 1 \
  "check_floors: README.md's layout lists mid/room/a.cpp → top/b.h, which no longer includes it"

make_tree
sed -i '/^```$/,/^```$/d' "$work/tree/README.md"
expect "a layout without its drawing" 2 "check_floors: README.md's layout draws no floors"

[ "$failures" -eq 0 ]
