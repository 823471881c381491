#!/usr/bin/env bash
# Prepares the Wine prefix $WINEPREFIX for Colvane's windows: the dialogs
# name the font "MS UI Gothic", which Wine does not have; the prefix stands
# IPA P Gothic (Debian's fonts-ipafont-gothic) in for it, as a Japanese
# Windows would draw it.
set -euo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
"$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null
