#!/bin/sh
# Every private window message of the reader is numbered in
# resources/messages.h, where the build checks that no two collide; a
# number made from WM_USER anywhere else escapes that check.
#   messages_registry_test.sh SOURCE_DIR
set -eu
src=$1
cd "$src"
# The reader's own sources; the platform defines WM_USER itself, and tests
# post their own WM_USER messages to windows of their own.
found=$(grep -rnE --include='*.h' --include='*.cpp' 'WM_USER' \
          shell transwin config search folder resources textstore lister builder bench fuzz \
          2>/dev/null |
        grep -v '^resources/messages\.h:' | grep -v '/tests/' || true)
if [ -n "$found" ]; then
  echo "messages numbered outside resources/messages.h (add them to QV_MESSAGES there):" >&2
  echo "$found" >&2
  exit 1
fi
echo "every private message is numbered in resources/messages.h"
