#!/usr/bin/env bash
# The launcher, MIME types and thumbnailer of app/desktop as a desktop reads
# them: each passes its validator, all three name the same four types, and
# a MIME database built from the XML tells each format by its extension in
# any case and, without one, by the signature at the start of the file.
# Usage: desktop_files_test.sh DESKTOP_FOLDER CORPUS_FOLDER
set -euo pipefail
src="$1"
corpus="$2"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for tool in desktop-file-validate xmllint update-mime-database gio; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Warnings and hints count as failures too.
out="$(desktop-file-validate "$src/tovik.desktop" 2>&1)" || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
for xml in tovik-mime.xml tovik.svg drawing-file.svg; do
  xmllint --noout "$src/$xml" || fail "$xml is not well-formed"
done

key() { sed -n "s/^$2=//p" "$1"; }
types="application/x-jww;application/x-jws;application/x-jwc;application/x-jwk;"
declared="$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$src/tovik-mime.xml" |
  sed 's/ *type="\([^"]*\)"/\1;/g' | tr -d '\n')"
[ "$declared" = "$types" ] || fail "the MIME XML declares $declared"
[ "$(key "$src/tovik.desktop" MimeType)" = "$types" ] || fail "tovik.desktop: MimeType"
[ "$(key "$src/tovik.desktop" Exec)" = "tovik %F" ] || fail "tovik.desktop: Exec"
[ "$(head -n 1 "$src/tovik.thumbnailer")" = "[Thumbnailer Entry]" ] || fail "tovik.thumbnailer: group"
[ "$(key "$src/tovik.thumbnailer" TryExec)" = "tovik-cli" ] || fail "tovik.thumbnailer: TryExec"
[ "$(key "$src/tovik.thumbnailer" Exec)" = "tovik-cli thumbnail %i %o --size %s" ] || fail "tovik.thumbnailer: Exec"
[ "$(key "$src/tovik.thumbnailer" MimeType)" = "$types" ] || fail "tovik.thumbnailer: MimeType"

mkdir -p "$tmp/share/mime/packages" "$tmp/files"
cp "$src/tovik-mime.xml" "$tmp/share/mime/packages/"
# The system's types stay in view, so that a clash with them would show.
export XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$tmp/share:/usr/share" GIO_USE_VFS=local
out="$(update-mime-database "$tmp/share/mime" 2>&1)" || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database: $out"

type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
expect() {
  local got
  got="$(type_of "$1")"
  [ "$got" = "$2" ] || fail "$(basename "$1"): $got, expected $2"
}

# Extension, format, signature (as printf writes it).
cases=(
  "jww application/x-jww JwwData.\xbc\x02\x00\x00"
  "jws application/x-jws JwsData.........\x00"
  "jwc application/x-jwc jw_cad(c)data.......\x00"
  "jwk application/x-jwk jw_cad(c)sym........\x00"
)
for c in "${cases[@]}"; do
  read -r ext type signature <<<"$c"
  upper="${ext^^}"
  for name in "lower.$ext" "UPPER.$upper" "Mixed.${upper:0:2}${ext:2}"; do
    echo "text, not a drawing" >"$tmp/files/$name"
    expect "$tmp/files/$name" "$type"
  done
  printf "$signature%s" "$(printf '%0200d' 0)" >"$tmp/files/signed-$ext"
  expect "$tmp/files/signed-$ext" "$type"
done
printf 'JwwDat%s' "$(printf '%0200d' 0)" >"$tmp/files/almost"
[ "$(type_of "$tmp/files/almost")" != application/x-jww ] || fail "almost: a cut signature was taken for JWW"

# Real files: their first bytes alone, without a name that tells.
if [ -d "$corpus" ]; then
  for f in jwcad711/zoo/zoo_solids.jww jwcad711/made/ref_figure.jws jwcad711/jwc/Test1.jwc \
    "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/《図形01》建築１/DESK.JWK"; do
    ext="${f##*.}"
    head -c 512 "$corpus/$f" >"$tmp/files/head"
    expect "$tmp/files/head" "application/x-${ext,,}"
  done
elif [ "${CI:-}" = true ]; then
  fail "corpus not found at $corpus"
else
  echo "corpus not found at $corpus: real files not checked"
fi

[ "$failures" -eq 0 ] || exit 1
echo "desktop files: all checks passed"
