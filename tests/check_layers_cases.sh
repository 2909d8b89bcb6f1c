#!/usr/bin/env bash
# The layer guard on small source trees: it passes a tree whose includes and declared classes
# point down, and fails one that includes a higher folder's header or declares a higher
# folder's class, naming each.
#   tests/check_layers_cases.sh GUARD
set -u
guard="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree() {  # tree DIR: a git tree with a class in sorting and one in app
  mkdir -p "$1/src/app" "$1/src/sorting"
  printf '#pragma once\nclass Hand {\n public:\n  int slots = 0;\n};\n' > "$1/src/sorting/Hand.h"
  printf '#pragma once\nnamespace engine {\nclass Node;\n}\nclass Saves {};\n' > "$1/src/app/Saves.h"
  printf '#include "app/Saves.h"\nclass Saves;\n' > "$1/src/sorting/Uses.cpp"
  git -C "$1" init -q
}
added() { git -C "$1" add -A; }

tree "$work/good"
added "$work/good"
out=$(bash "$guard" "$work/good") || fail "a tree that points down failed: $out"

tree "$work/bad"
printf '#pragma once\nclass Hand;\nstruct Holder {\n  Hand* hand = nullptr;\n};\n' > "$work/bad/src/app/Holder.h"
printf '#include "sorting/Hand.h"\n' > "$work/bad/src/app/Holder.cpp"
added "$work/bad"
out=$(bash "$guard" "$work/bad") && fail "a tree that names a higher folder passed"
grep -q 'src/app/Holder.h:2: declares "Hand" of sorting' <<< "$out" || fail "the declaration was not named: $out"
grep -q 'src/app/Holder.cpp:1: includes "sorting/Hand.h"' <<< "$out" || fail "the include was not named: $out"
echo "layer guard: a good tree passes; a higher folder's include and class declaration are named"
