#!/bin/sh
# ImageMagick reads the pictures that the graphics test wrote, at their size and in their format.
set -e
dir=$1
check() {
  got=$(identify -format '%w %h %m' "$dir/$1")
  [ "$got" = "$2" ] || { echo "$1: '$got', expected '$2'"; exit 1; }
  echo "$1: $got"
}
check saved.bmp "16 8 BMP3"
check saved.png "16 8 PNG"
check saved.jpg "16 8 JPEG"
check jpeg-named.png "16 8 JPEG"
# The written colours: blue on top, red below.
[ "$(convert "$dir/saved.png" -format '%[pixel:p{1,1}]' info:)" = "srgb(0,0,255)" ]
[ "$(convert "$dir/saved.bmp" -format '%[pixel:p{1,6}]' info:)" = "srgb(255,0,0)" ]
# The print job: Ghostscript finds the text of both pages.
pages=$(gs -q -sDEVICE=txtwrite -o - "$dir/job.ps" | tr -d '\r')
first=$(echo "$pages" | sed -n 1p) second=$(echo "$pages" | sed -n 2p)
case "$first|$second" in
  *Erste*Seite*"|"*Zweite*Seite*) ;;
  *) echo "printed: $pages"; exit 1 ;;
esac
echo "3 passed, 0 failed"
