#!/usr/bin/env bash
# Every source includes headers only of its own folder and of folders below it in the layer
# order (docs/architecture.md): no include reaches up a layer or sideways to a folder of the
# same layer. Nor does a source name such a folder's class by a declaration ("class X;"), which
# an include guard would not see. Prints each include or declaration that breaks the order and
# fails.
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

sources() { git ls-files 'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp'; }

# Where each class is defined: "Name folder" for every class or struct defined in a header.
declare -A defined_in
while IFS=: read -r file name; do
  folder=$(folder_of "$file")
  defined_in[$name]="${defined_in[$name]:-} $folder"
done < <(git ls-files 'src/*.h' 'tools/*.h' | xargs grep -HE '^\s*(class|struct) [A-Za-z_][A-Za-z0-9_]*( final)?( *:[^;]*)? *\{' |
  sed -E 's/^([^:]+):\s*(class|struct) ([A-Za-z_][A-Za-z0-9_]*).*/\1:\3/')

# A declared name is fine when one of the folders that define it may be named from `own`.
may_name() {
  local own="$1" name="$2" folder
  [ -n "${defined_in[$name]:-}" ] || return 0  # defined nowhere in the sources (a library's)
  for folder in ${defined_in[$name]}; do
    [ "$folder" = "$own" ] && return 0
    below "${rank[$folder]}" "${rank[$own]}" && return 0
  done
  return 1
}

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
  while IFS=: read -r line name; do
    if ! may_name "$own" "$name"; then
      echo "$file:$line: declares \"$name\" of${defined_in[$name]}: $own may not name it (not below it)"
      bad=1
    fi
  done < <(grep -nE '^\s*(class|struct) [A-Za-z_][A-Za-z0-9_]*;' "$file" | sed -E 's/^([0-9]+):\s*(class|struct) ([A-Za-z_][A-Za-z0-9_]*);.*/\1:\3/')
done < <(sources)

if [ "$bad" -ne 0 ]; then exit 1; fi
echo "layers: every include and every declared class points down the layer order"
