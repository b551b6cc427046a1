#!/bin/sh
# Ghostscript reads the program's print job: the text of both pages, and the picture on the first only.
set -e
job=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text=$(gs -q -sDEVICE=txtwrite -o - "$job" | tr -d '\r' | tr '\n' '|')
case "$text" in
  *Erste*Seite*"|"*Zweite*Seite*) ;;
  *) echo "printed text: $text"; exit 1 ;;
esac
gs -q -sDEVICE=png16m -r40 -o "$work/page%d.png" "$job"
red() { convert "$1" -fuzz 20% -fill black +opaque red -fill white -opaque red -format '%[fx:mean>0]' info:; }
[ "$(red "$work/page1.png")" = 1 ] || { echo "no picture on page 1"; exit 1; }
[ "$(red "$work/page2.png")" = 0 ] || { echo "a picture on page 2"; exit 1; }
[ ! -e "$work/page3.png" ] || { echo "more than two pages"; exit 1; }
echo "3 passed, 0 failed"
