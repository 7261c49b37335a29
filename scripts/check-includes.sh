#!/usr/bin/env bash
# Fails when a source file includes against the layers:
#   platform <- link <- controls <- pages <- app
# A layer includes its own folder and the folders to its left only. res is
# data: it includes platform and res only, and only link and above include
# it (platform never does). No layer includes tools/, tests/ or bench/.
# Only quoted project includes ("folder/File.h") are checked.
# Usage: scripts/check-includes.sh [repo root]; prints each offending
# include as file:line and exits 1 when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

rank() {
    case "$1" in
    platform) echo 0 ;;
    link) echo 1 ;;
    controls) echo 2 ;;
    pages) echo 3 ;;
    app) echo 4 ;;
    res) echo R ;;
    tools | tests | bench) echo T ;;
    *) echo X ;;
    esac
}

# allowed FROM TO: exit 0 when a file of layer FROM may include layer TO.
allowed() {
    local from=$1 to=$2
    [ "$to" = X ] && return 0       # system or third-party header
    [ "$to" = T ] && return 1
    if [ "$from" = R ]; then
        [ "$to" = R ] || [ "$to" = 0 ]
    elif [ "$to" = R ]; then
        [ "$from" -ge 1 ]
    else
        [ "$to" -le "$from" ]
    fi
}

bad=0
while IFS= read -r -d '' file; do
    from=$(rank "${file%%/*}")
    while IFS=: read -r line inc; do
        to=$(rank "${inc%%/*}")
        if ! allowed "$from" "$to"; then
            echo "$file:$line: includes \"$inc\" against the layers"
            bad=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find platform link controls pages app res -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$bad" -ne 0 ]; then
    echo "Layers include downward only: platform <- link <- controls <- pages <- app;" \
         "res is data that link and above include and that includes platform only."
    exit 1
fi
