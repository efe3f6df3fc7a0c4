#!/usr/bin/env bash
# Fails when a file includes a folder its library may not use. The engine's folders
# depend only downwards; the two front ends may use the engine, never each other.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

declare -A allowed=(
  [hand]=""
  [run]=""
  [settings]="hand run"
  [report]="hand run"
  [dealfiles]="hand run settings"
  [stats]="hand run settings report"
  [dd]="hand run settings report dealfiles"
  [solve]="hand run settings dealfiles"
  [script]="hand run settings report dealfiles stats solve"
  [cli]="hand run settings report dealfiles stats dd solve script"
  [shell]="hand run settings report dealfiles stats dd solve"
)

status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  # file:line:folder-it-includes, for every include of one of our folders.
  while IFS=: read -r file line used; do
    [[ $used == "$folder" || -z ${allowed[$used]+x} ]] && continue
    if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
      echo "$file:$line: $folder/ may not include $used/" >&2
      status=1
    fi
  done < <(grep -rnoE '^\s*#\s*include "[a-z_]+/' "$folder" --include='*.h' --include='*.cpp' \
             | sed -E 's/:[^:]*"([a-z_]+)\/$/:\1/' || true)
done
[[ $status -eq 0 ]] && echo "layers: every include follows the layers"
exit $status
