#!/bin/sh
# Replays a recording in a window on the virtual display while a stray click
# and the back key arrive there, which the replay must not take. Run by
# ReplayWindow.cmake inside xvfb-run: window_replay.sh ZANDREL ASSETS REPLAY
zandrel=$1
assets=$2
replay=$3
"$zandrel" --assets "$assets" --script "$replay" &
game=$!
window=$(xdotool search --sync --name Zandrel | head -1)
sleep 2.5
xdotool mousemove --window "$window" 640 600 click 1
xdotool key --window "$window" Escape
wait $game
