#!/bin/sh
# No text a user reads names a macOS place, product or key glyph: not the
# help pages, not the desktop files, not any string in the sources. Reading
# the symbol texts older versions stored is the one place that must know
# the glyphs.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
export LC_ALL=C
words='\b(iCloud|Apple|Macs?|Finder|Schlüsselbundverwaltung|Bedienungshilfen)\b'
glyphs='(⌘|⌥|⌃|⇧)'
found=0
if grep -rnIP "$words|$glyphs" "$top/help" "$top/resources"; then
    found=1
fi
if grep -rnIP "\"[^\"]*$words[^\"]*\"" "$top/src"; then
    found=1
fi
if grep -rnIP "\"[^\"]*$glyphs[^\"]*\"" "$top/src" | grep -v "^$top/src/prefs/Shortcut.cpp:"; then
    found=1
fi
if [ "$found" -ne 0 ]; then
    echo "user-texts-check: the lines above name macOS things a Linux user does not have" >&2
    exit 1
fi
echo "user-texts-check: no macOS words in user texts"
