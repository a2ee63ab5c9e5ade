#!/bin/sh
# Starts the game fullscreen on a virtual display without a window manager,
# switches to a window and back with F11, and prints the window's geometry
# on the display after each (WIDTHxHEIGHT+X+Y). Run by
# CheckFullscreenWithoutWindowManager.cmake inside xvfb-run:
# fullscreen_run.sh ZANDREL ASSETS SCRIPT
zandrel=$1
assets=$2
script=$3
"$zandrel" --assets "$assets" --data-dir data --set ads.blockAds=true --fullscreen --size 640x480 \
    --script "$script" &
game=$!
window=$(xdotool search --sync --name Zandrel | head -1)
geometry() {
    sleep 1
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }'
}
echo "fullscreen $(geometry)"
xdotool key --window "$window" F11
echo "window $(geometry)"
xdotool key --window "$window" F11
echo "fullscreen again $(geometry)"
wait $game
