#!/bin/sh
# The starter, with stand-ins for the reader and the builder beside it:
# it prepares the KJV and the WEB in the data directory on the first start
# only where their SWORD modules are installed, never twice, leaves nothing
# of a failed build, and starts the reader in the data directory.
#   launcher_test.sh LAUNCHER SCRATCH
set -eu
launcher=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin" "$scratch/sword/mods.d" "$scratch/home"
cp "$launcher" "$scratch/bin/quorvela-launch"
log="$scratch/calls.log"

# The builder stand-in writes the .CNF of its abbreviation into --out, or
# fails (after writing a partial file) when FAIL_ABBREV names it.
cat > "$scratch/bin/quorvela-build" <<STUB
#!/bin/sh
module=\$2 abbrev=\$4 out=\$6
echo "build \$module \$abbrev" >> "$log"
: > "\$out/\$abbrev.DAT"
[ "\${FAIL_ABBREV:-}" = "\$abbrev" ] && exit 1
: > "\$out/\$abbrev.CNF"
STUB
cat > "$scratch/bin/quorvela" <<STUB
#!/bin/sh
echo "reader in \$(pwd)" >> "$log"
STUB
chmod +x "$scratch/bin/quorvela-build" "$scratch/bin/quorvela"

data="$scratch/home/.local/share/quorvela"
run() {
  env -i PATH=/usr/bin:/bin HOME="$scratch/home" SWORD_PATH="$scratch/sword" \
    ${FAIL_ABBREV:+FAIL_ABBREV=$FAIL_ABBREV} "$scratch/bin/quorvela-launch"
}
expect() {  # expected log text
  actual=$(cat "$log" 2>/dev/null || true)
  if [ "$actual" != "$1" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$1" "$actual" >&2
    exit 1
  fi
  rm -f "$log"
}

# Only the KJV's module: only the KJV is prepared.
: > "$scratch/sword/mods.d/engkjv2006eb.conf"
FAIL_ABBREV='' run
expect "build engKJV2006eb KJV
reader in $data"
if [ ! -f "$data/KJV.CNF" ] || [ ! -f "$data/KJV.DAT" ]; then echo "KJV not in $data" >&2; exit 1; fi

# The WEB's module arrives, and its build fails: nothing of it is left.
: > "$scratch/sword/mods.d/engWEB2015eb.conf"
FAIL_ABBREV=WEB run 2> /dev/null
expect "build engWEB2015eb WEB
reader in $data"
[ ! -e "$data/WEB.DAT" ] || { echo "a failed build left WEB.DAT" >&2; exit 1; }
[ -z "$(find "$data" -name '.prepare-*')" ] || { echo "scratch directory left" >&2; exit 1; }

# It succeeds the next time; then neither is built again.
FAIL_ABBREV='' run
expect "build engWEB2015eb WEB
reader in $data"
FAIL_ABBREV='' run
expect "reader in $data"
echo "the starter prepares once, where modules exist, and starts in $data"
