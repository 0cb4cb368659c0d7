#!/bin/bash
# Lists the symbols a layer's library takes from a library of a higher layer
# (scripts/layers.txt): what a static link would only resolve by luck of the
# order. Each argument is RANK:LIBRARY:ARCHIVE; the output is one line a
# symbol,
#   LIBRARY uses SYMBOL of HIGHER_LIBRARY
# then the count; exits 1 when there is any.
set -euo pipefail

declare -A defined_in=() # symbol -> the lowest-ranked library that defines it
declare -A rank_of=()
libraries=()
for arg in "$@"; do
  IFS=: read -r rank library archive <<<"$arg"
  rank_of[$library]=$rank
  libraries+=("$library:$archive")
done

# Every library's defined symbols, lowest rank first, so that a symbol two
# libraries define names the lower one.
while IFS=: read -r library archive; do
  while read -r symbol; do
    [[ -n "${defined_in[$symbol]:-}" ]] || defined_in[$symbol]=$library
  done < <(nm --defined-only --format=posix "$archive" 2>/dev/null |
    awk '$2 ~ /^[TDBRVWu]$/ {print $1}')
done < <(for entry in "${libraries[@]}"; do
  echo "${rank_of[${entry%%:*}]} $entry"
done | sort -n | cut -d' ' -f2-)

upward=0
for entry in "${libraries[@]}"; do
  library=${entry%%:*} archive=${entry#*:}
  while read -r symbol; do
    owner=${defined_in[$symbol]:-}
    [[ -z "$owner" ]] && continue # the system's libraries, Qt, libsword
    if ((rank_of[$owner] > rank_of[$library])); then
      echo "$library uses $(c++filt "$symbol") of $owner"
      upward=$((upward + 1))
    fi
  done < <(nm --undefined-only --format=posix "$archive" 2>/dev/null | awk '{print $1}' | sort -u)
done

echo "upward symbols: $upward"
((upward == 0))
