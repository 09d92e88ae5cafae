#!/usr/bin/env bash
# drive_window.sh OUT TOVIK FILE: run inside an X server (xvfb-run). Starts
# the real window on FILE with an empty home, and writes into OUT what the
# screen shows: geometry.txt (the window's X Y WIDTH HEIGHT), open.png after
# the drawing opened, drag.png after a pan drag across the view and
# wheel.png after three wheel steps.
set -euo pipefail
out=$1 tovik=$2 file=$3
# The tests run offscreen; this window is for the X server xvfb-run started.
unset QT_QPA_PLATFORM
# libxkbcommon-x11 strndup()s keymap names that are not NUL-terminated,
# which is legal; strict string checks would stop the window at start-up.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"
export HOME=$out/home XDG_DATA_HOME=$out/home/data XDG_CACHE_HOME=$out/home/cache XDG_CONFIG_HOME=$out/home/config
mkdir -p "$HOME"
# The X server may still be coming up when the window first connects: a
# window that died before showing is started again.
win=""
for attempt in 1 2 3; do
  "$tovik" "$file" > "$out/tovik.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    win=$(xdotool search --name 'Tovik 2\.0\.1' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$win" ] && break
  cat "$out/tovik.log"
  sleep 1
done
[ -n "$win" ] || { echo "no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "$X $Y $WIDTH $HEIGHT" > "$out/geometry.txt"
# The drawing area lies below the tabs and the mode buttons, above the
# layer strip and the status bar.
cx=$((X + WIDTH / 2))
cy=$((Y + 70 + (HEIGHT - 70 - 82) / 2))

settle() { sleep "${1:-1.5}"; }
# The first picture takes longer on a busy machine (or under the
# sanitizers): wait until the margin left of the paper shows the white
# background.
settle 3
for _ in $(seq 20); do
  import -window root "$out/open.png"
  case "$(convert "$out/open.png" -format "%[pixel:p{$((X + 12)),$cy}]" info:)" in
    white | "srgb(255,255,255)") break ;;
  esac
  sleep 1
done

xdotool mousemove "$cx" "$cy" mousedown 1
for step in 1 2 3 4 5 6 7 8; do xdotool mousemove $((cx + step * 10)) $((cy + step * 5)); sleep 0.05; done
xdotool mouseup 1
settle
import -window root "$out/drag.png"

xdotool mousemove "$cx" "$cy" click 4 click 4 click 4
settle
import -window root "$out/wheel.png"
