#!/usr/bin/env bash
# Every source includes headers only of its own folder and of folders below it in the layer
# order (docs/architecture.md): no include reaches up a layer or sideways to a folder of the
# same layer. Prints each include that breaks the order and fails.
#   tests/check_layers.sh SOURCE_DIR
set -eu
cd "$1"

# Lowest first; folders on one line are one layer and may not include each other.
layers=(
  "platform/core"
  "platform/storage platform/resources platform/net"
  "platform/render platform/audio"
  "platform/ui platform/physics"
  "platform/backend"
  "content"
  "tools"
  "app"
  "analytics"
  "stage"
  "pad"
  "recording sorting unlock"
  "progression"
  "scene"
  "main"
)
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
# The tools sit beside the game, on content: they may include the engine layer and content only.
rank[tools]=${rank[content]}.5

# The folder (layer name) of a source file or of an included path.
folder_of() {
  case "$1" in
    src/main.cpp) echo main ;;
    src/platform/*) echo "$1" | cut -d/ -f2-3 ;;
    src/*) echo "$1" | cut -d/ -f2 ;;
    tools/*) echo tools ;;
    platform/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

bad=0
while IFS= read -r file; do
  own=$(folder_of "$file")
  [ -n "${rank[$own]:-}" ] || { echo "$file: folder '$own' is not in the layer order"; bad=1; continue; }
  while IFS=: read -r line path; do
    target=$(folder_of "$path")
    [ -n "${rank[$target]:-}" ] || continue  # a header of the same folder, by a relative name
    [ "$target" = "$own" ] && continue
    if ! below "${rank[$target]}" "${rank[$own]}"; then
      echo "$file:$line: includes \"$path\": $own may not include $target (not below it)"
      bad=1
    fi
  done < <(grep -n '^#include "' "$file" | sed -E 's/^([0-9]+):#include "([^"]+)".*/\1:\2/')
done < <(git ls-files 'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp')

if [ "$bad" -ne 0 ]; then exit 1; fi
echo "layers: every include points down the layer order"
