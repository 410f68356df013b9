#!/usr/bin/env bash
# Plays a journey as a player would: the game in a real window on a virtual X display, on real time, every
# touch a real mouse press through the X server. Skipped (exit 77) where Xvfb or xdotool is missing.
#   tests/drive/in-window.sh KORVANE-DRIVE JOURNEY [runner options]
set -uo pipefail
drive=$1
shift
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 77; }
fifo=$(mktemp -u)
mkfifo "$fifo" && exec {ready}<>"$fifo" && rm -f "$fifo" || { echo "no pipe for the X server's display number"; exit 1; }
Xvfb -displayfd "$ready" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null' EXIT
read -r -t 20 -u "$ready" display || { echo "the X server did not start"; exit 1; }
DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$drive" --window "$@"
