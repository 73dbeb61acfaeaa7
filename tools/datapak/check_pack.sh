#!/bin/sh
# Packs a tiny folder and checks the pack with Info-ZIP's unzip: members are
# listed, unreadable without the password and readable with it, junk is left
# out, an unchanged folder gives an identical pack, and an empty or missing
# folder gives an empty pack. The password is only ever read from the key file.
#   check_pack.sh BUILDER KEY_FILE
set -u
builder=$1
key=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/datapak_check.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

mkdir -p "$work/staging/data" "$work/staging/gfx/sub"
i=0
while [ $i -lt 200 ]; do
    printf 'row %d,sword,12,3\r\n' $i
    i=$((i + 1))
done >"$work/staging/data/table.csv"
printf '\211PNG fake picture bytes' >"$work/staging/gfx/sub/pic.png"
: >"$work/staging/data/empty.txt"
echo junk >"$work/staging/data/table.csv~"
echo junk >"$work/staging/.DS_Store"

"$builder" --key-file "$key" --out "$work/pack" "$work/staging" >"$work/log" 2>&1 || { cat "$work/log"; fail "builder failed"; }
cat "$work/log"
if grep -q -F -f "$key" "$work/log"; then fail "the builder printed the password"; fi
[ -e "$work/pack.tmp" ] && fail "temporary pack left behind"

unzip -l "$work/pack" >"$work/list" || fail "unzip -l failed"
for m in data/table.csv data/empty.txt gfx/sub/pic.png; do
    grep -q " $m\$" "$work/list" || fail "member $m not listed"
done
grep -q -e '~' -e 'DS_Store' "$work/list" && fail "editor junk was packed"
grep -q ' 3 files$' "$work/list" || fail "expected 3 members"

# Without the password (no terminal to ask on) and with a wrong one: nothing.
if setsid -w unzip -p "$work/pack" data/table.csv </dev/null >"$work/out" 2>/dev/null; then fail "read without password"; fi
[ -s "$work/out" ] && fail "plain text came out without the password"
if unzip -P not-the-password -p "$work/pack" data/table.csv >"$work/out" 2>/dev/null; then fail "read with a wrong password"; fi

unzip -P "$(cat "$key")" -p "$work/pack" data/table.csv >"$work/out" 2>/dev/null || fail "read with the password failed"
cmp -s "$work/out" "$work/staging/data/table.csv" || fail "data/table.csv differs after unpacking"
unzip -P "$(cat "$key")" -p "$work/pack" gfx/sub/pic.png >"$work/out" 2>/dev/null || fail "stored member unreadable"
cmp -s "$work/out" "$work/staging/gfx/sub/pic.png" || fail "gfx/sub/pic.png differs after unpacking"
unzip -P "$(cat "$key")" -t "$work/pack" >/dev/null 2>&1 || fail "unzip -t found errors"

# Reproducible: the same folder gives the same bytes.
"$builder" --key-file "$key" --out "$work/pack2" "$work/staging" >/dev/null 2>&1 || fail "second build failed"
cmp -s "$work/pack" "$work/pack2" || fail "two builds of the same folder differ"

# Empty and missing staging folders give a valid, empty pack.
mkdir "$work/empty"
"$builder" --key-file "$key" --out "$work/pack3" "$work/empty" >/dev/null 2>&1 || fail "empty folder refused"
unzip -l "$work/pack3" 2>&1 | grep -q 'empty' || fail "empty pack not an empty zip"
"$builder" --key-file "$key" --out "$work/pack4" "$work/missing" >/dev/null 2>&1 || fail "missing folder refused"
[ -f "$work/pack4" ] || fail "no pack for a missing folder"

# A missing key file is an error and writes nothing.
if "$builder" --key-file "$work/no-key" --out "$work/pack5" "$work/staging" >/dev/null 2>&1; then fail "missing key accepted"; fi
[ -e "$work/pack5" ] && fail "pack written without a key"
echo "datapak builder checks passed"
