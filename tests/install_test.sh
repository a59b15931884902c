#!/usr/bin/env bash
# Installs the build under several prefixes, as a distribution or a user
# would, and checks that the files a desktop reads point at what was
# installed with them: the menu entry starts the program where it now is,
# its icon name has icons in the theme, and the software centre's metadata
# launches that entry and carries its keywords, language by language.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "install test, prefix $prefix: $*" >&2
  failures=$((failures + 1))
}
# A desktop entry's value for a key such as Exec or Keywords[es].
value() { awk -v key="$2=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$1"; }
# The metadata's keywords in a language (none: the untranslated ones), one a line.
metadata_keywords() {
  local language=${2:+ xml:lang=\"$2\"}
  awk -v open="<keyword$language>" '
    { line = $0; sub(/^ +/, "", line) }
    index(line, open) == 1 { line = substr(line, length(open) + 1); sub(/<\/keyword>$/, "", line); print line }' "$1"
}

for prefix in /usr /usr/local /opt/x; do
  root=$scratch/root${prefix//\//_}
  DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >/dev/null

  entries=("$root$prefix"/share/applications/*.desktop)
  if [ ${#entries[@]} -ne 1 ] || [ ! -f "${entries[0]}" ]; then
    fail "not one desktop entry: ${entries[*]}"
    continue
  fi
  entry=${entries[0]}
  program=$(value "$entry" Exec)
  [[ $program == "$prefix"/* ]] || fail "Exec=$program lies outside the prefix"
  [ -x "$root$program" ] || fail "Exec=$program is not the installed program"

  icon=$(value "$entry" Icon)
  icons=("$root$prefix"/share/icons/hicolor/*/apps/"$icon".png)
  [ -f "${icons[0]}" ] || fail "Icon=$icon names no installed icon"

  metadata=$root$prefix/share/metainfo/$(basename "$entry" .desktop).metainfo.xml
  if [ ! -f "$metadata" ]; then
    fail "no metadata beside the desktop entry"
    continue
  fi
  grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metadata" ||
    fail "the metadata launches another desktop entry"
  for language in "" es; do
    wanted=$(value "$entry" "Keywords${language:+[$language]}" | tr ';' '\n' | sed '/^$/d')
    found=$(metadata_keywords "$metadata" "$language")
    [ -n "$wanted" ] && [ "$wanted" = "$found" ] ||
      fail "keywords${language:+ [$language]}: the entry's '${wanted//$'\n'/;}', the metadata's '${found//$'\n'/;}'"
  done
done
((failures == 0))
