#!/bin/bash
# scripts/check-layers.sh on a small tree laid out by this checkout's own
# table: it names each include line that goes up a layer (and only those),
# with its file and line, and fails; on the same tree without them it passes.
set -euo pipefail
source_dir="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/textstore" "$tree/shell" "$tree/search" "$tree/resources" \
  "$tree/shell/tests" "$tree/builder"
cp "$source_dir/scripts/layers.txt" "$tree/scripts/"

put() { printf '%s\n' "${@:2}" >"$tree/$1"; }
put textstore/codec.cpp '#include "textstore/codec.h"' '#include <vector>'
put search/engine.cpp '#include "textstore/state.h"' '#include "search/verse_list.h"'
put search/results_window.cpp '#include "search/engine.h"' '#include "shell/shell.h"'
put shell/main_window.cpp '#include "transwin/transwin.h"' '#include "resources/resources.h"'
put shell/tests/any_test.cpp '#include "shell/program.h"'
put builder/compile.cpp '#include "textstore/codec.h"'
put resources/menus.cpp '#include "resources/ids.h"' '#include "platform/core/pm_menu.h"'

fail() {
  echo "FAIL: $*"
  exit 1
}

out=$("$source_dir/scripts/check-layers.sh" "$tree") || fail "a clean tree fails: $out"
[[ "$out" == "upward includes: 0" ]] || fail "a clean tree reports: $out"

put textstore/codec.cpp '#include "textstore/codec.h"' '#include "shell/saveapp.h"'
put search/engine.cpp '#include "search/search.h"'
put shell/windows.cpp '#include "shell/shell.h"' '  #  include "transwin/transwin.h"'
put builder/compile.cpp '#include "search/engine.h"'
put resources/menus.cpp '#include "resources/ids.h"' '#include "folder/folder.h"'

if out=$("$source_dir/scripts/check-layers.sh" "$tree"); then
  fail "upward includes pass: $out"
fi
expected="builder/compile.cpp:1: includes search/engine.h (layer builder includes layer engine)
resources/menus.cpp:2: includes folder/folder.h (layer resources includes layer folder)
search/engine.cpp:1: includes search/search.h (layer engine includes layer search-windows)
shell/windows.cpp:2: includes transwin/transwin.h (layer shell-services includes layer transwin)
textstore/codec.cpp:2: includes shell/saveapp.h (layer textstore includes layer shell-services)
upward includes: 5"
[[ "$out" == "$expected" ]] || fail "expected
$expected
got
$out"
echo "ok"
