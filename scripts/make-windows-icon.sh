#!/usr/bin/env bash
# Renders packaging/colvane.svg into packaging/windows/colvane.ico, the icon of
# the Windows programs, at the sizes Windows asks for (16 to 256 pixels).
# Run it after changing the artwork and commit the result; the build only
# reads the .ico. The same SVG gives the same bytes: the PNGs inside carry no
# time stamps.
# Needs rsvg-convert (Debian package librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=$(command -v convert-im6.q16 || command -v convert)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 20 24 32 40 48 64 256; do
  rsvg-convert -w "$size" -h "$size" packaging/colvane.svg -o "$work/raw-$size.png"
  # 8-bit RGBA without dates or text chunks.
  "$convert" "$work/raw-$size.png" -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt \
    -define png:color-type=6 -define png:bit-depth=8 "PNG32:$work/$size.png"
  pngs+=("$work/$size.png")
done
# Sizes below 256 are stored as bitmaps, which every version of Windows
# reads; 256 as PNG, as Windows Vista and later expect it.
"$convert" "${pngs[@]}" packaging/windows/colvane.ico
echo "wrote packaging/windows/colvane.ico"
