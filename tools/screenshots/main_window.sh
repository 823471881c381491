#!/usr/bin/env bash
# The main window and what opens from it, driven by keys and clicks as a
# user does: run by scripts/screenshots.sh (mode main) inside its virtual
# display. Arguments: the program, a folder with the job folders "empty"
# and "jobs", the folder the pictures go into.
set -euo pipefail
colvane=$1 work=$2 out=$3
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  sleep 1
fi

# The window whose title is exactly $1, once it is mapped (within 20 s).
# Titles are compared as getwindowname prints them, in UTF-8: a Japanese
# pattern given to `xdotool search --name` matches nothing when the
# program runs under LANG=C, and the search would wait for ever.
window() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      if [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$1" ]]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "screenshots: no window titled \"$1\" appeared" >&2
  return 1
}
# Keys typed into window $1 (there is no window manager to focus it).
keys() {
  local w=$1
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  xdotool key "$@"
}
# The whole screen, cut to what is drawn on it.
shot() { sleep 0.5; import -window root "$1"; convert "$1" -trim +repage "$1"; }
# Clicks button ${4:-1} at a point of window $1 given in dialog units of its
# template ($5 x $6 units), so the point holds whatever font is in use.
click_at() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH * $2 / $5)) $((Y + HEIGHT * $3 / $6)) click "${4:-1}"
}

"$colvane" --dir "$work/empty" &
app=$!
main=$(window Colvane)
shot "$out/main-empty.png"
keys "$main" Escape
wait "$app"

"$colvane" --dir "$work/jobs" &
app=$!
main=$(window Colvane)
sleep 0.5
# The list has the focus: Down selects the first row, Down again the second
# (the shift that follows changes nothing; it keeps the pictures as before).
keys "$main" Down Down shift
shot "$out/main-selected.png"

click_at "$main" 170 186 3 320 208   # right click beside the buttons
shot "$out/window-menu.png"
xdotool key a                     # バージョン情報 Colvane(&A)...
about=$(window "バージョン情報 Colvane")
shot "$out/about.png"
keys "$about" Return

keys "$main" F5
kakunin=$(window "業務の確認 - 得意先別売上")
sleep 2   # the example is small: the findings, the preview and the joins are in
shot "$out/kakunin.png"
keys "$kakunin" Escape

keys "$main" Tab Tab Tab space   # from the list to 削除
question=$(window "確認")
shot "$out/delete-question.png"
keys "$question" n

keys "$main" shift+Tab shift+Tab space   # from 削除 back to 新規作成
detail=$(window "新規作成")
keys "$detail" Tab Tab space             # from the job name to 参照 of the base file
chooser=$(window "開く")
shot "$out/file-chooser.png"
keys "$chooser" Escape
keys "$detail" Escape
keys "$main" Escape
wait "$app"
