#!/usr/bin/env bash
# Builds the Debian package of Colvane in build-package/ with CPack
# (colvane_VERSION_ARCH.deb: both programs in /usr/bin, the desktop entry,
# the icon, the AppStream metainfo, the manual pages and the guide), then
# checks what it holds with desktop-file-validate, appstreamcli and lintian.
# Installs the packaging tools it needs with apt-get, so run it as root.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

tools=(dpkg-dev file desktop-file-utils appstream lintian librsvg2-bin)
missing=()
for tool in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'ok installed' || missing+=("$tool")
done
if ((${#missing[@]})); then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's hardening flags (without -g: the programs are stripped anyway).
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
CXXFLAGS="${CXXFLAGS//-g /} $CPPFLAGS"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCOLVANE_GUI=ON -DCOLVANE_CLI=ON -DCOLVANE_BENCH=OFF -DCOLVANE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "${launcher[@]}"
cmake --build build-package -j "${COLVANE_JOBS:-$(nproc)}"
rm -f build-package/colvane_*.deb
# Files and folders in the package get the usual modes whatever the umask.
(umask 022 && cd build-package && cpack -G DEB)
deb=$(ls build-package/colvane_*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
for path in usr/bin/colvane usr/bin/colvane-cli usr/share/man/man1/colvane-cli.1.gz \
            usr/share/icons/hicolor/48x48/apps/colvane.png usr/share/icons/hicolor/scalable/apps/colvane.svg; do
  [[ -e "$contents/$path" ]] || { echo "package.sh: $path is missing from $deb" >&2; exit 1; }
done
# The manual page keeps up with the program: every command has its
# synopsis and every option of a command is described.
cli="$contents/usr/bin/colvane-cli"
for command in $("$cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
  grep -q "^\.B colvane-cli $command\$" packaging/colvane-cli.1 ||
    { echo "package.sh: colvane-cli.1 does not describe '$command'" >&2; exit 1; }
  for option in $("$cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" packaging/colvane-cli.1 ||
      { echo "package.sh: colvane-cli.1 does not describe $command $option" >&2; exit 1; }
  done
done
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"

dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
echo "package.sh: $deb"
