#!/usr/bin/env bash
# Tests the package that scripts/package.sh built, installed on this machine:
# an ordinary user with a fresh home folder creates the example job with
# colvane-cli import (no --dir: the job folder is ~/.local/share/colvane),
# runs it, lists it, brings a job with Windows paths over with relocate and
# check, and starts colvane under the offscreen platform for a few seconds;
# root's own use leaves /usr/bin alone. The package and the
# user are removed at the end. Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export DEBIAN_FRONTEND=noninteractive

debs=(build-package/colvane_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "test-package.sh: build exactly one package first (bash scripts/package.sh)" >&2
  exit 1
fi
deb="./${debs[0]}"
user=colvane-pkgtest
scratch=$(mktemp -d /tmp/colvane-pkgtest.XXXXXX)
chmod 755 "$scratch"
home="$scratch/home"

cleanup() {
  set +e
  apt-get remove -y --purge colvane >/dev/null 2>&1
  userdel "$user" >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "test-package.sh: $*" >&2; exit 1; }

# A clean environment, as a login would give it: no XDG_DATA_HOME, so the
# default per-user folder is used.
as_user() {
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

apt-get install -y "$deb"

# The guide is one HTML page with its pictures beside it.
doc=/usr/share/doc/colvane
[[ -f $doc/guide.ja.html ]] || fail "no $doc/guide.ja.html"
while read -r picture; do
  [[ -f "$doc/$picture" ]] || fail "the guide shows $picture, which is not in $doc"
done < <(grep -o 'src="[^"]*"' "$doc/guide.ja.html" | sed 's/^src="//; s/"$//')
dpkg -s colvane >/dev/null

userdel "$user" >/dev/null 2>&1 || true
useradd --no-create-home --home-dir "$home" --shell /bin/sh "$user"
mkdir -p "$home/data"
cp examples/sales.csv examples/products.csv examples/customers.csv "$home/data/"
# The example job with its files in the user's data folder.
sed -E "s#\"(inputFile|fileName|outputFile)\": \"(examples/)?#\"\1\": \"$home/data/#" \
  examples/monthly-sales.json >"$home/data/monthly-sales.json"
chown -R "$user:" "$home"

cd "$home"
as_user colvane-cli --version
[[ $(as_user colvane-cli --help) == *'$XDG_DATA_HOME/colvane'* ]] || fail "--help does not give the job folder rule"
as_user colvane-cli import "$home/data/monthly-sales.json"
jobs="$home/.local/share/colvane"
[[ -f "$jobs/GyoumumeiList.dat" && -f "$jobs/月次売上.dats" ]] || fail "the job was not saved in $jobs"
[[ $(stat -c %a "$jobs") == 700 ]] || fail "$jobs is not private to its user"

as_user colvane-cli run 月次売上
output="$home/data/売上レポート.csv"
[[ -f "$output" ]] || fail "the run wrote no $output"
title=$(head -n 1 "$output" | iconv -f CP932 -t UTF-8 | tr -d '\r')
[[ $title == "連番,伝票番号,日付,商品名,得意先名,数量,単価,2026年11月分" ]] || fail "unexpected title line: $title"
[[ $(wc -l <"$output") -eq $(wc -l <"$home/data/sales.csv") ]] || fail "one output line per sales row expected"

[[ $(as_user colvane-cli list) == "月次売上" ]] || fail "list does not show the job"

# A job brought from Windows, as the guide tells: its data paths still
# name C:\売上データ until relocate points them at the user's data folder;
# check finds the missing files before and none after.
sed -E -e "s#\"(inputFile|fileName|outputFile)\": \"(examples/)?#\"\1\": \"C:\\\\\\\\売上データ\\\\\\\\#" \
  -e 's#"name": "月次売上"#"name": "移行した業務"#' -e 's#売上レポート.csv#移行レポート.csv#' \
  "$root/examples/monthly-sales.json" >"$home/data/windows.json"
chown "$user:" "$home/data/windows.json"
as_user colvane-cli import "$home/data/windows.json"
status=0
as_user colvane-cli check 移行した業務 >/dev/null || status=$?
[[ $status -eq 1 ]] || fail "check did not find the Windows paths missing (status $status)"
as_user colvane-cli relocate 'C:\売上データ' "$home/data"
as_user colvane-cli check
as_user colvane-cli run 移行した業務
cmp -s "$output" "$home/data/移行レポート.csv" || fail "the relocated job wrote another output"

# The desktop application starts and stays up until it is stopped (124).
status=0
as_user env QT_QPA_PLATFORM=offscreen timeout 5 colvane || status=$?
[[ $status -eq 124 ]] || fail "colvane ended with status $status before the timeout"

# The administrator may write into /usr/bin, but jobs are not put there.
roothome="$scratch/root-home"
mkdir -p "$roothome"
env -i HOME="$roothome" PATH=/usr/bin:/bin LANG=C.UTF-8 colvane-cli import "$home/data/monthly-sales.json"
[[ -f "$roothome/.local/share/colvane/GyoumumeiList.dat" ]] || fail "root's job went elsewhere"
[[ ! -e /usr/bin/GyoumumeiList.dat ]] || fail "a job list was written into /usr/bin"

cd /
apt-get remove -y --purge colvane
[[ ! -e /usr/bin/colvane && ! -e /usr/bin/colvane-cli ]] || fail "the programs are still installed"
echo "test-package.sh: the installed package works for an ordinary user"
