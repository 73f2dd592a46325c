#!/usr/bin/env bash
# Checks the floors: every include in a file of the client goes to its own floor or one below,
# unless the README's layout lists it as an upward include that remains; every listed one must
# still be there. Both come from the README's "## Layout" section: the floors are the folders that
# begin a line of its first drawing, bottom up; an allowed include is a line "- `FILE` → `HEADER`".
# Names each offending include and exits 1; exits 0 on a tree that keeps its floors.
#   bash scripts/check_floors.sh [tree]   the checkout by default
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layout=$(awk '/^## Layout$/ { on = 1; next } on && /^## / { exit } on' README.md)
mapfile -t floors < <(awk '/^```/ { if (drawing) exit; drawing = 1; next }
  drawing && /^[a-z_]+\/ / { sub(/\/.*/, ""); print }' <<<"$layout")
mapfile -t listed < <(sed -nE 's/^- `([^`]+)` → `([^`]+)`.*/\1 \2/p' <<<"$layout")
if [ ${#floors[@]} -eq 0 ]; then
  echo "check_floors: README.md's layout draws no floors" >&2
  exit 2
fi

declare -A rank
for i in "${!floors[@]}"; do rank[${floors[$i]}]=$i; done

# Every include from a floor to one above it, as "FILE HEADER".
upward=()
while read -r file header; do
  above=${rank[${header%%/*}]:-}
  [ -n "$above" ] && [ "$above" -gt "${rank[${file%%/*}]}" ] && upward+=("$file $header")
done < <(find "${floors[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 -r awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header); print FILENAME, header }')

contains() {
  local wanted=$1 item
  shift
  for item in "$@"; do [ "$item" = "$wanted" ] && return 0; done
  return 1
}

status=0
for include in "${upward[@]}"; do
  contains "$include" "${listed[@]}" && continue
  echo "check_floors: ${include% *} includes ${include#* }, a floor above it, and README.md's layout does not list it"
  status=1
done
for include in "${listed[@]}"; do
  contains "$include" "${upward[@]}" && continue
  echo "check_floors: README.md's layout lists ${include% *} → ${include#* }, which no longer includes it"
  status=1
done
[ "$status" -ne 0 ] || echo "check_floors: ${#floors[@]} floors kept, ${#upward[@]} listed includes go up"
exit "$status"
