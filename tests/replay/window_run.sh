#!/bin/sh
# Plays the game in a window on the virtual display while recording it: the
# clicks and keys come from the display as a player's would. Run by
# ReplayWindow.cmake inside xvfb-run: window_run.sh ZANDREL ASSETS SCRIPT
zandrel=$1
assets=$2
script=$3
"$zandrel" --assets "$assets" --data-dir data --set ads.blockAds=true --record window.txt --script "$script" &
game=$!
window=$(xdotool search --sync --name Zandrel | head -1)
# Skip the intro, press Play, then a key and the back key in the shop.
sleep 1.8
xdotool mousemove --window "$window" 640 360 click 1
sleep 1.5
xdotool mousemove --window "$window" 414 316 click 1
sleep 1.5
xdotool key --window "$window" Down
sleep 0.5
xdotool key --window "$window" Escape
wait $game
