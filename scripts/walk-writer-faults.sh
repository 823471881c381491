#!/usr/bin/env bash
# Walks every step of AtomicFileWriter under fault injection (strace): for a
# `colvane-cli run` (its output file) and a job save (`colvane-cli import`:
# the job file and GyoumumeiList.dat), each system call the writer makes is
# failed in turn — write with ENOSPC or SIGKILL, fsync with EIO or SIGKILL,
# renameat with EIO or SIGKILL, openat with ENOSPC or SIGKILL, close with
# EIO, fchmod and fchown with EPERM, flock with ENOLCK — for every N
# until the calls of an undisturbed run are used up. After each, every
# target must hold its old bytes or its new ones, whole; a temporary file may
# be left only by a killed process, and the next start (an undisturbed run
# of the same command, with the file made to look old) must sweep it.
# Prints one row per command and injection; exit status 1 on any fault.
# Usage: scripts/walk-writer-faults.sh [path/to/colvane-cli]  (Linux, strace)
set -uo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/cli/colvane-cli}")
examples=$(realpath examples)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# A base file large enough that the output takes many writes.
make_base() {  # $1: folder, $2: rows
  python3 - "$1/sales.csv" "$2" <<'PY'
import sys
path, rows = sys.argv[1], int(sys.argv[2])
lines = open(path, 'rb').read().split(b'\r\n')
title, data = lines[0], [l for l in lines[1:] if l]
out = [title] + [b'%d,' % (2000 + i) + data[i % len(data)].split(b',', 1)[1] for i in range(rows)]
open(path, 'wb').write(b'\r\n'.join(out) + b'\r\n')
PY
}

# Each command: prepare_old DIR (the state before), prepare_new DIR (what
# the command is given), the command, its targets.
old_run() { cp -r "$examples/." "$1"; rm -f "$1/売上レポート.csv"; make_base "$1" 6000; "$cli" run --dir "$1" 月次売上 >/dev/null 2>&1; make_base "$1" 6001; }
cmd_run() { "$cli" run --dir "$1" 月次売上; }
targets_run=(売上レポート.csv)

old_save() { cp -r "$examples/." "$1"; sed 's/"insertTitleRow": 1/"insertTitleRow": 0/' "$examples/monthly-sales.json" >"$1/changed.json"; }
cmd_save() { "$cli" import --dir "$1" "$1/changed.json"; }
targets_save=(月次売上.dats GyoumumeiList.dat)

strays() { find "$1" -maxdepth 1 -regextype posix-extended -regex '.*/colvane-[0-9a-z]{6}\.tmp' -printf '%f\n'; }

faults=0
printf '%-6s %-28s %5s %5s %5s %6s %6s %6s %s\n' command injection steps old new exit!0 strays swept broken
for what in run save; do
  old="old_$what"; cmd="cmd_$what"; declare -n targets="targets_$what"
  # The old bytes and the new ones, from undisturbed runs in the folder the
  # walk uses (the list holds the job file's path).
  rm -rf "$work/ref_old" "$work/ref_new" "$work/d"; mkdir "$work/ref_old"
  $old "$work/ref_old"; cp -r "$work/ref_old" "$work/d"
  $cmd "$work/d" >/dev/null 2>&1 || { echo "undisturbed $what failed"; exit 1; }
  mv "$work/d" "$work/ref_new"
  for t in "${targets[@]}"; do
    if cmp -s "$work/ref_old/$t" "$work/ref_new/$t"; then echo "($t: the $what writes the same bytes)"; fi
  done
  for injection in ${INJECTIONS:-write:error=ENOSPC write:signal=SIGKILL fsync:error=EIO fsync:signal=SIGKILL \
                   renameat:error=EIO renameat:signal=SIGKILL openat:error=ENOSPC openat:signal=SIGKILL \
                   close:error=EIO fchmod:error=EPERM fchown:error=EPERM flock:error=ENOLCK}; do
    call=${injection%%:*}
    rm -rf "$work/d"; cp -r "$work/ref_old" "$work/d"
    calls=$(strace -f -qq -e trace="$call" -o "$work/trace" bash -c "$(declare -f $cmd); cli=$cli; $cmd $work/d" >/dev/null 2>&1; grep -c "$call(" "$work/trace")
    n_old=0 n_new=0 n_exit=0 n_strays=0 n_swept=0 n_broken=0
    for ((n = 1; n <= calls; ++n)); do
      rm -rf "$work/d"; cp -r "$work/ref_old" "$work/d"
      # Through a shell of its own, which reports a kill as a status.
      bash -c '"$@"; exit $?' walk strace -f -qq -o /dev/null -e trace="$call" \
        -e inject="$call:${injection#*:}:when=$n" "$cli" \
        $([[ $what == run ]] && echo run --dir "$work/d" 月次売上 || echo import --dir "$work/d" "$work/d/changed.json") \
        >/dev/null 2>"$work/err"
      status=$?
      [[ $status -ne 0 ]] && ((n_exit++))
      for t in "${targets[@]}"; do
        if cmp -s "$work/d/$t" "$work/ref_old/$t"; then ((n_old++))
        elif cmp -s "$work/d/$t" "$work/ref_new/$t"; then ((n_new++))
        else ((n_broken++)); echo "  BROKEN: $what $injection when=$n: $t"; fi
      done
      left=$(strays "$work/d")
      if [[ -n $left ]]; then
        ((n_strays++))
        if [[ $injection != *SIGKILL* ]]; then ((n_broken++)); echo "  STRAY without a kill: $what $injection when=$n: $left"; fi
        # The next start sweeps what a killed writer left.
        for f in $left; do touch -d '1 hour ago' "$work/d/$f"; done
        $cmd "$work/d" >/dev/null 2>&1
        if [[ -z $(strays "$work/d") ]]; then ((n_swept++)); else ((n_broken++)); echo "  NOT SWEPT: $what $injection when=$n"; fi
      fi
    done
    printf '%-6s %-28s %5d %5d %5d %6d %6d %6d %d\n' "$what" "$injection" "$calls" "$n_old" "$n_new" "$n_exit" "$n_strays" "$n_swept" "$n_broken"
    ((faults += n_broken))
  done
done
[[ $faults -eq 0 ]]
