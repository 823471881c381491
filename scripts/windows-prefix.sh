#!/usr/bin/env bash
# Prepares the Wine prefix $WINEPREFIX for Colvane's windows: the dialogs
# name the font "MS UI Gothic", which Wine does not have; the prefix stands
# IPA P Gothic (Debian's fonts-ipafont-gothic) in for it, as a Japanese
# Windows would draw it.
#   --managed  leave our windows to a window manager (the screenshots keep
#              the look they have always had); by default Wine draws their
#              frames itself, which the tests want (see below)
set -euo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
"$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null
# The test display has no window manager. Wine would still hand our windows
# to one and wait for it on every hide and close (about a second each: the
# dialog tests took two minutes instead of ten seconds); unmanaged, Wine
# draws their frames and captions itself and waits for nobody.
if [[ "${1:-}" != "--managed" ]]; then
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
fi
